#include "ui/main/MainLayout.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QWidget>

#include "ui/common/ClickableFrame.h"
#include "ui/common/DesignUnits.h"
#include "ui/common/WidgetLook.h"
#include "ui/main/MainControls.h"

namespace velmoc {

namespace {

constexpr int kScoreDigits = 3;  // scores stay below 1000

// The score whose text reaches furthest in `font`: first the digit whose ink reaches furthest
// left, then the widest digits, last the digit whose ink reaches furthest right. The gothics'
// digits all advance alike, so when this fits, every score of kScoreDigits digits does.
QString WidestScore(const QFont& font) {
    const QFontMetrics metrics(font);
    QChar first(u'0');
    QChar widest(u'0');
    QChar last(u'0');
    for (char16_t code = u'1'; code <= u'9'; ++code) {
        const QChar digit(code);
        if (metrics.leftBearing(digit) < metrics.leftBearing(first)) first = digit;
        if (metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widest)) widest = digit;
        if (metrics.rightBearing(digit) < metrics.rightBearing(last)) last = digit;
    }
    return first + QString(kScoreDigits - 2, widest) + last;
}

}  // namespace

MainLayout::MainLayout(QWidget& window, MainControls& controls, const GameState& state,
                       LayoutState& layout, MainDisplay& display)
    : window_(window), c_(controls), state_(state), layout_(layout), display_(display) {}

void MainLayout::SizeClientArea() {
    c_.Surface->setFixedSize(ToPixels(ClientArea(layout_.LayoutFactor)).size());
    // Apply the window's fixed size now rather than at the next layout request, so that
    // whatever asks for the window's size next sees the new one.
    if (QLayout* layout = window_.layout()) layout->activate();
}

void MainLayout::ApplyWindowSize(float f) {
    if (f == layout_.LayoutFactor) return;
    layout_.LayoutFactor = f;
    window_.setUpdatesEnabled(false);
    SizeClientArea();
    LayoutPanels();
    LayoutScoreBoxes();
    Place(c_.statusLabel, StatusRect(f));
    Place(c_.typedPanelCaption, CallCaptionRect(f));
    Place(c_.typedPanelLabel, CallNumberRect(f));
    const std::pair<QPushButton*, OperatorButton> buttons[] = {
        {c_.throughButton, OperatorButton::Thru},  {c_.jingleButton, OperatorButton::Jingle},
        {c_.cancelButton, OperatorButton::Cancel}, {c_.wrongButton, OperatorButton::Miss},
        {c_.backButton, OperatorButton::Undo},     {c_.forwardButton, OperatorButton::Fwd},
    };
    for (const auto& [button, which] : buttons) Place(button, ButtonRect(which, f));
    window_.setUpdatesEnabled(true);
}

void MainLayout::LayoutPanels() {
    for (int i = 0; i < kMaxPanels; ++i) c_.panelFrames[i]->hide();
    const float f = layout_.LayoutFactor;
    layout_.Grid = ComputeGrid(state_.BoardCols, state_.BoardRows);
    const PixelGrid pixels = SnapGrid(layout_.Grid, f);
    const QRect number = ToPixels(NumberLabelRect(layout_.Grid, f, false));
    const QRect name = ToPixels(ColorLabelRect(layout_.Grid, f));
    const QFont numberFont = DesignFont(FixedGothic(), kNumberFontPoints * f);
    const QFont nameFont = DesignFont(FixedGothic(), kColorFontPoints * f);
    for (int i = 0; i < state_.PanelCount; ++i) {
        Place(c_.panelFrames[i], PanelRect(pixels, state_.PanelCol[i] - state_.BoardLeftCol,
                                           state_.PanelRow[i] - state_.BoardTopRow));
        c_.panelNumberLabels[i]->setGeometry(number);
        c_.panelNumberLabels[i]->setFont(numberFont);
        c_.panelColorLabels[i]->setGeometry(name);
        c_.panelColorLabels[i]->setFont(nameFont);
        display_.PanelLook(i, state_.Cell(i));
    }
    for (int i = 0; i < state_.PanelCount; ++i) c_.panelFrames[i]->show();
}

void MainLayout::LayoutScoreBoxes() {
    const float f = layout_.LayoutFactor;
    const QString letters = QStringLiteral(u"ＣＭＹ");
    for (int i = 0; i < kPlayerCount; ++i) c_.scoreBoxes[i]->hide();
    for (int i = 0; i < kPlayerCount; ++i) {
        const ScoreBoxRects r = ScoreBoxGeometry(i, f);
        const QFont labelFont = DesignFont(FixedGothic(), r.LabelFontPoints);
        Place(c_.scoreBoxes[i], r.Box);
        Place(c_.playerColorLabels[i], r.Letter);
        c_.playerColorLabels[i]->setFont(labelFont);
        c_.playerColorLabels[i]->setText(letters.mid(i, 1));
        Place(c_.playerNameLabels[i], r.Name);
        c_.playerNameLabels[i]->setFont(labelFont);
        c_.playerNameLabels[i]->setText(QString::fromStdString(state_.PlayerName[i]));
        Place(c_.restMarkLabels[i], r.Rest);
        c_.restMarkLabels[i]->setFont(DesignFont(ProportionalGothic(), r.LabelFontPoints));
        Place(c_.scoreFrames[i], r.ScoreArea);
        Place(c_.scoreLabels[i], r.Score);
        // The design's digits are wider than their box: three of them would lose their edges
        // under the frame, so the font shrinks until they fit and keeps its size where they do.
        const QFont scoreFont = DesignFont(ProportionalGothic(), r.ScoreFontPoints, r.ScoreBold);
        c_.scoreLabels[i]->setFont(
            FontToFit(*c_.scoreLabels[i], scoreFont, WidestScore(scoreFont)));
    }
    for (int i = 0; i < state_.PlayerCount; ++i) {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 c_.scoreBoxes[i], c_.playerColorLabels[i], c_.playerNameLabels[i],
                 c_.restMarkLabels[i], c_.scoreFrames[i], c_.scoreLabels[i]}) {
            w->show();
        }
        display_.ShowScore(i);
    }
    display_.PaintScoreBoxes();
    display_.RestorePanelText();
    display_.ShowRestMarks();
}

}  // namespace velmoc
