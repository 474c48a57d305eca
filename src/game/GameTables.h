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

}  // namespace velmoc
