// The snapshot history: recording and restoring rows, undo and redo.
#include <algorithm>

#include "game/Game.h"

namespace velmoc {

// Copies the current game into the history row at SnapshotIndex, in SnapshotSlots order, narrowing
// every value to int16. TakenCount is not kept.
void Game::RecordSnapshot() {
    SnapshotRow& row = s_.SnapshotTable[s_.SnapshotIndex];
    row[GameState::kAttackIndexSlot] = static_cast<std::int16_t>(s_.AttackIndex);
    for (int i = 0; i < s_.PanelCount; ++i) {
        row[GameState::PanelSlot(i)] = static_cast<std::int16_t>(s_.Cell(i));
    }
    for (int j = 0; j < s_.AttackCount; ++j) {
        row[s_.AttackSlot(j)] = static_cast<std::int16_t>(AttackStageNumber(s_.AttackState[j]));
    }
    for (int k = 0; k < s_.PlayerCount; ++k) {
        const int slot = s_.PlayerSlot(k);
        row[slot + SnapshotSlots::kScore] = static_cast<std::int16_t>(s_.Score[k]);
        row[slot + SnapshotSlots::kRest] = static_cast<std::int16_t>(s_.RestCount[k]);
        row[slot + SnapshotSlots::kCorrect] = static_cast<std::int16_t>(s_.CorrectCount[k]);
        row[slot + SnapshotSlots::kWrong] = static_cast<std::int16_t>(s_.WrongCount[k]);
    }
    row[s_.FirstPanelSlot()] = s_.FirstPanelTaken ? 1 : 0;
}

// Writes the row back and repaints panels, scores and status, recounting TakenCount from the
// restored panels. Stages come back by a plain cast, so they must match the values
// AttackStageNumber gives.
void Game::RestoreSnapshot() {
    const SnapshotRow& row = s_.SnapshotTable[s_.SnapshotIndex];
    s_.TakenCount = 0;
    s_.AttackIndex = row[GameState::kAttackIndexSlot];
    for (int i = 0; i < s_.PanelCount; ++i) {
        const int v = row[GameState::PanelSlot(i)];
        s_.Board[s_.PanelRow[i]][s_.PanelCol[i]] = v;
        view_.PanelLook(i, v);
        if (IsColor(v)) ++s_.TakenCount;
    }
    for (int j = 0; j < s_.AttackCount; ++j) {
        s_.AttackState[j] = static_cast<AttackStage>(row[s_.AttackSlot(j)]);
    }
    for (int k = 0; k < s_.PlayerCount; ++k) {
        const int slot = s_.PlayerSlot(k);
        s_.Score[k] = row[slot + SnapshotSlots::kScore];
        s_.RestCount[k] = row[slot + SnapshotSlots::kRest];
        s_.CorrectCount[k] = row[slot + SnapshotSlots::kCorrect];
        s_.WrongCount[k] = row[slot + SnapshotSlots::kWrong];
        view_.ShowScore(k);
    }
    s_.FirstPanelTaken = row[s_.FirstPanelSlot()] != 0;
    PaintScoreBoxes();
    view_.ShowRestMarks();
    view_.RefreshResults();
    UpdateStatus();
    ShowStatusWithPrompt();
}

void Game::Undo() {
    // Row 1 is the lowest reachable row, so Undo needs an index of 2 or more. The through streak
    // drops by one per step, and Redo does not bring it back.
    if (s_.SnapshotIndex < 2) return;
    s_.SnapshotIndex -= 1;
    s_.RedoCount += 1;
    if (s_.ThruStreak > 0) s_.ThruStreak -= 1;
    RestoreSnapshot();
    SetButtons(false, true);
    view_.GameChanged();
}

void Game::Redo() {
    // RedoCount, raised by each Undo, limits how far Redo can go, and kMaxSnapshots caps the
    // index.
    if (s_.RedoCount < 1 || s_.SnapshotIndex >= kMaxSnapshots) return;
    SetButtons(true, true);
    s_.SnapshotIndex += 1;
    s_.RedoCount -= 1;
    RestoreSnapshot();
    SetButtons(false, true);
    view_.GameChanged();
}

}  // namespace velmoc
