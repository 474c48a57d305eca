/*
 * The dialog for renaming the players. The constructor places a caption, two hidden template
 * controls and the OK and Cancel buttons. Load then builds one label and edit box per row from the
 * templates, shows only the first playerCount_ rows and sizes the window to them. Enter in a name
 * box moves on through eventFilter. OK asks for confirmation before copying the names into the
 * result and accepting, and RunPname returns Result() or nothing.
 */
#include "ui/dialogs/PlayerNamesDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string_view>

#include "game/ColorTable.h"
#include "render/ScreenTexts.h"
#include "ui/common/DesignUnits.h"
#include "ui/common/Prompter.h"

namespace velmoc {

namespace {

constexpr int kClientWidth = 3390;
constexpr int kDesignClientHeight = 2715;
constexpr int kRowPitch = 360;
constexpr int kFirstRowTop = 480;      // row i stands at kRowPitch * i + kFirstRowTop
constexpr int kButtonTopOffset = 660;  // the buttons stand at kRowPitch * players + this
// The window's outer height is kRowPitch * players + 1470; its caption and borders take 375.
constexpr int kClientHeightOffset = 1470 - 375;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;

QString FromUtf8(std::string_view text) {
    // The length is passed explicitly, so the view needs no terminating null.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

PlayerNamesDialog::PlayerNamesDialog(const NameValues& current, Prompter& prompter, QWidget* parent)
    : FixedDialog(parent), prompter_(prompter) {
    setObjectName(QStringLiteral("frmPname"));
    setWindowTitle(tr("名前変更"));
    SetClientSizeTwips(kClientWidth, kDesignClientHeight);
    const QFont rowFont = DesignFont(ProportionalGothic(), kDialogFontPoints);

    captionLabel = new QLabel(tr("各プレイヤーの名前を入力して下さい。"), this);
    Place(captionLabel, "lblCaption", 120, 120, 3255, 255);
    captionLabel->setFont(rowFont);
    captionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The templates are never shown; Load copies their x, width, height and font into every row.
    nameLabelTemplate = new QLabel(this);
    Place(nameLabelTemplate, "lblName(0)", 120, kFirstRowTop, 1815, 255);
    nameLabelTemplate->setFont(rowFont);
    nameLabelTemplate->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    nameLabelTemplate->setTextFormat(Qt::PlainText);
    nameLabelTemplate->hide();
    nameEditTemplate = new QLineEdit(this);
    Place(nameEditTemplate, "txtName(0)", 2040, kFirstRowTop, 1215, 285);
    nameEditTemplate->setFont(rowFont);
    nameEditTemplate->hide();

    okButton = AddButton("cmdOK", tr("OK(&O)"), 600, 2280, kButtonWidth, kButtonHeight);
    cancelButton =
        AddButton("cmdCancel", tr("キャンセル(&C)"), 2040, 2280, kButtonWidth, kButtonHeight);

    connect(okButton, &QPushButton::clicked, this, &PlayerNamesDialog::OnOk);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    Load(current);
}

void PlayerNamesDialog::Load(const NameValues& current) {
    const QFont rowFont = nameLabelTemplate->font();
    for (int i = 0; i < kRows; ++i) {
        // Row 2 stands at 360 * 2 + 480 = 1200 twips.
        const int top = kRowPitch * i + kFirstRowTop;
        const QRect labelRect = nameLabelTemplate->geometry();
        const QRect boxRect = nameEditTemplate->geometry();

        nameLabels[i] = new QLabel(this);
        nameLabels[i]->setObjectName(QStringLiteral("lblName(%1)").arg(PlayerNumber(i)));
        nameLabels[i]->setGeometry(labelRect.x(), TwipsToPixels(top), labelRect.width(),
                                   labelRect.height());
        nameLabels[i]->setFont(rowFont);
        nameLabels[i]->setAlignment(nameLabelTemplate->alignment());
        nameLabels[i]->setTextFormat(Qt::PlainText);
        nameLabels[i]->hide();

        nameEdits[i] = new QLineEdit(this);
        nameEdits[i]->setObjectName(QStringLiteral("txtName(%1)").arg(PlayerNumber(i)));
        nameEdits[i]->setGeometry(boxRect.x(), TwipsToPixels(top), boxRect.width(),
                                  boxRect.height());
        nameEdits[i]->setFont(rowFont);
        nameEdits[i]->hide();
        // Each edit box reports its keys to eventFilter, where Enter moves the focus.
        nameEdits[i]->installEventFilter(this);
    }

    // Tab runs from Cancel through the shown name boxes to OK; starting the chain at Cancel puts
    // the first name box right after it.
    QWidget* previous = cancelButton;
    for (int k = 0; k < playerCount_; ++k) {
        nameEdits[k]->setText(FromUtf8(current.PlayerName[k]));
        // Selecting the name lets typing replace it at once.
        nameEdits[k]->selectAll();
        nameEdits[k]->show();
        nameLabels[k]->setText(
            QStringLiteral("Player ") + QString::number(PlayerNumber(k)) + QStringLiteral("(") +
            ScreenText(ColorTable()[PlayerColor(k)].ColorName) + QStringLiteral(")"));
        nameLabels[k]->show();
        setTabOrder(previous, nameEdits[k]);
        previous = nameEdits[k];
    }
    setTabOrder(previous, okButton);

    // With four players the buttons stand at 360 * 4 + 660 = 2100 twips and the client height is
    // 360 * 4 + 1095 = 2535, which leaves 60 twips under the 375-twip buttons.
    const int buttonTop = kRowPitch * playerCount_ + kButtonTopOffset;
    okButton->move(okButton->x(), TwipsToPixels(buttonTop));
    cancelButton->move(cancelButton->x(), TwipsToPixels(buttonTop));
    SetClientSizeTwips(kClientWidth, kRowPitch * playerCount_ + kClientHeightOffset);
    // Focus starts on Cancel, so a stray Enter presses Cancel rather than OK.
    cancelButton->setFocus();
}

bool PlayerNamesDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Only a shown row's box is matched, and the event is consumed there so no button is
            // pressed.
            for (int i = 0; i < playerCount_; ++i) {
                if (watched == nameEdits[i]) {
                    OnNameEntered(i);
                    return true;
                }
            }
        }
    }
    return FixedDialog::eventFilter(watched, event);
}

void PlayerNamesDialog::OnNameEntered(int row) {
    if (row + 1 < playerCount_) {
        // TabFocusReason makes the line edit select its text as if tabbed into.
        nameEdits[row + 1]->setFocus(Qt::TabFocusReason);
    } else {
        okButton->setFocus(Qt::TabFocusReason);
    }
}

void PlayerNamesDialog::OnOk() {
    // Answering Cancel to the confirmation leaves the dialog open with the edits as typed.
    if (!prompter_.Confirm(tr("変更確認"), tr("名前を変更してよろしいですか？"),
                           PromptIcon::Question, PromptDefault::Ok)) {
        return;
    }
    for (int k = 0; k < playerCount_; ++k) {
        // toStdString gives UTF-8, the encoding FromUtf8 reads; only the first playerCount_ names
        // are written.
        result_.PlayerName[k] = nameEdits[k]->text().toStdString();
    }
    accept();
}

std::optional<NameValues> RunPname(QWidget* parent, const NameValues& current, Prompter& prompter) {
    PlayerNamesDialog dialog(current, prompter, parent);
    // Cancel or closing the window gives no value, so the caller keeps its names.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Result();
}

}  // namespace velmoc
