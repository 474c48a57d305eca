/*
 * Opens the board editor modally on the given rule string and returns its result once the dialog
 * closes.
 */
#include "ui/editor/BoardEditor.h"

#include "ui/editor/BoardEditorDialog.h"

namespace velmoc {

std::optional<EditResult> RunBoardEditor(QWidget* parent, const std::string& ruleString,
                                         Prompter& prompter) {
    BoardEditorDialog editor(parent, ruleString, prompter);
    editor.exec();
    return editor.Result();
}

}  // namespace velmoc
