// The engine's fixed-size tables: the board with its border, a row of the snapshot history and
// a question record.
#pragma once

#include <array>
#include <cstdint>

#include "game/Constants.h"

namespace velmoc {

using Grid = std::array<std::array<int, kGridSize>, kGridSize>;  // [row][column]
using SnapshotRow = std::array<std::int16_t, kSnapshotSlots>;
using RecordRow = std::array<std::int16_t, kRecordColumns>;

// Where a snapshot row keeps what, on a board of `panels` panels and `attacks` attack chances:
// AttackIndex, each panel's cell value, each attack chance's stage, four slots for each player
// (score, rest count, correct count, wrong count), FirstPanelTaken. The replay file writes the
// slots in this order.
struct SnapshotSlots {
    int panels = 0;
    int attacks = 0;

    static constexpr int kAttackIndex = 0;
    // A player's four slots from Player(player) on.
    static constexpr int kScore = 0;
    static constexpr int kRest = 1;
    static constexpr int kCorrect = 2;
    static constexpr int kWrong = 3;

    static constexpr int Panel(int panel) { return 1 + panel; }
    constexpr int Attack(int attack) const { return Panel(panels) + attack; }
    constexpr int Player(int player) const { return Attack(attacks) + 4 * player; }
    constexpr int FirstPanelTaken() const { return Player(kPlayerCount); }
};

}  // namespace velmoc
