/*
 * Builds the modeless results window from design coordinates in twips: a header of captions and
 * figures, one row of name, right and wrong labels per player, a close button, and a buzz-order
 * label that starts hidden below the button. Open places the window and fills it only on its first
 * opening; after that it only brings the window forward. InfoRef rewrites every figure from the
 * GameState. ShowBuzzOrder shows or hides the buzz text and resizes the client area to match.
 * closeEvent clears the open flag and reports the position through Closed only when Open had
 * opened the window.
 */
#include "ui/dialogs/ResultsWindow.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/Game.h"
#include "ui/common/DesignUnits.h"

namespace velmoc {

namespace {

// Rows stand 360 twips apart, so player index 2's row has its top at 360 * 2 + 1680 = 2400.
constexpr int kRowPitch = 360;
constexpr int kFirstPlayerRowTop = 1680;  // player index p's row stands at kRowPitch * p + this
constexpr int kCloseTopOffset = 1680;     // the button stands at kRowPitch * players + this
// The window's outer size is 2310 by 2520 + kRowPitch * players; borders take 90 across and
// caption and borders 375 down.
constexpr int kClientWidth = 2310 - 90;
// The client height is 2145 + 360 per player, and the width is 2220.
constexpr int kClientHeightOffset = 2520 - 375;
// The buzz order below the button: a title and a line for each player.
constexpr int kBuzzLines = kPlayerCount + 1;
// The buzz label is kBuzzLines * 255 twips tall, one line per kBuzzLines entry.
constexpr int kBuzzLineTwips = 255;

QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                 int width, int height, bool rightAligned = false) {
    auto* label = new QLabel(caption, parent);
    Place(label, name, left, top, width, height);
    label->setFont(DesignFont(ProportionalGothic(), kDialogFontPoints));
    // Plain text, so that a player name which looks like markup is shown literally and is not
    // rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment((rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    return label;
}

// Clamps to -32768..32767: 40000 becomes 32767. Negative positions, as on a screen to the left of
// the primary one, are kept down to -32768.
int ToInt16(int twips) {
    return std::clamp(twips, static_cast<int>(std::numeric_limits<std::int16_t>::min()),
                      static_cast<int>(std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

ResultsWindow::ResultsWindow(QWidget* parent) : FixedDialog(parent) {
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(tr("成績情報"));
    setModal(false);
    setFont(DesignFont(ProportionalGothic(), kDialogFontPoints));

    // The captionLabels indices follow the design names lblLet(n), not the order in which the
    // labels are created.
    questionNumberLabel = NewLabel(this, "lblNowQ", {}, 120, 120, 375, 255, true);
    captionLabels[1] = NewLabel(this, "lblLet(1)", tr("問終了"), 600, 120, 615, 255);
    captionLabels[0] = NewLabel(this, "lblLet(0)", tr("残りパネル"), 120, 480, 975, 255);
    remainingPanelsLabel = NewLabel(this, "lblRestP", {}, 1200, 480, 255, 255, true);
    captionLabels[4] = NewLabel(this, "lblLet(4)", tr("枚"), 1560, 480, 255, 255);
    captionLabels[2] = NewLabel(this, "lblLet(2)", tr("スルー:"), 1080, 840, 735, 255);
    throughCountLabel = NewLabel(this, "lblThru", {}, 1800, 840, 375, 255, true);
    captionLabels[3] = NewLabel(this, "lblLet(3)", tr("プレイヤー名"), 120, 1200, 1215, 255);
    captionLabels[5] = NewLabel(this, "lblLet(5)", tr("正"), 1440, 1200, 255, 255);
    captionLabels[6] = NewLabel(this, "lblLet(6)", tr("誤"), 1920, 1200, 255, 255);

    Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Plain);
    Line1->setLineWidth(1);
    Line1->setObjectName(QStringLiteral("Line1"));
    // The geometry is given in pixels; the extra pixel extends the line over the right edge of the
    // design width.
    Line1->setGeometry(0, TwipsToPixels(1560), TwipsToPixels(2280) + 1, 1);

    const int players = kPlayerCount;
    const QFont nameFont = DesignFont(FixedGothic(), kDialogFontPoints);
    for (int p = 0; p < players; ++p) {
        const int top = kRowPitch * p + kFirstPlayerRowTop;
        const int n = PlayerNumber(p);
        nameLabels[p] = NewLabel(this, "lblName", {}, 120, top, 1095, 195);
        // This replaces the base name given to NewLabel with one that carries the player's number.
        nameLabels[p]->setObjectName(QStringLiteral("lblName(%1)").arg(n));
        // Names use the fixed-pitch font and override the proportional font that NewLabel set.
        nameLabels[p]->setFont(nameFont);
        correctCountLabels[p] = NewLabel(this, "lblSK", {}, 1320, top, 375, 255, true);
        correctCountLabels[p]->setObjectName(QStringLiteral("lblSK(%1)").arg(n));
        wrongCountLabels[p] = NewLabel(this, "lblGT", {}, 1800, top, 375, 255, true);
        wrongCountLabels[p]->setObjectName(QStringLiteral("lblGT(%1)").arg(n));
    }
    const int closeTop = kRowPitch * players + kCloseTopOffset;
    closeButton = AddButton("cmdClose", tr("閉じる(&C)"), 600, closeTop, 1215, 375);
    SetClientSizeTwips(kClientWidth, kRowPitch * players + kClientHeightOffset);
    // The label's top is 360 * players + 2160, which lies below the client height just set, so the
    // label stays outside the window until ShowBuzzOrder enlarges it.
    buzzOrderLabel = NewLabel(this, "lblBuzzOrder", {}, 120, closeTop + 480, kClientWidth - 240,
                              kBuzzLines * kBuzzLineTwips);
    buzzOrderLabel->hide();

    // close() runs through closeEvent, so the button also emits Closed.
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void ResultsWindow::Open(QPoint positionTwips, const GameState& state) {
    // Only the first Open moves and fills the window; while the window is open, the caller keeps
    // it current through InfoRef.
    if (!open_) {
        move(TwipsToPixels(positionTwips.x()), TwipsToPixels(positionTwips.y()));
        open_ = true;
        InfoRef(state);
    }
    show();
    raise();
    activateWindow();
}

void ResultsWindow::InfoRef(const GameState& state) {
    questionNumberLabel->setText(QString::number(state.QuestionNo()));
    for (int p = 0; p < kPlayerCount; ++p) {
        nameLabels[p]->setText(QString::fromStdString(state.PlayerName[p]));
        correctCountLabels[p]->setText(QString::number(state.CorrectCount[p]));
        wrongCountLabels[p]->setText(QString::number(state.WrongCount[p]));
        nameLabels[p]->show();
        correctCountLabels[p]->show();
        wrongCountLabels[p]->show();
    }
    throughCountLabel->setText(QString::number(state.ThruCount()));
    remainingPanelsLabel->setText(QString::number(state.PanelCount - state.TakenCount));
}

void ResultsWindow::ShowBuzzOrder(const QString& text) {
    // Nothing changes when the text is the same and its visibility already matches. The first call
    // with empty text returns here. isVisible is false while the whole window is hidden, so calls
    // made then redo the work.
    if (text == buzzOrderLabel->text() && buzzOrderLabel->isVisible() == !text.isEmpty()) return;
    buzzOrderLabel->setText(text);
    buzzOrderLabel->setVisible(!text.isEmpty());
    // The label ends at 360 * players + 2160 + lines * 255, and the new height is 360 * players +
    // 2265 + lines * 255, which leaves 105 twips below the label.
    const int extra = text.isEmpty() ? 0 : kBuzzLines * kBuzzLineTwips + 120;
    SetClientSizeTwips(kClientWidth, kRowPitch * kPlayerCount + kClientHeightOffset + extra);
}

QPoint ResultsWindow::PositionTwips() const {
    return {ToInt16(x() * kTwipsPerPixel), ToInt16(y() * kTwipsPerPixel)};
}

void ResultsWindow::closeEvent(QCloseEvent* event) {
    // The flag is read before it is cleared, so a window that was never opened, or a second close,
    // emits nothing.
    const bool wasOpen = open_;
    open_ = false;
    FixedDialog::closeEvent(event);
    if (wasOpen) emit Closed(PositionTwips());
}

}  // namespace velmoc
