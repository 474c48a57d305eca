/*
 * Mirrors the engine's GameState into a BoardPicture that a painter can draw without reading the
 * game. Rebuild fills the whole picture from state_, and the other methods are the engine's view
 * calls, each touching only some panels, score boxes or texts. Colours are converted from the
 * colour table's entries once, when they are stored. state_ is held by reference, so the GameState
 * must outlive the BoardLook.
 */
#include "render/BoardLook.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "render/ColorTexts.h"
#include "render/ScreenTexts.h"

namespace velmoc {

namespace {

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const ColorEntry& Entry(int value) {
    return ColorEntryOf(value);
}

}  // namespace

void BoardLook::Rebuild() {
    // At least one column and one row, so a board that has none still lays out.
    picture_.BoardCols = std::max(state_.BoardCols, 1);
    picture_.BoardRows = std::max(state_.BoardRows, 1);
    // kMaxPanels bounds every later loop over the picture's panels, whatever count the state
    // holds.
    picture_.PanelCount = std::clamp(state_.PanelCount, 0, kMaxPanels);
    for (int i = 0; i < picture_.PanelCount; ++i) {
        picture_.Panels[i].Col = state_.PanelCol[i] - state_.BoardLeftCol;
        picture_.Panels[i].Row = state_.PanelRow[i] - state_.BoardTopRow;
        PanelLook(i, state_.Cell(i));
    }
    picture_.PlayerCount = std::clamp(state_.PlayerCount, 0, kPlayerCount);
    // Player k's letter is the k-th of these full-width characters.
    const QString letters = QStringLiteral(u"ＣＭＹ");
    for (int k = 0; k < picture_.PlayerCount; ++k) {
        picture_.Players[k].Letter = letters.mid(k, 1);
        picture_.Players[k].Name = QString::fromStdString(state_.PlayerName[k]);
        ShowScore(k);
    }
    // Order matters here: RestorePanelText runs after PanelLook, so each panel's text colour ends
    // up as its own cell's entry, not the empty cell's.
    PaintScoreBoxes();
    RestorePanelText();
    ShowRestMarks();
}

bool BoardLook::RefreshNames() {
    bool changed = false;
    for (int k = 0; k < picture_.PlayerCount; ++k) {
        const QString name = QString::fromStdString(state_.PlayerName[k]);
        // Only an actual difference counts, so a caller can skip repainting when nothing changed.
        if (picture_.Players[k].Name == name) continue;
        picture_.Players[k].Name = name;
        changed = true;
    }
    return changed;
}

void BoardLook::PanelLook(int panel, int value) {
    if (panel < 0 || panel >= picture_.PanelCount) return;
    const ColorEntry& e = Entry(value);
    const bool coloured = IsColor(value);
    PanelPicture& p = picture_.Panels[panel];
    p.Background = ColorFromBgr(e.ColorRgb);
    // An uncoloured panel takes the empty cell's text colour and shows its panel number. A
    // coloured one shows its colour code and colour name instead.
    p.Text = p.NameText = ColorFromBgr(coloured ? e.TextRgb : Entry(kEmptyCell).TextRgb);
    p.Number = coloured ? FromView(e.ColorCode) : QString::number(PanelNumber(panel));
    p.Name = coloured ? ColorNameText(e) : QString();
    p.Coloured = coloured;
}

void BoardLook::ShowScore(int player) {
    if (!IsPlayer(player)) return;
    picture_.Players[player].Score = QString::number(state_.Score[player]);
}

void BoardLook::PaintScoreBoxes() {
    for (int k = 0; k < picture_.PlayerCount; ++k) {
        // A box shows its player's colour only while that player's rest count is 0, and the empty
        // cell's colour otherwise.
        const int look = state_.RestCount[k] == 0 ? PlayerColor(k) : kEmptyCell;
        picture_.Players[k].Box = ColorFromBgr(Entry(look).ColorRgb);
    }
}

void BoardLook::RestorePanelText() {
    for (int i = 0; i < picture_.PanelCount; ++i) {
        picture_.Panels[i].Text = picture_.Panels[i].NameText =
            ColorFromBgr(Entry(state_.Cell(i)).TextRgb);
    }
}

void BoardLook::ShowRestMarks() {
    for (int k = 0; k < picture_.PlayerCount; ++k) {
        picture_.Players[k].Rest = RestMarks(state_.RestCount[k]);
    }
}

void BoardLook::ShowStatus(const std::string& text) {
    picture_.Status = ScreenText(text);
}

void BoardLook::AttackBlink(int panel, int backgroundColor, int textColor) {
    if (panel < 0 || panel >= picture_.PanelCount) return;
    PanelPicture& p = picture_.Panels[panel];
    p.Background = ColorFromBgr(Entry(backgroundColor).ColorRgb);
    p.Text = p.NameText = ColorFromBgr(Entry(textColor).TextRgb);
}

void BoardLook::FlashTick(int phase) {
    const int player = state_.AnswerPlayer;
    if (!IsPlayer(player)) return;
    const int color = PlayerColor(player);
    // Phase 1 paints the player's colour and phase 0 the empty cell's, so alternating ticks make
    // the box blink.
    picture_.Players[player].Box = ColorFromBgr(Entry(phase == 1 ? color : kEmptyCell).ColorRgb);
    if (!state_.ShowCandidates || !showCandidates_) return;
    const int best = state_.BestCandidateLevel;
    for (int i = 0; i < picture_.PanelCount; ++i) {
        const int v = state_.Cell(i);
        // A candidate is an empty or cleared cell whose level reaches the best level. In phase 1
        // its number takes the player's colour, and every other panel goes back to its own text
        // colour.
        const bool candidate =
            state_.CandidateLevel[i] >= best && (v == kEmptyCell || v == kClearedCell);
        picture_.Panels[i].Text =
            ColorFromBgr(candidate && phase == 1 ? Entry(color).ColorRgb : Entry(v).TextRgb);
    }
}

}  // namespace velmoc
