// The fixed table of the 27 colours a cell can show, and the rule that mixes a captured
// panel's colour with the capturing player's.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/Constants.h"

namespace velmoc {

struct ColorEntry {
    std::string_view ColorName;  // two-word names hold a "\r" between the words
    std::string_view ColorCode;
    std::uint32_t ColorRgb;                // 0x00BBGGRR
    std::uint32_t TextRgb;                 // 0x00BBGGRR
    std::array<int, kPlayerCount> Weight;  // share of Cyan, Magenta, Yellow in twelfths
};

const std::array<ColorEntry, kColorCount>& ColorTable();

// Weight of colour `value` for player `player`; 0 for anything that is not a colour 1..25.
int Weight(int value, int player);

// The mixing rule: the new cell value when `player` captures a panel of value `bCol`.
int ColCalc(int bCol, int player);

}  // namespace velmoc
