// "観客画面の設定": the audience screen's background colour, the curtain's picture, and whether
// the status line and the candidates' blinking are shown. Works on a copy and hands it back on
// OK; the picture is chosen through the Prompter's file dialog.
#pragma once

#include <QDialog>
#include <optional>

#include "ui/audience/AudienceSettings.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace velmoc {

class Prompter;

class AudienceSettingsDialog : public QDialog {
    Q_OBJECT

  public:
    AudienceSettingsDialog(const AudienceSettings& current, Prompter& prompter,
                           QWidget* parent = nullptr);

    // What the dialog shows now, the window's own fields as they came in.
    AudienceSettings Values() const;

    // Shows the dialog; the changed settings on OK, nothing on cancel.
    static std::optional<AudienceSettings> Run(QWidget* parent, const AudienceSettings& current,
                                               Prompter& prompter);

  private:
    void ChooseColor();
    void ChoosePicture();
    void ShowColor();

    AudienceSettings values_;
    Prompter& prompter_;
    QPushButton* colorButton_ = nullptr;
    QLineEdit* pictureEdit_ = nullptr;
    QCheckBox* showStatusBox_ = nullptr;
    QCheckBox* showCandidatesBox_ = nullptr;
};

}  // namespace velmoc
