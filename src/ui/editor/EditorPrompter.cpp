/*
 * Shows the board editor's questions and messages as modal Qt message boxes, and sounds the system
 * beep for refused keys. Each box is parented to the window in front, takes its title from
 * std::string and its text through ShownText, and blocks in exec() until it is answered.
 */
#include "EditorPrompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "EditLayout.h"

namespace velmoc::editor {

namespace {

// Error maps to Qt's Critical icon; a value outside the enum falls through to NoIcon.
QMessageBox::Icon BoxIcon(PromptIcon icon) {
    switch (icon) {
        case PromptIcon::Information:
            return QMessageBox::Information;
        case PromptIcon::Warning:
            return QMessageBox::Warning;
        case PromptIcon::Question:
            return QMessageBox::Question;
        case PromptIcon::Error:
            return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

QWidget* Owner() {
    // The editor's own dialog, while it is modal, owns the box; otherwise the active window does,
    // which may be null.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

}  // namespace

bool EditorMessageBoxPrompter::Confirm(const std::string& title, const std::string& text,
                                       PromptIcon icon, bool defaultCancel) {
    QMessageBox box(BoxIcon(icon), QString::fromStdString(title), ShownText(text),
                    QMessageBox::Ok | QMessageBox::Cancel, Owner());
    box.setDefaultButton(defaultCancel ? QMessageBox::Cancel : QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

void EditorMessageBoxPrompter::Message(const std::string& title, const std::string& text,
                                       PromptIcon icon) {
    QMessageBox box(BoxIcon(icon), QString::fromStdString(title), ShownText(text), QMessageBox::Ok,
                    Owner());
    box.exec();
}

void EditorMessageBoxPrompter::Beep() {
    QApplication::beep();
}

}  // namespace velmoc::editor
