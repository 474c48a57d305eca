#include "EditorPrompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace velmoc {

namespace {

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

// Lines inside the program end with "\r"; a message box breaks lines at "\n".
QString ShownText(const std::string& text) {
    return QString::fromStdString(text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QWidget* Owner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

}  // namespace

bool MessageBoxPrompter::Confirm(const std::string& title, const std::string& text, PromptIcon icon,
                                 bool defaultCancel) {
    QMessageBox box(BoxIcon(icon), QString::fromStdString(title), ShownText(text),
                    QMessageBox::Ok | QMessageBox::Cancel, Owner());
    box.setDefaultButton(defaultCancel ? QMessageBox::Cancel : QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

void MessageBoxPrompter::Message(const std::string& title, const std::string& text,
                                 PromptIcon icon) {
    QMessageBox box(BoxIcon(icon), QString::fromStdString(title), ShownText(text), QMessageBox::Ok,
                    Owner());
    box.exec();
}

void MessageBoxPrompter::Beep() {
    QApplication::beep();
}

}  // namespace velmoc
