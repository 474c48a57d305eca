// A whole game as a replay file keeps it, and the check that a game from outside can be loaded.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/Constants.h"
#include "game/GameTables.h"

namespace velmoc {

// Rules, names, history position, the valid rows of the history with their question records,
// the board and the players' live numbers.
struct SavedGame {
    std::string RuleString;
    std::array<std::string, kPlayerCount> PlayerName{};
    int SnapshotIndex = 1;
    int RedoCount = 0;
    int TakenCount = 0;
    bool BellRung = false;
    int AttackIndex = 0;
    std::vector<SnapshotRow> Rows;   // rows 0..SnapshotIndex + RedoCount
    std::vector<RecordRow> Records;  // as many as Rows
    Grid Board{};
    std::array<int, kPlayerCount> Score{};
    std::array<int, kPlayerCount> RestCount{};
    std::array<int, kPlayerCount> CorrectCount{};
    std::array<int, kPlayerCount> WrongCount{};
};

enum class SavedGameError {
    Ok,
    BadRuleString,
    BadPosition,  // SnapshotIndex or RedoCount outside the history
    BadRowCount,
    BadRow,  // a history row holds a value the game cannot have
    BadBoard,
    BadPlayers,
};

// Checks everything a loaded game relies on, so that loading can never index outside a table
// or walk off the board.
SavedGameError ValidateSavedGame(const SavedGame& game);

}  // namespace velmoc
