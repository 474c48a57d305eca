// The board: setting it up from the rule string, numbering, painting, taking and capturing
// panels, the candidate levels and the attack chance's target and clearing animation.
#include <algorithm>

#include "game/Game.h"
#include "game/GameTexts.h"

namespace velmoc {

// Rebuilds the board and the starting scores from the rule string. TakenCount stays 0 here until
// RecountTaken runs after NumberPanels, because RecountTaken reads PanelCount and the panel
// positions.
void Game::ParseRuleString() {
    const RuleFields f = DecodeRuleString(s_.RuleString);
    s_.TakenCount = 0;
    s_.Score.fill(0);
    for (int r = 0; r < kGridSize; ++r) {
        for (int c = 0; c < kGridSize; ++c) {
            // The kNoPanel ring ends every direction walk in TakePanel and FindCandidates.
            if (r == 0 || c == 0 || r == kGridSize - 1 || c == kGridSize - 1) {
                s_.Board[r][c] = kNoPanel;
                continue;
            }
            const int v = f.Map[(r - kBorder) * kMapSize + c - kBorder];
            s_.Board[r][c] = v;
            // Cells that the map already colours count toward the starting scores.
            for (int k = 0; k < kPlayerCount; ++k) s_.Score[k] += Weight(v, k);
        }
    }
    s_.StartPanel = f.StartPanel;
    s_.AttackCount = f.AttackCount;
    s_.AtQ = f.AtQ;
    s_.PlayerCount = kPlayerCount;
    s_.LimQ = f.LimQ;
    s_.Pty = f.Pty;
}

// Cells valued at most kLastColor become panels, numbered in row-major scan order, and their
// bounding box is measured. Example: panels spanning columns 2 to 6 give BoardLeftCol 2 and
// BoardCols 5.
void Game::NumberPanels() {
    int n = 0;
    int minCol = kMapSize, minRow = kMapSize, maxCol = 1, maxRow = 1;
    for (int r = 0; r < kGridSize; ++r) {
        for (int c = 0; c < kGridSize; ++c) {
            if (s_.Board[r][c] > kLastColor) {
                s_.PanelNo[r][c] = 0;
                continue;
            }
            s_.PanelNo[r][c] = PanelNumber(n);
            s_.PanelCol[n] = c;
            s_.PanelRow[n] = r;
            ++n;
            minCol = std::min(minCol, c);
            minRow = std::min(minRow, r);
            maxCol = std::max(maxCol, c);
            maxRow = std::max(maxRow, r);
        }
    }
    s_.PanelCount = n;
    s_.BoardLeftCol = minCol;
    s_.BoardTopRow = minRow;
    s_.BoardCols = maxCol - minCol + 1;
    s_.BoardRows = maxRow - minRow + 1;
}

void Game::RecountTaken() {
    s_.TakenCount = 0;
    for (int i = 0; i < s_.PanelCount; ++i) {
        if (IsColor(s_.Cell(i))) ++s_.TakenCount;
    }
}

// A coloured old value takes its weights off every score and one off TakenCount; a coloured new
// value adds them back. This keeps Score and TakenCount in step with the board.
void Game::PaintPanel(int panel, int value, int soundPlayer) {
    const int r = s_.PanelRow[panel];
    const int c = s_.PanelCol[panel];
    const int old = s_.Board[r][c];
    if (IsColor(old)) {
        for (int k = 0; k < kPlayerCount; ++k) {
            s_.Score[k] -= Weight(old, k);
            view_.ShowScore(k);
        }
        s_.TakenCount -= 1;
    }
    s_.Board[r][c] = value;
    view_.PanelLook(panel, value);
    if (IsColor(value)) {
        for (int k = 0; k < kPlayerCount; ++k) {
            s_.Score[k] += Weight(value, k);
            view_.ShowScore(k);
        }
        s_.TakenCount += 1;
        // Below speed 3, each panel painted for a player sounds its cue here. At speed 3,
        // TakePanel plays one cue for the taken panel and captures stay silent.
        if (opt_.Speed < 3 && soundPlayer != kNoPlayer) {
            PlaySound(PushCue(soundPlayer), SoundMode::Async);
        }
    }
}

void Game::TakePanel(int panel, int player) {
    if (panel < 0 || panel >= s_.PanelCount) return;
    PaintScoreBoxes();
    // The attack target is taken without checking player.
    if (s_.AttackTargetWanted()) {
        TakeAttackTarget(panel);
        return;
    }
    if (player < 0 || player >= s_.PlayerCount) return;

    const int level = s_.CandidateLevel[panel];
    const int best = s_.BestCandidateLevel;
    const int value = s_.Cell(panel);
    const bool ownColor = IsPlayerColor(value, s_.PlayerCount);
    // With the judgement off, a panel below BestCandidateLevel is still taken unless IsPlayerColor
    // accepts its value.
    bool accepted = level >= best || (!opt_.PanelJudge && !ownColor);
    // With the judgement on, only a panel without colour can be taken, even when no empty
    // panel reaches a level above that of the coloured ones.
    if (opt_.PanelJudge && IsColor(value)) accepted = false;
    if (!accepted) return;

    s_.FirstPanelTaken = true;
    s_.CorrectCount[player] += 1;
    SetButtons(true, true);
    PaintPanel(panel, PlayerColor(player), player);
    if (opt_.Speed > 2) {
        PlaySound(PushCue(player), SoundMode::Async);
    } else {
        // Pauses 600 ms at speed 1 and 300 ms at speed 2.
        view_.WaitTicks(600 / opt_.Speed);
    }

    const int r0 = s_.PanelRow[panel];
    const int c0 = s_.PanelCol[panel];
    for (int d = 0; d < kDirections; ++d) {
        // The run ends with the first cell that is empty, cleared, no panel, or p's colour.
        int runLength = 0;
        int anchor = 0;
        int bestWeight = 0;
        for (int t = 1;; ++t) {
            const int v = s_.Board[r0 + t * DirY[d]][c0 + t * DirX[d]];
            const int w = Weight(v, player);
            if (w > bestWeight) {
                bestWeight = w;
                // Only a strictly greater weight moves the anchor, so the anchor is the first cell
                // with the run's highest weight. Example: other colours at t=1 and t=2 and the
                // player's colour, weighted highest, at t=3 give anchor 3, so cells 1 and 2 go
                // through ColCalc.
                anchor = t;
            }
            runLength = t;
            if (v == kEmptyCell || v == kClearedCell || v == kNoPanel || v == PlayerColor(player)) {
                break;
            }
        }
        // Anchor 0 means no cell in the run had weight for player; anchor 1 leaves nothing before
        // it.
        if (runLength == 1 || anchor < 2) continue;
        for (int t = 1; t < anchor; ++t) {
            const int r = r0 + t * DirY[d];
            const int c = c0 + t * DirX[d];
            PaintPanel(PanelIndex(s_.PanelNo[r][c]), ColCalc(s_.Board[r][c], player), player);
            if (opt_.Speed < 3) view_.WaitTicks(400 / opt_.Speed);
        }
    }

    // Stores player and panel as the operator's numbers, plus 1 when the panel is the start panel.
    // TakeAttackTarget later adds the attack columns to this same row.
    s_.QuestionRecord[s_.SnapshotIndex] = {
        0, static_cast<std::int16_t>(PlayerNumber(player)),
        static_cast<std::int16_t>(PanelNumber(panel)), 0,
        static_cast<std::int16_t>(PanelNumber(panel) == s_.StartPanel)};
    if (s_.CallNoActive) ClearCallNo();
    // In stage On the question stays open with Miss and Cancel off, and the next TakePanel goes to
    // TakeAttackTarget.
    if (s_.AttackPending() && s_.AttackState[s_.CurrentAttack()] == AttackStage::On) {
        view_.ShowStatus(texts::kAttackTarget);
        s_.AttackState[s_.CurrentAttack()] = AttackStage::TargetWanted;
        SetButtons(true, false);
        s_.Buttons.Miss = false;
        s_.Buttons.Cancel = false;
        view_.ShowButtons(s_.Buttons);
        return;
    }
    EndQuestion();
}

// Gives a level only to empty or cleared panels, each by its best direction for player; every
// other panel stays at -1.
void Game::FindCandidates(int player) {
    SetButtons(true, true);
    s_.CandidateLevel.fill(-1);
    s_.BestCandidateLevel = -1;
    if (s_.FirstPanelTaken || s_.TakenCount > 0) {
        for (int i = 0; i < s_.PanelCount; ++i) {
            const int cell = s_.Cell(i);
            if (cell != kEmptyCell && cell != kClearedCell) continue;
            int& level = s_.CandidateLevel[i];
            for (int d = 0; d < kDirections; ++d) {
                int m = -1;
                int b = 0;
                int row = s_.PanelRow[i] + DirY[d];
                int col = s_.PanelCol[i] + DirX[d];
                // m becomes 1 on a weightless cell, or on a partial weight above b, and the walk
                // stops if that partial cell is past the neighbour. An empty or cleared cell
                // lowers m by 1, and kNoPanel lowers it by 2.
                for (int step = 0;; ++step, row += DirY[d], col += DirX[d]) {
                    const int v = s_.Board[row][col];
                    if (v == kNoPanel) {
                        m -= 2;
                        break;
                    }
                    if (v == kEmptyCell || v == kClearedCell) {
                        m -= 1;
                        break;
                    }
                    const int w = Weight(v, player);
                    if (w > 0) {
                        if (w < kPointsPerPanel && w > b) {
                            m = 1;
                            if (step > 0) break;
                            b = w;
                        }
                    } else {
                        m = 1;
                    }
                    if (w == kPointsPerPanel) break;
                }
                // An m of 1 is the capture shape: level 2, and the remaining directions are
                // skipped. Example: a weightless neighbour followed by a full-weight cell gives
                // level 2. Otherwise m+1 is 1 when the run reached an empty cell, 0 at the border
                // or beside a full-weight neighbour, and -1 or -2 beside an empty or kNoPanel
                // neighbour.
                if (m == 1) {
                    level = 2;
                    break;
                }
                level = std::max(level, m + 1);
            }
            s_.BestCandidateLevel = std::max(s_.BestCandidateLevel, level);
        }
    } else if (s_.StartPanel > 0 && s_.StartPanel <= s_.PanelCount) {
        // Before any panel is taken, only StartPanel gets level 1. With StartPanel 0, every level
        // and the best stay -1, so any panel passes TakePanel's level test.
        s_.BestCandidateLevel = 1;
        s_.CandidateLevel[PanelIndex(s_.StartPanel)] = 1;
    }
}

// Only a coloured panel can be the target. Scores and TakenCount drop here, but the panel's look
// stays until the animation ends; by then the board already holds kClearedCell.
void Game::TakeAttackTarget(int panel) {
    const int value = s_.Cell(panel);
    if (!IsColor(value)) return;
    s_.AttackTarget = panel;
    s_.AttackOldColor = value;
    for (int k = 0; k < kPlayerCount; ++k) s_.Score[k] -= Weight(value, k);
    s_.TakenCount -= 1;
    s_.Board[s_.PanelRow[panel]][s_.PanelCol[panel]] = kClearedCell;
    view_.ShowStatus("");
    s_.AttackTick = 0;
    s_.AttackAnimating = true;
    view_.SetAttackTimer(true, s_.AttackInterval);
    s_.AttackState[s_.CurrentAttack()] = AttackStage::Done;
    RecordRow& rec = s_.QuestionRecord[s_.SnapshotIndex];
    rec[kRecAttackFlag] = 1;
    rec[kRecAttackPanel] = static_cast<std::int16_t>(PanelNumber(panel));
    rec[kRecBreak] = 1;
    // After the last attack chance, AttackIndex becomes 0. Example: AttackCount 2 and AttackIndex
    // 2 give 0.
    s_.AttackIndex = s_.AttackIndex == s_.AttackCount ? 0 : s_.AttackIndex + 1;
    if (s_.CallNoActive) ClearCallNo();
    // The question ends now, and the blinking continues under attackTimer.
    EndQuestion();
}

void Game::AttackTimerTick() {
    if (!s_.AttackAnimating) return;
    SetButtons(true, true);
    s_.AttackInterval = 250;
    view_.SetAttackTimer(true, s_.AttackInterval);
    s_.AttackTick += 1;
    // Odd ticks show the old colour and even ticks show background entry 0; the labels keep the
    // old colour's text.
    view_.AttackBlink(s_.AttackTarget, s_.AttackOldColor * (s_.AttackTick % 2), s_.AttackOldColor);
    // Ends after 10 ticks at speed 1, 6 at speed 2 and 2 at speed 3, then paints the panel as
    // cleared.
    if (s_.AttackTick > 13 - 4 * opt_.Speed) {
        if (opt_.Speed < 3) view_.WaitTicks(250);
        StopAttackAnimation();
        PaintPanel(s_.AttackTarget, kClearedCell, kNoPlayer);
        SetButtons(false, true);
    }
}

// Returns at once when the timer is already off.
void Game::StopAttackAnimation() {
    if (!s_.AttackAnimating) return;
    s_.AttackAnimating = false;
    view_.SetAttackTimer(false, s_.AttackInterval);
}

}  // namespace velmoc
