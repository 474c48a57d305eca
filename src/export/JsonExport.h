// The whole game as JSON (UTF-8): rules, colours, panels, players, every question with the
// scores and the board after it, and the final state. The layout is written down in README.md
// beside this file and, for programs, in docs/game.schema.json, which also describes the live
// board's state: the pieces both share are written by json/JsonPieces.
#pragma once

#include <string>

#include "game/Game.h"

namespace velmoc {

inline constexpr int kJsonFormatVersion = 2;

std::string GameJson(const GameState& s);

}  // namespace velmoc
