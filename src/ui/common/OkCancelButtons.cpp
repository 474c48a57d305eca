/*
 * Builds the OK and Cancel row of a laid-out dialog, wiring accepted and rejected to the dialog's
 * accept and reject.
 */
#include "ui/common/OkCancelButtons.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace velmoc {

QDialogButtonBox* AddOkCancelButtons(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    // Fixed object names let the buttons be found by name whatever their captions say.
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    // The Cancel caption goes through translate with the context "Prompter", so it follows the
    // installed translation.
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("Prompter", "キャンセル"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace velmoc
