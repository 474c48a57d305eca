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
constexpr int kRowTopOffset = 120;     // row i stands at kRowPitch * i + kRowTopOffset
constexpr int kButtonTopOffset = 660;  // the buttons stand at kRowPitch * players + this
// The window's outer height is kRowPitch * players + 1470; its caption and borders take 375.
constexpr int kClientHeightOffset = 1470 - 375;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

PlayerNamesDialog::PlayerNamesDialog(const NameValues& current, Prompter& prompter, QWidget* parent)
    : FixedDialog(parent), prompter_(prompter) {
    setObjectName(QStringLiteral("frmPname"));
    setWindowTitle(tr("名前変更"));
    SetClientSizeTwips(kClientWidth, kDesignClientHeight);
    const QFont rowFont = DesignFont(ProportionalGothic(), kDialogFontPoints);

    lblCaption = new QLabel(tr("各プレイヤーの名前を入力して下さい。"), this);
    Place(lblCaption, "lblCaption", 120, 120, 3255, 255);
    lblCaption->setFont(rowFont);
    lblCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblName[0] = new QLabel(this);
    Place(lblName[0], "lblName(0)", 120, 480, 1815, 255);
    lblName[0]->setFont(rowFont);
    lblName[0]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblName[0]->setTextFormat(Qt::PlainText);
    lblName[0]->hide();
    txtName[0] = new QLineEdit(this);
    Place(txtName[0], "txtName(0)", 2040, 480, 1215, 285);
    txtName[0]->setFont(rowFont);
    txtName[0]->hide();

    cmdOK = AddButton("cmdOK", tr("OK(&O)"), 600, 2280, kButtonWidth, kButtonHeight);
    cmdCancel =
        AddButton("cmdCancel", tr("キャンセル(&C)"), 2040, 2280, kButtonWidth, kButtonHeight);

    connect(cmdOK, &QPushButton::clicked, this, &PlayerNamesDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    Load(current);
}

void PlayerNamesDialog::Load(const NameValues& current) {
    const QFont rowFont = lblName[0]->font();
    for (int i = 1; i <= kRows; ++i) {
        const int top = kRowPitch * i + kRowTopOffset;
        const QRect labelRect = lblName[0]->geometry();
        const QRect boxRect = txtName[0]->geometry();

        lblName[i] = new QLabel(this);
        lblName[i]->setObjectName(QStringLiteral("lblName(%1)").arg(i));
        lblName[i]->setGeometry(labelRect.x(), TwipsToPixels(top), labelRect.width(),
                                labelRect.height());
        lblName[i]->setFont(rowFont);
        lblName[i]->setAlignment(lblName[0]->alignment());
        lblName[i]->setTextFormat(Qt::PlainText);
        lblName[i]->hide();

        txtName[i] = new QLineEdit(this);
        txtName[i]->setObjectName(QStringLiteral("txtName(%1)").arg(i));
        txtName[i]->setGeometry(boxRect.x(), TwipsToPixels(top), boxRect.width(), boxRect.height());
        txtName[i]->setFont(rowFont);
        txtName[i]->hide();
        txtName[i]->installEventFilter(this);
    }

    QWidget* previous = cmdCancel;
    for (int k = 1; k <= playerCount_; ++k) {
        txtName[k]->setText(FromUtf8(current.PlayerName[k]));
        txtName[k]->selectAll();
        txtName[k]->show();
        lblName[k]->setText(QStringLiteral("Player ") + QString::number(k) + QStringLiteral("(") +
                            ScreenText(ColorTable()[k].ColorName) + QStringLiteral(")"));
        lblName[k]->show();
        setTabOrder(previous, txtName[k]);
        previous = txtName[k];
    }
    setTabOrder(previous, cmdOK);

    const int buttonTop = kRowPitch * playerCount_ + kButtonTopOffset;
    cmdOK->move(cmdOK->x(), TwipsToPixels(buttonTop));
    cmdCancel->move(cmdCancel->x(), TwipsToPixels(buttonTop));
    SetClientSizeTwips(kClientWidth, kRowPitch * playerCount_ + kClientHeightOffset);
    cmdCancel->setFocus();
}

bool PlayerNamesDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (int i = 1; i <= playerCount_; ++i) {
                if (watched == txtName[i]) {
                    txtName_KeyPress(i);
                    return true;
                }
            }
        }
    }
    return FixedDialog::eventFilter(watched, event);
}

void PlayerNamesDialog::txtName_KeyPress(int row) {
    if (row < playerCount_) {
        txtName[row + 1]->setFocus(Qt::TabFocusReason);
    } else {
        cmdOK->setFocus(Qt::TabFocusReason);
    }
}

void PlayerNamesDialog::cmdOK_Click() {
    if (!prompter_.Confirm(tr("変更確認"), tr("名前を変更してよろしいですか？"),
                           PromptIcon::Question, PromptDefault::Ok)) {
        return;
    }
    for (int k = 1; k <= playerCount_; ++k)
        result_.PlayerName[k] = txtName[k]->text().toStdString();
    accept();
}

std::optional<NameValues> RunPname(QWidget* parent, const NameValues& current, Prompter& prompter) {
    PlayerNamesDialog dialog(current, prompter, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Result();
}

}  // namespace velmoc
