// "言語": the interface's language, Japanese, English, or as the system's locale says. The
// choice is kept in "velmoc.conf" and takes effect at the next start; the files the program
// writes stay the same whichever is chosen.
#pragma once

#include <QDialog>
#include <optional>

#include "ui/common/Language.h"

class QRadioButton;

namespace velmoc {

class Prompter;

class LanguageDialog : public QDialog {
    Q_OBJECT

  public:
    explicit LanguageDialog(InterfaceLanguage current, QWidget* parent = nullptr);

    InterfaceLanguage Choice() const;

    // Shows the dialog with the choice kept in `confPath` and keeps the new one on OK; a file
    // that cannot be written is told through `prompter`.
    static void Run(QWidget* parent, const QString& confPath, Prompter& prompter);

  private:
    QRadioButton* systemLanguageOption_ = nullptr;
    QRadioButton* japaneseOption_ = nullptr;
    QRadioButton* englishOption_ = nullptr;
};

}  // namespace velmoc
