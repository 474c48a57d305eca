// The About window: the program's name, icon and version. It beeps when it opens; OK, Enter
// and Esc close it.
#pragma once

#include <QString>

#include "ui/dialogs/FixedDialog.h"

class QFrame;
class QLabel;
class QPushButton;

namespace velmoc {

class Prompter;

class AboutDialog : public FixedDialog {
    Q_OBJECT

  public:
    explicit AboutDialog(Prompter& prompter, QWidget* parent = nullptr);

    // "Version ", the major number, ".", and the minor number as its last two digits with a
    // leading zero: major 1, minor 1 reads "Version 1.01".
    static QString VersionText(int major, int minor);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QFrame* Shape1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* englishTitleLabel = nullptr;
    QLabel* versionLabel = nullptr;
    QPushButton* okButton = nullptr;

    Prompter& prompter_;
    bool beeped_ = false;
};

// Shows the About window modally over `parent`.
void RunAbout(QWidget* parent, Prompter& prompter);

}  // namespace velmoc
