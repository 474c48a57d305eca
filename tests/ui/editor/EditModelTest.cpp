/*
 * Tests EditModel, the state behind the board editor dialog that needs no window. Load turns a
 * rule string into per-cell colours, panel numbers, a start cell and the timing, limit and penalty
 * values. Palette and cell clicks edit that state, and EdtDirty is set only when something really
 * changes. Settle runs the dialog's OK steps, and Summary and BuildRuleString then read the
 * settled state back. Parameterised suites cover the timing boxes, the limit box and the key
 * filter, with each row named by CaseName, and the free helpers ReadBoxNumber, FilterNumberKey and
 * PaletteTip are checked directly.
 */
#include <gtest/gtest.h>

#include "EditorFixtures.h"
#include "support/CaseNames.h"
#include "ui/editor/EditModel.h"

namespace velmoc {
namespace {

using test::Cell;
using test::kDefaultSummary;
using test::Rules;

using Boxes = std::array<std::string, kMaxAttacks>;

// Fills the first texts.size() boxes in order and leaves the rest as empty strings, so callers
// pass at most kMaxAttacks texts.
Boxes MakeBoxes(const std::vector<std::string>& texts) {
    Boxes boxes;
    for (std::size_t i = 0; i < texts.size(); ++i) boxes[i] = texts[i];
    return boxes;
}

// The steps of OK that need no window, as the dialog runs them.
void Settle(EditModel& m, const Boxes& boxes) {
    // The order matters. The takeable count must exist before the start cell and the timings are
    // judged against it, and RaiseLimit comes last because it adds the settled number of attack
    // chances.
    m.CountTakeable();
    m.DropUnusableStartCell();
    m.SettleTimings(boxes);
    m.RaiseLimit();
}

// The nine timing boxes' texts as the default board shows them when it opens.
Boxes DefaultBoxes() {
    // Only the first box holds "5", which matches EdtAtQ[0] after loading, so settling with these
    // boxes leaves the loaded timings as they are.
    return MakeBoxes({"5"});
}

TEST(EditModel, LoadsTheDefaultBoard) {
    EditModel m;
    // Load returns 1 for this well-formed string.
    EXPECT_EQ(m.Load(DefaultRuleString()), 1);
    EXPECT_EQ(m.EdtCount, 25);
    EXPECT_EQ(m.StartCell, Cell(4, 4));  // panel 13, the centre
    // Panels are numbered in row order, so the 5 by 5 block runs from 1 at (2,2) to 25 at (6,6),
    // and a cell without a panel reads 0.
    EXPECT_EQ(m.EdtNo[Cell(2, 2)], 1);
    EXPECT_EQ(m.EdtNo[Cell(6, 6)], 25);
    EXPECT_EQ(m.EdtNo[Cell(1, 2)], 0);
    EXPECT_EQ(m.EdtColor[Cell(0, 0)], kNoPanel);
    EXPECT_EQ(m.EdtAtQ[0], 5);
    EXPECT_EQ(m.EdtAtQ[1], 0);
    EXPECT_EQ(m.EdtPlayerCount, 3);
    EXPECT_EQ(m.EdtLimQ, 50);
    EXPECT_EQ(m.EdtPty, 2);
    EXPECT_EQ(m.CurColor, kEmptyCell);
    EXPECT_TRUE(m.PaintMode);
    EXPECT_FALSE(m.EdtDirty);
}

// An untouched board must survive Load, Settle and BuildRuleString byte for byte, which pins down
// every field's encoding at once.
TEST(EditModel, UnchangedDefaultBoardWritesTheSameRuleString) {
    EditModel m;
    m.Load(DefaultRuleString());
    Settle(m, DefaultBoxes());
    EXPECT_EQ(m.Summary(), kDefaultSummary);
    EXPECT_EQ(m.BuildRuleString(), DefaultRuleString());
}

TEST(EditModel, ColoursErasedPanelsAndHolesComeFromTheMap) {
    // Row 0: cyan, blue, uncoloured, erased by an attack chance, uncoloured, no panel.
    EditModel m;
    m.Load(Rules({"AD@Z@["}, "02"));
    EXPECT_EQ(m.EdtColor[Cell(0, 0)], 1);
    EXPECT_EQ(m.EdtColor[Cell(0, 1)], 4);
    EXPECT_EQ(m.EdtColor[Cell(0, 3)], kClearedCell);
    // Only the cyan, blue and two uncoloured panels count, so the uncoloured panel at (0,4) is the
    // fourth.
    EXPECT_EQ(m.EdtCount, 4);
    EXPECT_EQ(m.EdtNo[Cell(0, 3)], 0);  // an erased panel is no panel
    EXPECT_EQ(m.EdtNo[Cell(0, 4)], 4);
    EXPECT_EQ(m.StartCell, Cell(0, 1));  // kept although coloured, until OK

    Settle(m, Boxes{});
    // Only the two uncoloured panels can be taken, and the coloured start cell is dropped at OK,
    // which is why the start panel field is written as "00".
    EXPECT_EQ(m.TakeableCount, 2);
    EXPECT_EQ(m.StartCell, kNoCell);
    const std::string rules = m.BuildRuleString();
    EXPECT_EQ(rules.substr(0, 6), "AD@Z@[");  // the erased panel stays a hole
    EXPECT_EQ(rules.substr(kRuleStartPanelPos, 2), "00");
    EXPECT_EQ(ValidateRuleString(rules), RuleStringError::Ok);
}

// Erasing (2,2) removes panel 1, so every later panel moves down one number and (2,3) becomes 1.
TEST(EditModel, PaintingAndErasing) {
    EditModel m;
    m.Load(DefaultRuleString());
    m.ChoosePaletteSquare(kEraseSquare);
    EXPECT_EQ(m.CurColor, kNoPanel);
    EXPECT_FALSE(m.EdtDirty);  // a palette click is no change
    m.ClickCell(Cell(2, 2));
    EXPECT_EQ(m.EdtColor[Cell(2, 2)], kNoPanel);
    EXPECT_EQ(m.EdtCount, 24);
    EXPECT_EQ(m.EdtNo[Cell(2, 3)], 1);
    EXPECT_TRUE(m.EdtDirty);

    m.ChoosePaletteSquare(5);
    m.ClickCell(Cell(0, 0));
    EXPECT_EQ(m.EdtColor[Cell(0, 0)], 5);
    // A panel added at (0,0) comes first in row order, so it takes number 1 and the count returns
    // to 25.
    EXPECT_EQ(m.EdtNo[Cell(0, 0)], 1);
    EXPECT_EQ(m.EdtCount, 25);
}

TEST(EditModel, ChoosingTheStartPanel) {
    EditModel m;
    m.Load(Rules({"@A@"}, "01"));
    EXPECT_EQ(m.StartCell, Cell(0, 0));
    // Entering start choice clears the current start cell and leaves paint mode, so later clicks
    // choose a panel instead of painting.
    m.BeginStartChoice();
    EXPECT_EQ(m.StartCell, kNoCell);
    EXPECT_FALSE(m.PaintMode);
    EXPECT_FALSE(m.EdtDirty);  // the mode button is no change

    m.ClickCell(Cell(0, 1));  // coloured: counts as a change, chooses nothing
    EXPECT_TRUE(m.EdtDirty);
    EXPECT_EQ(m.StartCell, kNoCell);
    EXPECT_EQ(m.EdtColor[Cell(0, 1)], 1);
    m.ClickCell(Cell(0, 5));  // no panel
    EXPECT_EQ(m.StartCell, kNoCell);
    // (0,2) is uncoloured and is the third panel in row order, so it is written as start panel
    // "03" after OK.
    m.ClickCell(Cell(0, 2));
    EXPECT_EQ(m.StartCell, Cell(0, 2));
    EXPECT_EQ(m.EdtColor[Cell(0, 2)], kEmptyCell);  // choosing paints nothing

    m.EndStartChoice();
    EXPECT_TRUE(m.PaintMode);
    EXPECT_EQ(m.StartCell, Cell(0, 2));
    Settle(m, Boxes{});
    EXPECT_EQ(m.BuildRuleString().substr(kRuleStartPanelPos, 2), "03");
}

TEST(EditModel, StartPanelPaintedOverIsDropped) {
    EditModel m;
    m.Load(DefaultRuleString());
    m.ChoosePaletteSquare(2);
    // Painting over the start cell with colour 2 keeps it chosen, and only the OK step notices
    // that it is no longer takeable.
    m.ClickCell(Cell(4, 4));
    EXPECT_EQ(m.StartCell, Cell(4, 4));  // still chosen until OK
    m.CountTakeable();
    // DropUnusableStartCell returns true when it cleared a start cell.
    EXPECT_TRUE(m.DropUnusableStartCell());
    EXPECT_EQ(m.StartCell, kNoCell);
    m.SettleTimings(DefaultBoxes());
    // The summary's start-panel line must then report that no panel is set.
    EXPECT_NE(m.Summary().find("\r最初に取るパネル 指定なし\r"), std::string::npos);
    EXPECT_EQ(m.BuildRuleString().substr(kRuleStartPanelPos, 2), "00");
}

TEST(EditModel, NoUncolouredPanelLeavesNothingToTake) {
    EditModel m;
    m.Load(Rules({"AB[Z"}, "00", "0", "", "020"));
    // CountTakeable returns the number of uncoloured panels, which is 0 here.
    EXPECT_EQ(m.CountTakeable(), 0);
}

using velmoc::test::PrintTo;  // a failing row prints its name

// One row of the timing table: the box texts, the settled EdtAtQ before padding, the expected
// attack count and a line the summary must contain.
struct TimingCase {
    const char* name;
    std::vector<std::string> boxes;
    std::vector<int> expected;  // EdtAtQ after OK
    int attackCount;
    const char* line;  // the summary's timing line, or its "no attack chance" line
};

class Timings : public testing::TestWithParam<TimingCase> {};

TEST_P(Timings, AreClearedAndSortedAtOk) {
    const TimingCase& c = GetParam();
    EditModel m;
    m.Load(DefaultRuleString());  // 25 uncoloured panels
    Settle(m, MakeBoxes(c.boxes));
    std::vector<int> expected = c.expected;
    // Slots that no kept timing fills are expected to hold kClearedTiming.
    expected.resize(kMaxAttacks, kClearedTiming);
    EXPECT_EQ(std::vector<int>(m.EdtAtQ.begin(), m.EdtAtQ.end()), expected);
    EXPECT_EQ(m.EdtAttackCount, c.attackCount);
    EXPECT_NE(m.Summary().find(std::string("\r") + c.line + "\r"), std::string::npos)
        << m.Summary();

    const std::string rules = m.BuildRuleString();
    EXPECT_EQ(rules[kRuleAttackCountPos], static_cast<char>('0' + c.attackCount));
    for (int j = 0; j < kMaxAttacks; ++j) {
        // Cleared slots are written as timing 0, because std::max clamps kClearedTiming to 0
        // before encoding.
        const int timing = std::max(expected[static_cast<std::size_t>(j)], 0);
        // Each timing is stored as one character, its value plus kTimingCharOffset.
        EXPECT_EQ(rules[kRuleTimingPos + j], static_cast<char>(timing + kTimingCharOffset));
    }
}

// With 25 takeable panels a timing must be below 25, so 24 stays while 25 and 99 go. 0 in any
// spelling is cleared. Equal values both stay, and kept timings are sorted from highest to lowest.
// The EqualTimings row checks the attack-count line instead of the timing line.
INSTANTIATE_TEST_SUITE_P(
    EditModel, Timings,
    testing::Values(
        TimingCase{"SortedDescending",
                   {"5", "10", "3"},
                   {10, 5, 3},
                   3,
                   "(残りパネル枚数 10, 5, 3 枚時点)"},
        TimingCase{"AllEmpty", {}, {}, 0, "アタックチャンス なし"},
        TimingCase{
            "TwentyFiveAndMoreCleared", {"25", "24", "99"}, {24}, 1, "(残りパネル枚数 24 枚時点)"},
        TimingCase{"ZeroAndDoubleZeroCleared",
                   {"0", "00", "000", "7"},
                   {7},
                   1,
                   "(残りパネル枚数 7 枚時点)"},
        TimingCase{
            "LeadingZerosDropped", {"", "05", "", "1"}, {5, 1}, 2, "(残りパネル枚数 5, 1 枚時点)"},
        TimingCase{"EqualTimingsBothStay", {"4", "9", "4"}, {9, 4, 4}, 3, "アタックチャンス 3 回"},
        TimingCase{"AllNineBoxes",
                   {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
                   {9, 8, 7, 6, 5, 4, 3, 2, 1},
                   9,
                   "(残りパネル枚数 9, 8, 7, 6, 5, 4, 3, 2, 1 枚時点)"},
        TimingCase{"PastedTextReadUpToTheFirstNonDigit",
                   {"12ab", "x3"},
                   {12},
                   1,
                   "(残りパネル枚数 12 枚時点)"},
        TimingCase{"HugeNumberCleared", {"999999999999999999"}, {}, 0, "アタックチャンス なし"}),
    velmoc::test::CaseName());

TEST(EditModel, TimingsAreBoundByTheTakeablePanelsNotAllPanels) {
    // Four panels, two of them coloured: only a timing of 1 is left.
    EditModel m;
    m.Load(Rules({"@A@B"}));
    // With two takeable panels only timings below 2 survive, so 3 and 2 are cleared and 1 is kept.
    Settle(m, MakeBoxes({"3", "1", "2"}));
    EXPECT_EQ(m.TakeableCount, 2);
    EXPECT_EQ(m.EdtAttackCount, 1);
    EXPECT_EQ(m.EdtAtQ[0], 1);
}

// One row of the limit table: the typed text, whether TakeOverLimit reports a change, and the
// resulting EdtLimQ.
struct LimitCase {
    const char* name;
    const char* typed;
    bool changed;
    int limit;
};

class LimitBox : public testing::TestWithParam<LimitCase> {};

TEST_P(LimitBox, IsCorrectedWhenItLosesTheFocus) {
    const LimitCase& c = GetParam();
    EditModel m;
    m.Load(DefaultRuleString());  // 25 panels, limit 50
    // The range is 35 to 499, where 35 is the 25 panels plus 10. "050" reads as 50, the loaded
    // limit, so it is no change, while "" reads as 0 and is raised to 35.
    EXPECT_EQ(m.TakeOverLimit(c.typed), c.changed);
    EXPECT_EQ(m.EdtDirty, c.changed);
    EXPECT_EQ(m.EdtLimQ, c.limit);
}

INSTANTIATE_TEST_SUITE_P(EditModel, LimitBox,
                         testing::Values(LimitCase{"BelowPanelsPlusTenRaised", "20", true, 35},
                                         LimitCase{"AboveMaximumLowered", "600", true, 499},
                                         LimitCase{"ManyDigitsLowered", "99999999999999", true,
                                                   499},
                                         LimitCase{"EmptyRaised", "", true, 35},
                                         LimitCase{"InRangeTaken", "120", true, 120},
                                         LimitCase{"LowestAllowed", "35", true, 35},
                                         LimitCase{"SameNumberNoChange", "050", false, 50}),
                         velmoc::test::CaseName());

TEST(EditModel, LimitIsRaisedToTakeablePanelsAndAttackChancesAtOk) {
    EditModel m;
    m.Load(Rules({"@@@@@", "@@@@@", "@@@@@", "@@@@@", "@@@@@"}, "00", "1", "%", "010"));
    Settle(m, MakeBoxes({"5", "3"}));
    // At OK the floor is takeable panels plus attack chances, 25 + 2 = 27, not the panels-plus-10
    // floor that the box itself applies.
    EXPECT_EQ(m.EdtLimQ, 27);  // 25 panels + 2 attack chances, without a message
    EXPECT_EQ(m.BuildRuleString().substr(kRuleLimitPos, 3), "027");
}

TEST(EditModel, TimingTakeOverMarksOnlyRealChanges) {
    EditModel m;
    m.Load(DefaultRuleString());
    // TakeOverTiming compares numbers rather than text, so "5", "" and "0" all match the values
    // already loaded.
    m.TakeOverTiming(0, "5");
    m.TakeOverTiming(1, "");
    EXPECT_FALSE(m.EdtDirty);
    m.TakeOverTiming(1, "0");  // reads as 0, the box's value
    EXPECT_FALSE(m.EdtDirty);
    m.TakeOverTiming(0, "6");
    EXPECT_TRUE(m.EdtDirty);

    // After an OK that the operator cancelled, an emptied box is unchanged.
    m.Load(DefaultRuleString());
    // "30" is at least 25, so OK clears it, and TimingText(1) then returns the box's current text.
    Settle(m, MakeBoxes({"5", "30"}));
    m.TakeOverTiming(1, m.TimingText(1));
    EXPECT_FALSE(m.EdtDirty);
}

TEST(EditModel, PenaltyTakeOver) {
    EditModel m;
    m.Load(DefaultRuleString());
    // The loaded penalty is 2, so taking over 2 again is no change.
    m.TakeOverPenalty(2);
    EXPECT_FALSE(m.EdtDirty);
    m.TakeOverPenalty(0);
    EXPECT_TRUE(m.EdtDirty);
    EXPECT_EQ(m.EdtPty, 0);
}

TEST(EditModel, DrawnBoardRoundTrips) {
    EditModel m;
    m.Load(DefaultRuleString());
    m.ChoosePaletteSquare(kEraseSquare);
    m.ClickCell(Cell(2, 2));
    m.ChoosePaletteSquare(0);
    m.ClickCell(Cell(0, 8));
    m.ChoosePaletteSquare(13);
    m.ClickCell(Cell(4, 5));
    m.TakeOverLimit("77");
    m.TakeOverPenalty(9);
    Settle(m, MakeBoxes({"", "20", "4"}));
    const std::string rules = m.BuildRuleString();
    // The built string must keep the fixed length and pass validation before it is decoded field
    // by field.
    ASSERT_EQ(rules.size(), static_cast<std::size_t>(kRuleStringLength));
    EXPECT_EQ(ValidateRuleString(rules), RuleStringError::Ok);

    const RuleFields f = DecodeRuleString(rules);
    EXPECT_EQ(f.Map[Cell(2, 2)], kNoPanel);
    EXPECT_EQ(f.Map[Cell(0, 8)], kEmptyCell);
    EXPECT_EQ(f.Map[Cell(4, 5)], 13);
    EXPECT_EQ(f.StartPanel, 13);  // one panel erased before the centre, one added
    EXPECT_EQ(f.AttackCount, 2);
    EXPECT_EQ(f.AtQ[0], 20);
    EXPECT_EQ(f.AtQ[1], 4);
    EXPECT_EQ(f.AtQ[2], 0);
    // The player digit is never edited here, so the loaded 3 must come through unchanged.
    EXPECT_EQ(f.PlayerDigit, 3);
    EXPECT_EQ(f.LimQ, 77);
    EXPECT_EQ(f.Pty, 9);

    // Loading the built string again must give back the same colours and start cell.
    EditModel again;
    again.Load(rules);
    EXPECT_EQ(again.EdtColor, m.EdtColor);
    EXPECT_EQ(again.StartCell, m.StartCell);
}

struct KeyCase {
    const char* name;
    char32_t ch;
    BoxKey expected;
};

class NumberKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(NumberKeys, Filter) {
    // ASCII digits and the editing keys pass, Enter moves to the next field, and everything else
    // is dropped, full-width digits included.
    EXPECT_EQ(FilterNumberKey(GetParam().ch), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(EditModel, NumberKeys,
                         testing::Values(KeyCase{"Zero", U'0', BoxKey::Pass},
                                         KeyCase{"Nine", U'9', BoxKey::Pass},
                                         KeyCase{"Backspace", U'\b', BoxKey::Pass},
                                         KeyCase{"CtrlV", U'\x16', BoxKey::Pass},
                                         KeyCase{"Delete", U'\x7f', BoxKey::Pass},
                                         KeyCase{"Enter", U'\r', BoxKey::NextField},
                                         KeyCase{"Letter", U'a', BoxKey::Drop},
                                         KeyCase{"Minus", U'-', BoxKey::Drop},
                                         KeyCase{"Space", U' ', BoxKey::Drop},
                                         KeyCase{"FullWidthDigit", U'５', BoxKey::Drop},
                                         KeyCase{"Kana", U'あ', BoxKey::Drop}),
                         velmoc::test::CaseName());

// ReadBoxNumber reads leading ASCII digits and stops at the first other character. Text that
// starts with a non-digit reads 0, and long runs are capped at kBoxNumberCap.
TEST(EditModel, BoxNumbers) {
    EXPECT_EQ(ReadBoxNumber(""), 0);
    EXPECT_EQ(ReadBoxNumber("007"), 7);
    EXPECT_EQ(ReadBoxNumber("12x5"), 12);
    EXPECT_EQ(ReadBoxNumber("x12"), 0);
    EXPECT_EQ(ReadBoxNumber("123456789012"), kBoxNumberCap);
}

TEST(EditModel, PaletteTips) {
    // Squares 0 and 26 have plain labels. Colour squares show a two-digit index, a name and a
    // parenthesised code, separated by \r.
    EXPECT_EQ(PaletteTip(0), "色なし");
    EXPECT_EQ(PaletteTip(1), "01.シアン\r(C)");
    EXPECT_EQ(PaletteTip(7), "07.コバルト\rブルー\r(CCM)");
    EXPECT_EQ(PaletteTip(13), "13.黒\r(K)");
    EXPECT_EQ(PaletteTip(25), "25.カーキ色\r(YYCM)");
    EXPECT_EQ(PaletteTip(26), "パネル消去");
}

TEST(EditModel, ReloadingStartsAfresh) {
    EditModel m;
    m.Load(DefaultRuleString());
    m.ChoosePaletteSquare(3);
    m.BeginStartChoice();
    m.ClickCell(Cell(3, 3));
    // Load must reset the palette colour, the start choice, paint mode and the dirty flag, and it
    // takes its timings and panels from the new string only.
    m.Load(Rules({"@@"}, "00", "0", "", "012", "0"));
    EXPECT_EQ(m.CurColor, kEmptyCell);
    EXPECT_EQ(m.StartCell, kNoCell);
    EXPECT_TRUE(m.PaintMode);
    EXPECT_FALSE(m.EdtDirty);
    EXPECT_EQ(m.EdtAtQ[1], 0);
    EXPECT_EQ(m.EdtCount, 2);
}

}  // namespace
}  // namespace velmoc
