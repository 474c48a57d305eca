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

    cmdColor_ = new QPushButton(this);
    cmdColor_->setObjectName(QStringLiteral("cmdColor"));
    cmdColor_->setAutoDefault(false);
    connect(cmdColor_, &QPushButton::clicked, this, &AudienceSettingsDialog::ChooseColor);
    ShowColor();

    txtPicture_ = new QLineEdit(current.CurtainPicture, this);
    txtPicture_->setObjectName(QStringLiteral("txtPicture"));
    txtPicture_->setPlaceholderText(tr("(なし: タイトルを表示)"));
    auto* browse = new QPushButton(tr("参照(&R)..."), this);
    browse->setObjectName(QStringLiteral("cmdPicture"));
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &AudienceSettingsDialog::ChoosePicture);
    auto* picture = new QHBoxLayout;
    picture->addWidget(txtPicture_, 1);
    picture->addWidget(browse);

    chkStatus_ = new QCheckBox(tr("ステータス行を表示する(&S)"), this);
    chkStatus_->setObjectName(QStringLiteral("chkStatus"));
    chkStatus_->setChecked(current.ShowStatus);
    chkCandidates_ = new QCheckBox(tr("候補パネルの点滅を表示する(&K)"), this);
    chkCandidates_->setObjectName(QStringLiteral("chkCandidates"));
    chkCandidates_->setChecked(current.ShowCandidates);

    QDialogButtonBox* buttons = AddOkCancelButtons(this);

    auto* form = new QFormLayout(this);
    form->addRow(tr("背景色(&B):"), cmdColor_);
    form->addRow(tr("幕の画像(&P):"), picture);
    // A row whose field is a layout gets no buddy of its own: without one, the label would
    // show its access-key mark as text.
    if (auto* label = qobject_cast<QLabel*>(form->labelForField(picture))) {
        label->setBuddy(txtPicture_);
    }
    form->addRow(chkStatus_);
    form->addRow(chkCandidates_);
    form->addRow(buttons);
}

AudienceSettings AudienceSettingsDialog::Values() const {
    AudienceSettings s = values_;
    s.CurtainPicture = txtPicture_->text().trimmed();
    s.ShowStatus = chkStatus_->isChecked();
    s.ShowCandidates = chkCandidates_->isChecked();
    return s;
}

std::optional<AudienceSettings> AudienceSettingsDialog::Run(QWidget* parent,
                                                            const AudienceSettings& current,
                                                            Prompter& prompter) {
    AudienceSettingsDialog dialog(current, prompter, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Values();
}

void AudienceSettingsDialog::ChooseColor() {
    const QColor chosen = QColorDialog::getColor(values_.Background, this, tr("背景色"));
    if (!chosen.isValid()) return;
    values_.Background = chosen;
    ShowColor();
}

void AudienceSettingsDialog::ChoosePicture() {
    FileDialogRequest request;
    request.Title = tr("幕の画像");
    request.Filter =
        tr("画像 (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp|"
           "すべてのファイル(*.*)|*.*");
    request.FileName = txtPicture_->text();
    if (const std::optional<QString> name = prompter_.OpenFileName(request)) {
        txtPicture_->setText(*name);
    }
}

void AudienceSettingsDialog::ShowColor() {
    cmdColor_->setText(values_.Background.name(QColor::HexRgb).toUpper());
    cmdColor_->setStyleSheet(
        QStringLiteral("background-color: %1; color: %2;")
            .arg(values_.Background.name(QColor::HexRgb), values_.Background.lightness() < 128
                                                              ? QStringLiteral("white")
                                                              : QStringLiteral("black")));
}

}  // namespace velmoc
