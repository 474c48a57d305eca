// A played game as a table: one row per question up to the game's current position (rows an
// undo left ahead of it are not part of the result, as in the game log), with what the question
// did and where it left the players. The CSV and JSON exports are written from it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/Game.h"

namespace velmoc {

enum class QuestionResult { Correct, Wrong, Through };

struct PlayerAfter {
    int Score = 0;
    int Rest = 0;
};

// Questions, players and panels by the numbers the files show.
struct QuestionRow {
    int Number = 0;  // 1..
    int Player = 0;  // 1..3, 0 for a through
    QuestionResult Result = QuestionResult::Through;
    int Panel = 0;          // the panel taken, 0 when none
    int ChangedPanels = 0;  // panels whose colour this question changed (taken, captured, cleared)
    bool AttackChance = false;
    int AttackTarget = 0;  // the panel the attack chance cleared, 0 when none
    bool Bell = false;     // the question limit was reached with this question
    std::array<PlayerAfter, kPlayerCount> Players{};  // by the engine's player index
    std::vector<int> Board;  // every panel's cell value after the question, panel 1 first
};

struct GameTable {
    int PlayerCount = 0;
    std::array<std::string, kPlayerCount> Names{};  // by the engine's player index
    std::vector<int> StartBoard;                    // before the first question
    std::vector<QuestionRow> Questions;
};

GameTable MakeGameTable(const GameState& s);

// Stable words for the files: "correct", "wrong", "through".
std::string_view ResultWord(QuestionResult result);
// A player's colour as the board names it ("シアン", "マゼンタ", "イエロー"); empty for any other
// index.
std::string_view PlayerColorName(int player);

}  // namespace velmoc
