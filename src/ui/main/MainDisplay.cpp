/*
 * Puts the engine's state on the main window's controls. Each method reads GameState, and
 * LayoutState for label placement, through references held for the display's lifetime, and only
 * changes widget colours, texts, positions, visibility and enabled flags. Every colour comes from
 * the colour table entry of a cell value or player colour. FlashTick flips flashPhase_ between 0
 * and 1, and both the answering player's box and FlashCandidates follow that one phase, so the two
 * blinking parts stay in step.
 */
#include "ui/main/MainDisplay.h"

#include <QLabel>
#include <QPushButton>

#include "render/ColorTexts.h"
#include "render/ScreenTexts.h"
#include "ui/common/ClickableFrame.h"
#include "ui/common/DesignUnits.h"
#include "ui/common/WidgetLook.h"
#include "ui/main/MainControls.h"

namespace velmoc {

namespace {

// Every colour read in this file goes through this lookup of a value's colour table entry.
const ColorEntry& Entry(int value) {
    return ColorEntryOf(value);
}

// The size is passed explicitly because a string_view need not end in a null character; an empty
// view gives an empty QString.
QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

MainDisplay::MainDisplay(MainControls& controls, const GameState& state, const LayoutState& layout)
    : c_(controls), state_(state), layout_(layout) {}

// A colour value shows its code in the number label and its name below, both in the entry's text
// colour. Any other value shows the operator's panel number and no name, in the empty cell's text
// colour. Panels outside 0..kMaxPanels-1 are ignored.
void MainDisplay::PanelLook(int panel, int value) {
    if (panel < 0 || panel >= kMaxPanels) return;
    const ColorEntry& e = Entry(value);
    const bool coloured = IsColor(value);
    const QColor text = ColorFromBgr(coloured ? e.TextRgb : Entry(kEmptyCell).TextRgb);
    SetBackground(c_.panelFrames[panel], ColorFromBgr(e.ColorRgb));

    QLabel* number = c_.panelNumberLabels[panel];
    // Only the number label's y moves, to 720 or 420 twips of lift, so a coloured panel's code
    // sits higher than a plain number. Its x stays where the layout put it.
    const QRect frame = ToPixels(NumberLabelRect(layout_.Grid, layout_.LayoutFactor, coloured));
    number->move(number->x(), frame.y());
    number->setText(coloured ? FromView(e.ColorCode) : QString::number(PanelNumber(panel)));
    SetTextColor(number, text);

    QLabel* name = c_.panelColorLabels[panel];
    name->setText(coloured ? ColorNameText(e) : QString());
    SetTextColor(name, text);
}

void MainDisplay::ShowScore(int player) {
    if (!IsPlayer(player)) return;
    QLabel* score = c_.scoreLabels[player];
    score->setText(QString::number(state_.Score[player]));
}

// A player whose RestCount is 0 gets their own colour. A resting player gets the empty cell's
// colour. Only the first PlayerCount boxes are touched.
void MainDisplay::PaintScoreBoxes() {
    for (int k = 0; k < state_.PlayerCount; ++k) {
        const int look = state_.RestCount[k] == 0 ? PlayerColor(k) : kEmptyCell;
        SetBackground(c_.scoreBoxes[k], ColorFromBgr(Entry(look).ColorRgb));
    }
}

void MainDisplay::RestorePanelText() {
    for (int i = 0; i < state_.PanelCount; ++i) {
        const QColor text = ColorFromBgr(Entry(state_.Cell(i)).TextRgb);
        SetTextColor(c_.panelNumberLabels[i], text);
        SetTextColor(c_.panelColorLabels[i], text);
    }
}

void MainDisplay::ShowRestMarks() {
    for (int k = 0; k < state_.PlayerCount; ++k) {
        c_.restMarkLabels[k]->setText(RestMarks(state_.RestCount[k]));
    }
}

void MainDisplay::ShowStatus(const std::string& text) {
    c_.statusLabel->setText(ScreenText(text));
}

void MainDisplay::ShowButtons(const ButtonStates& b) {
    const std::pair<QPushButton*, bool> states[] = {
        {c_.throughButton, b.Thru}, {c_.jingleButton, b.Jingle}, {c_.backButton, b.Undo},
        {c_.forwardButton, b.Fwd},  {c_.wrongButton, b.Miss},    {c_.cancelButton, b.Cancel},
    };
    for (const auto& [button, enabled] : states) {
        // Buttons already in the wanted state are skipped, so setEnabled runs only on a real
        // change.
        if (button->isEnabled() == enabled) continue;
        button->setEnabled(enabled);
    }
}

void MainDisplay::ShowCallNo(bool active, const std::string& text) {
    // The text is set even while hidden, so it is already current when the entry is shown.
    c_.typedPanelLabel->setText(FromView(text));
    c_.typedPanelCaption->setVisible(active);
    c_.typedPanelLabel->setVisible(active);
}

// The background and text colours come from two separate entries. PanelLook or RestorePanelText
// put the panel back to its normal look.
void MainDisplay::AttackBlink(int panel, int backgroundColor, int textColor) {
    if (panel < 0 || panel >= kMaxPanels) return;
    SetBackground(c_.panelFrames[panel], ColorFromBgr(Entry(backgroundColor).ColorRgb));
    const QColor text = ColorFromBgr(Entry(textColor).TextRgb);
    SetTextColor(c_.panelNumberLabels[panel], text);
    SetTextColor(c_.panelColorLabels[panel], text);
}

void MainDisplay::FlashTick() {
    // The phase flips even when nobody is answering, so the blinking keeps alternating. The box
    // shows the player's colour on phase 1 and the empty cell's colour on phase 0.
    flashPhase_ = 1 - flashPhase_;
    const int p = state_.AnswerPlayer;
    if (!IsPlayer(p)) return;
    SetBackground(c_.scoreBoxes[p],
                  ColorFromBgr(Entry(flashPhase_ == 1 ? PlayerColor(p) : kEmptyCell).ColorRgb));
    if (state_.ShowCandidates) FlashCandidates(flashPhase_);
}

// A candidate is an empty or cleared panel whose CandidateLevel reaches BestCandidateLevel. On
// phase 1 its number takes the answering player's colour. Phase 0, and every other panel, gets the
// cell's normal text colour, so phase 0 also restores. Only number labels change.
void MainDisplay::FlashCandidates(int phase) {
    const int p = state_.AnswerPlayer;
    if (!IsPlayer(p)) return;
    const int best = state_.BestCandidateLevel;
    for (int i = 0; i < state_.PanelCount; ++i) {
        const int v = state_.Cell(i);
        const bool candidate =
            state_.CandidateLevel[i] >= best && (v == kEmptyCell || v == kClearedCell);
        const std::uint32_t color =
            candidate && phase == 1 ? Entry(PlayerColor(p)).ColorRgb : Entry(v).TextRgb;
        SetTextColor(c_.panelNumberLabels[i], ColorFromBgr(color));
    }
}

}  // namespace velmoc
