/*
 * Maps the prompter's four icons onto QMessageBox icons and shows modal message boxes over the
 * parent widget. Inform offers a single OK; Confirm offers OK and a Cancel button relabelled in
 * Japanese, with the caller choosing which of the two is the default.
 */
#include "MainPrompter.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace velmoc {

namespace {

QMessageBox::Icon BoxIcon(MainPrompter::Icon icon) {
    switch (icon) {
        case MainPrompter::Icon::Information:
            return QMessageBox::Information;
        case MainPrompter::Icon::Warning:
            return QMessageBox::Warning;
        case MainPrompter::Icon::Question:
            return QMessageBox::Question;
        case MainPrompter::Icon::Error:
            return QMessageBox::Critical;
    }
    // Reached only for a value outside the four enumerators, such as one cast from an integer; the
    // box then shows no icon.
    return QMessageBox::NoIcon;
}

}  // namespace

void MainMessageBoxPrompter::Inform(const QString& title, const QString& text, Icon icon) {
    QMessageBox box(BoxIcon(icon), title, text, QMessageBox::Ok, parent_);
    box.exec();
}

bool MainMessageBoxPrompter::Confirm(const QString& title, const QString& text, Icon icon,
                                     Default defaultButton) {
    QMessageBox box(BoxIcon(icon), title, text, QMessageBox::Ok | QMessageBox::Cancel, parent_);
    box.button(QMessageBox::Cancel)->setText(QStringLiteral(u"キャンセル"));
    box.setDefaultButton(defaultButton == Default::Cancel ? QMessageBox::Cancel : QMessageBox::Ok);
    // Escape and the title bar's close button both press Cancel, so exec() then returns something
    // other than Ok.
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

}  // namespace velmoc
