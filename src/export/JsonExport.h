// The whole game as JSON (UTF-8): rules, panels, players, every question with the scores and
// the board after it, and the final state. The schema is written down in README.md beside this
// file and, for programs, in game.schema.json.
#pragma once

#include <string>

#include "game/Game.h"

namespace velmoc {

inline constexpr int kJsonFormatVersion = 1;

std::string GameJson(const GameState& s);

}  // namespace velmoc
