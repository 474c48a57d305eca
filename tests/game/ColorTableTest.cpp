/*
 * Checks the colour table and the mixing function ColCalc. Each colour's three player weights must
 * follow from the letters of its code, and a few names and packed RGB values are spot-checked. A
 * table of single mixes is written as colour codes, which Find turns into indices. ColCalc must
 * commute with any exchange of two players, and it must pass through a colour or player outside
 * the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "game/ColorTable.h"
#include "support/CaseNames.h"

namespace velmoc {
namespace {

using test::PrintTo;

// Searches indices 1 to kLastColor and returns -1 when no code matches, so a mistyped code in a
// case fails the comparison. Index 0 is never searched, which is why an empty start code is mapped
// to 0 separately.
int Find(const std::string& code) {
    for (int i = 1; i <= kLastColor; ++i) {
        if (ColorTable()[i].ColorCode == code) return i;
    }
    return -1;
}

TEST(ColorTable, WeightsFollowTheCodes) {
    for (int i = 0; i < kColorCount; ++i) {
        const ColorEntry& e = ColorTable()[i];
        const int sum = e.Weight[0] + e.Weight[1] + e.Weight[2];
        // Index 0, indices 13 to 16 and the cleared cell carry no weight at all. Every other entry
        // must share out exactly one panel's points.
        const bool dark = i == 0 || (i >= 13 && i <= 16) || i == kClearedCell;
        EXPECT_EQ(sum, dark ? 0 : kPointsPerPanel) << i;
        if (dark) continue;
        const std::string code(e.ColorCode);
        const std::string letters = "CMY";
        for (int k = 0; k < kPlayerCount; ++k) {
            const auto count = std::count(code.begin(), code.end(), letters[k]);
            // Each letter of the code is worth an equal share of 12, using integer division. For
            // "CCM", Cyan gets 12*2/3 = 8 and Magenta 4; for "CCMY", Cyan gets 6 and Magenta and
            // Yellow 3 each.
            EXPECT_EQ(e.Weight[k], 12 * count / static_cast<int>(code.size())) << i;
        }
    }
}

TEST(ColorTable, TwoWordNamesHoldACarriageReturn) {
    // These four names break between two words with a carriage return; only the full text of index
    // 7 is compared.
    for (int i : {7, 10, 17, 23}) {
        EXPECT_NE(ColorTable()[i].ColorName.find('\r'), std::string_view::npos) << i;
    }
    EXPECT_EQ(ColorTable()[7].ColorName, "コバルト\rブルー");
    EXPECT_EQ(ColorTable()[0].ColorRgb, 0x7F7F7Fu);
    EXPECT_EQ(ColorTable()[26].ColorRgb, 0xDFDFDFu);
    EXPECT_EQ(ColorTable()[1].ColorRgb, 0xFFFF00u);
}

// Cases are written as codes rather than table indices, and the name becomes the test name through
// CaseName.
struct MixCase {
    const char* name;
    const char* before;
    int player;  // the player's number: 1 Cyan, 2 Magenta, 3 Yellow
    const char* after;
};

class ColCalcCases : public testing::TestWithParam<MixCase> {};

TEST_P(ColCalcCases, Mixes) {
    const MixCase& c = GetParam();
    // An empty code stands for the empty cell, index 0.
    const int before = std::string(c.before).empty() ? 0 : Find(c.before);
    EXPECT_EQ(ColCalc(before, PlayerIndex(c.player)), Find(c.after));
}

// Each row gives a starting code, the player who answers and the code expected after the mix. For
// example, Yellow on "CM" gives "K", and Cyan on "KC" gives back pure "C".
INSTANTIATE_TEST_SUITE_P(Table, ColCalcCases,
                         testing::Values(MixCase{"EmptyTakesPlayer", "", 2, "M"},
                                         MixCase{"MagentaOnCyanIsBlue", "C", 2, "CM"},
                                         MixCase{"CyanOnBlueIsCobalt", "CM", 1, "CCM"},
                                         MixCase{"MagentaOnBlueIsEdoPurple", "CM", 2, "MMC"},
                                         MixCase{"YellowOnBlueIsBlack", "CM", 3, "K"},
                                         MixCase{"CyanOnBlackIsIron", "K", 1, "KC"},
                                         MixCase{"CyanOnIronIsCyan", "KC", 1, "C"},
                                         MixCase{"MagentaOnIronIsBlack", "KC", 2, "K"},
                                         MixCase{"CyanOnCeruleanIsCyan", "CCCM", 1, "C"},
                                         MixCase{"MagentaOnCeruleanIsBlue", "CCCM", 2, "CM"},
                                         MixCase{"YellowOnCeruleanIsSapphire", "CCCM", 3, "CCMY"},
                                         MixCase{"OwnColourStays", "Y", 3, "Y"},
                                         MixCase{"MinorityRejoinsEvenMix", "MMC", 1, "CM"},
                                         MixCase{"DoubledThreeColourToPure", "YYCM", 3, "Y"},
                                         MixCase{"OtherThreeColourToBlack", "YYCM", 1, "K"}),
                         test::CaseName());

// Exchanging two players' letters everywhere maps the mixing table onto itself.
TEST(ColCalc, TreatsThePlayersAlike) {
    using Swap = std::array<int, kPlayerCount>;
    // The three transpositions of the players: {1, 0, 2} exchanges players 0 and 1, and so on.
    const std::array<Swap, 3> swaps{{{1, 0, 2}, {2, 1, 0}, {0, 2, 1}}};
    for (const auto& swap : swaps) {
        // Maps a colour to the one whose weights are this colour's weights moved between the
        // swapped players. Indices 0 and 13 stay put, and 14 to 16 move as one per player. These
        // are handled by index because their weights cannot tell them apart, and the search skips
        // them for the same reason.
        auto permuted = [&](int color) {
            if (color == 0 || color == 13) return color;
            if (color >= 14 && color <= 16) return 14 + swap[color - 14];
            Swap weights{};
            // Player k's share goes to player swap[k]. With {1, 0, 2}, "CCM" weights {8, 4, 0}
            // become {4, 8, 0}, the weights of "MMC".
            for (int k = 0; k < kPlayerCount; ++k) weights[swap[k]] = ColorTable()[color].Weight[k];
            for (int i = 1; i <= kLastColor; ++i) {
                if (ColorTable()[i].Weight == weights && (i < 13 || i > 16)) return i;
            }
            return -1;
        };
        for (int b = 0; b <= kLastColor; ++b) {
            for (int p = 0; p < kPlayerCount; ++p) {
                // Mixing and then swapping must equal swapping the colour and the player and then
                // mixing. b starts at 0, so mixes onto the empty cell are covered too.
                EXPECT_EQ(ColCalc(permuted(b), swap[p]), permuted(ColCalc(b, p)))
                    << "colour " << b << " player " << p;
            }
        }
    }
}

// Colour 26 and player indices -1 and kPlayerCount are returned unchanged. The last line is an
// in-range mix, where the result differs from the input.
TEST(ColCalc, LeavesValuesOutsideTheTableUnchanged) {
    EXPECT_EQ(ColCalc(26, 0), 26);
    EXPECT_EQ(ColCalc(5, -1), 5);
    EXPECT_EQ(ColCalc(5, kPlayerCount), 5);
    EXPECT_EQ(ColCalc(0, 1), 2);
}

}  // namespace
}  // namespace velmoc
