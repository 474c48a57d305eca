/*
 * Builds a form over a copy of the incoming settings. The colour lives only in values_ and is
 * mirrored on its button, while the picture and the two flags live in their widgets until Values()
 * gathers them. Run shows the dialog modally and reads Values only on OK. Open, Screen and
 * FullScreen are never touched here, so they pass back exactly as they came in.
 */
#include "ui/audience/AudienceSettingsDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/common/OkCancelButtons.h"
#include "ui/common/Prompter.h"

namespace velmoc {

AudienceSettingsDialog::AudienceSettingsDialog(const AudienceSettings& current, Prompter& prompter,
                                               QWidget* parent)
    : QDialog(parent), values_(current), prompter_(prompter) {
    setObjectName(QStringLiteral("frmAudienceConfig"));
    setWindowTitle(tr("観客画面の設定"));

    colorButton_ = new QPushButton(this);
    colorButton_->setObjectName(QStringLiteral("cmdColor"));
    // Not auto-default, so that focusing this button does not make it the one Enter presses; the
    // same holds for the browse button.
    colorButton_->setAutoDefault(false);
    connect(colorButton_, &QPushButton::clicked, this, &AudienceSettingsDialog::ChooseColor);
    // values_ already holds the incoming colour, so the button shows its text and colour before
    // the dialog first appears.
    ShowColor();

    pictureEdit_ = new QLineEdit(current.CurtainPicture, this);
    pictureEdit_->setObjectName(QStringLiteral("txtPicture"));
    pictureEdit_->setPlaceholderText(tr("(なし: タイトルを表示)"));
    auto* browse = new QPushButton(tr("参照(&R)..."), this);
    browse->setObjectName(QStringLiteral("cmdPicture"));
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &AudienceSettingsDialog::ChoosePicture);
    auto* picture = new QHBoxLayout;
    // Stretch 1 gives the spare width to the edit field rather than to the browse button.
    picture->addWidget(pictureEdit_, 1);
    picture->addWidget(browse);

    showStatusBox_ = new QCheckBox(tr("ステータス行を表示する(&S)"), this);
    showStatusBox_->setObjectName(QStringLiteral("chkStatus"));
    showStatusBox_->setChecked(current.ShowStatus);
    showCandidatesBox_ = new QCheckBox(tr("候補パネルの点滅を表示する(&K)"), this);
    showCandidatesBox_->setObjectName(QStringLiteral("chkCandidates"));
    showCandidatesBox_->setChecked(current.ShowCandidates);

    QDialogButtonBox* buttons = AddOkCancelButtons(this);

    auto* form = new QFormLayout(this);
    form->addRow(tr("背景色(&B):"), colorButton_);
    form->addRow(tr("幕の画像(&P):"), picture);
    // A row whose field is a layout gets no buddy of its own: without one, the label would
    // show its access-key mark as text.
    if (auto* label = qobject_cast<QLabel*>(form->labelForField(picture))) {
        label->setBuddy(pictureEdit_);
    }
    form->addRow(showStatusBox_);
    form->addRow(showCandidatesBox_);
    form->addRow(buttons);
}

AudienceSettings AudienceSettingsDialog::Values() const {
    AudienceSettings s = values_;
    // Trimmed, so an entry of only spaces becomes empty and the curtain falls back to the title.
    s.CurtainPicture = pictureEdit_->text().trimmed();
    s.ShowStatus = showStatusBox_->isChecked();
    s.ShowCandidates = showCandidatesBox_->isChecked();
    return s;
}

std::optional<AudienceSettings> AudienceSettingsDialog::Run(QWidget* parent,
                                                            const AudienceSettings& current,
                                                            Prompter& prompter) {
    AudienceSettingsDialog dialog(current, prompter, parent);
    // The dialog lives on the stack, so cancelling simply discards it and any colour chosen in it.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Values();
}

void AudienceSettingsDialog::ChooseColor() {
    // The chooser opens on the current colour; it returns an invalid colour when cancelled, and
    // the old one is kept.
    const QColor chosen = QColorDialog::getColor(values_.Background, this, tr("背景色"));
    if (!chosen.isValid()) return;
    values_.Background = chosen;
    ShowColor();
}

void AudienceSettingsDialog::ChoosePicture() {
    FileDialogRequest request;
    request.Title = tr("幕の画像");
    // Pairs of label and pattern separated by '|': images first, then all files.
    request.Filter =
        tr("画像 (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp|"
           "すべてのファイル(*.*)|*.*");
    // The file dialog starts from whatever the field holds now.
    request.FileName = pictureEdit_->text();
    if (const std::optional<QString> name = prompter_.OpenFileName(request)) {
        pictureEdit_->setText(*name);
    }
}

void AudienceSettingsDialog::ShowColor() {
    // Upper-case hex, for example "#1A2B3C".
    colorButton_->setText(values_.Background.name(QColor::HexRgb).toUpper());
    colorButton_->setStyleSheet(
        QStringLiteral("background-color: %1; color: %2;")
            .arg(values_.Background.name(QColor::HexRgb), values_.Background.lightness() < 128
                                                              ? QStringLiteral("white")
                                                              : QStringLiteral("black")));
}

}  // namespace velmoc
