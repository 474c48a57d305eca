// The common frame of the program's dialogs: a fixed size given in twips, no minimise or
// maximise button, and the keys of the platform the dialogs were designed on: Enter presses
// the focused button, otherwise the default button if the dialog has one; Esc presses the
// cancel button if the dialog has one. Without them, Enter and Esc do nothing.
#pragma once

#include <QDialog>

class QPushButton;

namespace velmoc {

class FixedDialog : public QDialog {
    Q_OBJECT

  public:
    explicit FixedDialog(QWidget* parent);

  protected:
    void SetClientSizeTwips(int width, int height);
    // A button for the dialog: named, placed, and pressed by Enter only while it has the focus.
    QPushButton* AddButton(const char* objectName, const QString& caption, int left, int top,
                           int width, int height);
    void SetDefaultButton(QPushButton* button);
    void SetCancelButton(QPushButton* button) { cancelButton_ = button; }

    void keyPressEvent(QKeyEvent* event) override;

  private:
    QPushButton* defaultButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace velmoc
