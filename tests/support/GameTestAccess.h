// The engine's inner steps for tests and benchmarks that check or time one of them alone. The
// program reaches them only through the game's public operations.
#pragma once

#include "game/Game.h"

namespace velmoc {

class GameTestAccess {
  public:
    static void FindCandidates(Game& game, int player) { game.FindCandidates(player); }
    static void RecordSnapshot(Game& game) { game.RecordSnapshot(); }
    static void UpdateStatus(Game& game) { game.UpdateStatus(); }
};

}  // namespace velmoc
