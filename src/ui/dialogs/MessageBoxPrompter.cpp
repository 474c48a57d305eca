/*
 * Implements DialogPrompter with QMessageBox. Each call builds a box on the stack over the given
 * parent, maps the icon, sets plain text and fixed captions, and runs the box modally.
 */
#include "MessageBoxPrompter.h"

#include <QAbstractButton>
#include <QApplication>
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
    // Reached only by a value outside the four enumerators; the box then shows no icon.
    return QMessageBox::NoIcon;
}

// Qt's own captions follow the installed translation; the operator always sees these.
void CaptionButtons(QMessageBox& box) {
    if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->setText(QStringLiteral("OK"));
    if (QAbstractButton* cancel = box.button(QMessageBox::Cancel)) {
        cancel->setText(QStringLiteral("キャンセル"));
    }
}

}  // namespace

bool MessageBoxPrompter::Confirm(QWidget* parent, const QString& title, const QString& text,
                                 PromptIcon icon, bool okIsDefault) {
    QMessageBox box(BoxIcon(icon), title, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    // Plain text stops a message containing tags from being shown as HTML.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(okIsDefault ? QMessageBox::Ok : QMessageBox::Cancel);
    // Esc and the close box both give Cancel, so exec returns Ok only for the OK button.
    box.setEscapeButton(QMessageBox::Cancel);
    CaptionButtons(box);
    return box.exec() == QMessageBox::Ok;
}

void MessageBoxPrompter::Message(QWidget* parent, const QString& title, const QString& text,
                                 PromptIcon icon) {
    QMessageBox box(BoxIcon(icon), title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    CaptionButtons(box);
    box.exec();
}

void MessageBoxPrompter::Beep() {
    QApplication::beep();
}

}  // namespace velmoc
