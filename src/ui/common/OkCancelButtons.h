// The OK and Cancel row of the dialogs laid out by Qt's layouts: the buttons named cmdOK and
// cmdCancel, Cancel in the interface's language, and wired to accept and reject the dialog.
#pragma once

class QDialog;
class QDialogButtonBox;

namespace velmoc {

QDialogButtonBox* AddOkCancelButtons(QDialog* dialog);

}  // namespace velmoc
