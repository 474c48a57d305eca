// Opening the board editor from the main window.
#pragma once

#include <optional>
#include <string>

#include "ui/common/Prompter.h"
#include "ui/editor/EditResult.h"

class QWidget;

namespace velmoc {

// Shows BoardEditorDialog modally on a copy of `ruleString` (the caller rebuilds its map from the
// board first) and waits until it closes. Returns the result when the operator confirmed with OK,
// nothing when the editor was closed otherwise; the caller then applies the new rule string.
std::optional<EditResult> RunBoardEditor(QWidget* parent, const std::string& ruleString,
                                         Prompter& prompter);

}  // namespace velmoc
