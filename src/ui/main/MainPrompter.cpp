#include "Prompter.h"

#include <QAbstractButton>
#include <QMessageBox>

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

}  // namespace

void MessageBoxPrompter::Inform(const QString& title, const QString& text, PromptIcon icon) {
    QMessageBox box(BoxIcon(icon), title, text, QMessageBox::Ok, parent_);
    box.exec();
}

bool MessageBoxPrompter::Confirm(const QString& title, const QString& text, PromptIcon icon,
                                 PromptDefault defaultButton) {
    QMessageBox box(BoxIcon(icon), title, text, QMessageBox::Ok | QMessageBox::Cancel, parent_);
    box.button(QMessageBox::Cancel)->setText(QStringLiteral(u"キャンセル"));
    box.setDefaultButton(defaultButton == PromptDefault::Cancel ? QMessageBox::Cancel
                                                                : QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

}  // namespace velmoc
