#include "BoardEditor.h"

#include "frmEdit.h"

namespace velmoc::editor {

std::optional<EditResult> RunBoardEditor(QWidget* parent, const std::string& ruleString,
                                         Prompter& prompter) {
    frmEdit editor(parent, ruleString, prompter);
    editor.exec();
    return editor.Result();
}

}  // namespace velmoc::editor
