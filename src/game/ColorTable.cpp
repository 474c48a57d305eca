/*
 * Holds the colour table and the mixing table and answers lookups into them. Both lookups check
 * their arguments: Weight answers 0 and ColCalc returns the cell value unchanged rather than index
 * out of range.
 */
#include "game/ColorTable.h"

#include "game/TextMark.h"

namespace velmoc {

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The index is the cell value. Entry 0 is the empty cell and entry 26 the cleared cell
// (kClearedCell). Entries 13 to 16 (K, KC, KM, KY) carry no weight for any player.
constexpr std::array<ColorEntry, kColorCount> kColorTable{{
    {"-", "", 0x7F7F7F, kBlack, {0, 0, 0}},
    {QT_TRANSLATE_NOOP("Color", "シアン"), "C", 0xFFFF00, kBlack, {12, 0, 0}},
    {QT_TRANSLATE_NOOP("Color", "マゼンタ"), "M", 0xFF00FF, kBlack, {0, 12, 0}},
    {QT_TRANSLATE_NOOP("Color", "イエロー"), "Y", 0x00FFFF, kBlack, {0, 0, 12}},
    {QT_TRANSLATE_NOOP("Color", "青"), "CM", 0xFF0000, kWhite, {6, 6, 0}},
    {QT_TRANSLATE_NOOP("Color", "緑"), "CY", 0x008000, kWhite, {6, 0, 6}},
    {QT_TRANSLATE_NOOP("Color", "赤"), "MY", 0x0000FF, kWhite, {0, 6, 6}},
    {QT_TRANSLATE_NOOP("Color", "コバルト\rブルー"), "CCM", 0xB71423, kWhite, {8, 4, 0}},
    {QT_TRANSLATE_NOOP("Color", "青竹色"), "CCY", 0xB6CC32, kBlack, {8, 0, 4}},
    {QT_TRANSLATE_NOOP("Color", "江戸紫"), "MMC", 0x531A71, kWhite, {4, 8, 0}},
    {QT_TRANSLATE_NOOP("Color", "シグナル\rレッド"), "MMY", 0x0B00E5, kBlack, {0, 8, 4}},
    {QT_TRANSLATE_NOOP("Color", "黄緑"), "YYC", 0x32CD9A, kBlack, {4, 0, 8}},
    {QT_TRANSLATE_NOOP("Color", "オレンジ"), "YYM", 0x00A5FF, kBlack, {0, 4, 8}},
    {QT_TRANSLATE_NOOP("Color", "黒"), "K", 0x000000, kWhite, {0, 0, 0}},
    {QT_TRANSLATE_NOOP("Color", "鉄色"), "KC", 0xB48246, kWhite, {0, 0, 0}},
    {QT_TRANSLATE_NOOP("Color", "フリント"), "KM", 0x454050, kWhite, {0, 0, 0}},
    {QT_TRANSLATE_NOOP("Color", "セピア"), "KY", 0x205D70, kWhite, {0, 0, 0}},
    {QT_TRANSLATE_NOOP("Color", "セルリアン\rブルー"), "CCCM", 0xD72B0B, kWhite, {9, 3, 0}},
    {QT_TRANSLATE_NOOP("Color", "水色"), "CCCY", 0xE5D5A1, kBlack, {9, 0, 3}},
    {QT_TRANSLATE_NOOP("Color", "京紫"), "MMMC", 0x673872, kWhite, {3, 9, 0}},
    {QT_TRANSLATE_NOOP("Color", "ピンク"), "MMMY", 0xCBC0FF, kBlack, {0, 9, 3}},
    {QT_TRANSLATE_NOOP("Color", "もえぎ色"), "YYYC", 0x55F67F, kBlack, {3, 0, 9}},
    {QT_TRANSLATE_NOOP("Color", "山吹色"), "YYYM", 0x0BA2E4, kBlack, {0, 3, 9}},
    {QT_TRANSLATE_NOOP("Color", "サファイア\rブルー"), "CCMY", 0x744C07, kWhite, {6, 3, 3}},
    {QT_TRANSLATE_NOOP("Color", "すみれ色"), "MMCY", 0x994C71, kWhite, {3, 6, 3}},
    {QT_TRANSLATE_NOOP("Color", "カーキ色"), "YYCM", 0x3A7292, kWhite, {3, 3, 6}},
    {"-", "", 0xDFDFDF, kBlack, {0, 0, 0}},
}};

// Mixed colour by current cell value (0..25) and capturing player (0..2).
constexpr std::array<std::array<int, kPlayerCount>, kLastColor + 1> kMix{{
    {1, 2, 3},     // 0  no colour
    {1, 4, 5},     // 1  C
    {4, 2, 6},     // 2  M
    {5, 6, 3},     // 3  Y
    {7, 9, 13},    // 4  CM
    {8, 13, 11},   // 5  CY
    {13, 10, 12},  // 6  MY
    {17, 4, 23},   // 7  CCM
    {18, 23, 5},   // 8  CCY
    {4, 19, 24},   // 9  MMC
    {24, 20, 6},   // 10 MMY
    {5, 25, 21},   // 11 YYC
    {25, 6, 22},   // 12 YYM
    {14, 15, 16},  // 13 K
    {1, 13, 13},   // 14 KC
    {13, 2, 13},   // 15 KM
    {13, 13, 3},   // 16 KY
    {1, 4, 23},    // 17 CCCM
    {1, 23, 5},    // 18 CCCY
    {4, 2, 24},    // 19 MMMC
    {24, 2, 6},    // 20 MMMY
    {5, 25, 3},    // 21 YYYC
    {25, 6, 3},    // 22 YYYM
    {1, 13, 13},   // 23 CCMY
    {13, 2, 13},   // 24 MMCY
    {13, 13, 3},   // 25 YYCM
}};

}  // namespace

const std::array<ColorEntry, kColorCount>& ColorTable() {
    return kColorTable;
}

int Weight(int value, int player) {
    // An empty, cleared or no-panel cell, or a player out of range, weighs 0.
    if (!IsColor(value) || player < 0 || player >= kPlayerCount) return 0;
    return kColorTable[value].Weight[player];
}

// For example, Magenta (player 1) capturing a Cyan panel (1) gives kMix[1][1] = 4, CM. Magenta
// capturing CM (4) gives 9, MMC. K (13) taken by Cyan becomes KC (14).
int ColCalc(int bCol, int player) {
    if (player < 0 || player >= kPlayerCount) return bCol;
    // An empty cell takes the player's own colour. Cleared (26) and no-panel (27) values, like any
    // value outside 1..25, stay as they are.
    if (bCol == kEmptyCell) return PlayerColor(player);
    if (!IsColor(bCol)) return bCol;
    return kMix[bCol][player];
}

}  // namespace velmoc
