/*
 * Checks how rule strings are read and validated. The default string must give the standard 5 by 5
 * board with its start panel, attack, limit and penalty. Map letters set starting colours or leave
 * cells without panels. ValidateRuleString is tested by changing one character of the default.
 * Temporary rules must give way to the string on reset, and rebuilding the map must write the
 * current board into the string.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "support/CaseNames.h"

namespace velmoc {
namespace {

using test::PrintTo;
using test::Rules;
using test::TestGame;

TEST(RuleString, DefaultSetsUpTheStandardBoard) {
    TestGame t;
    const GameState& s = t.s();
    // The first 81 characters are the 9 by 9 map, and the numeric fields follow from position 81.
    EXPECT_EQ(s.RuleString.size(), 98u);
    EXPECT_EQ(s.PanelCount, 25);
    EXPECT_EQ(s.StartPanel, 13);
    EXPECT_EQ(s.AttackCount, 1);
    EXPECT_EQ(s.AtQ[0], 5);
    for (int i = 1; i < kMaxAttacks; ++i) EXPECT_EQ(s.AtQ[i], 0);
    EXPECT_EQ(s.LimQ, 50);
    EXPECT_EQ(s.Pty, 2);
    EXPECT_EQ(s.Score[0] + s.Score[1] + s.Score[2], 0);
    // Numbered row by row; 13 is the centre of rows 3..7, columns 3..7.
    EXPECT_EQ(s.PanelNo[3][3], 1);
    EXPECT_EQ(s.PanelNo[5][5], 13);
    EXPECT_EQ(s.PanelNo[7][7], 25);
    // Cells outside the board have no panel number.
    EXPECT_EQ(s.PanelNo[2][5], 0);
    EXPECT_EQ(s.BoardLeftCol, 3);
    EXPECT_EQ(s.BoardTopRow, 3);
    EXPECT_EQ(s.BoardCols, 5);
    EXPECT_EQ(s.BoardRows, 5);
    EXPECT_EQ(s.Board[0][4], kNoPanel);
    EXPECT_EQ(s.Board[10][10], kNoPanel);
}

TEST(RuleString, FieldsAndInitialColours) {
    // "A" starts cyan, "D" blue; "Z" is no panel; "!" is one remaining panel; player digit 4.
    std::string rules = Rules({"AD@Z@@@@@"}, "00", "2", "%!", "123", "0");
    rules[kRulePlayerPos] = '4';
    TestGame t(rules);
    const GameState& s = t.s();
    // Each case checks a field against the values passed to Rules, and the scores against the
    // starting colours.
    EXPECT_EQ(s.StartPanel, 0);
    EXPECT_EQ(s.AttackCount, 2);
    EXPECT_EQ(s.AtQ[0], 5);
    EXPECT_EQ(s.AtQ[1], 1);
    EXPECT_EQ(s.AtQ[2], 0);
    EXPECT_EQ(s.PlayerCount, 3);
    EXPECT_EQ(s.LimQ, 123);
    EXPECT_EQ(s.Pty, 0);
    // "A" gives Cyan a full 12. "D" splits 6 and 6 between Cyan and Magenta.
    EXPECT_EQ(s.Score[0], 12 + 6);
    EXPECT_EQ(s.Score[1], 6);
    EXPECT_EQ(s.Score[2], 0);
    // Nine map letters, less the "Z" at column 4. That cell holds kClearedCell with no number, so
    // the panel at column 5 is number 4.
    EXPECT_EQ(s.PanelCount, 8);
    EXPECT_EQ(s.TakenCount, 2);
    EXPECT_EQ(s.Board[1][4], kClearedCell);
    EXPECT_EQ(s.PanelNo[1][4], 0);
    EXPECT_EQ(s.PanelNo[1][5], 4);
}

struct ValidationCase {
    const char* name;
    int position;  // 0-based, -1 to change the length
    char character;
    RuleStringError expected;
};

class RuleValidation : public testing::TestWithParam<ValidationCase> {};

TEST_P(RuleValidation, ChecksOutsideStrings) {
    const ValidationCase& c = GetParam();
    std::string rules = DefaultRuleString();
    // A negative position appends a character instead, to change the length.
    if (c.position < 0) {
        rules.push_back(c.character);
    } else {
        rules[c.position] = c.character;
    }
    EXPECT_EQ(ValidateRuleString(rules), c.expected);
}

// Map characters run from "@" to "[": "?" below and "\\" above are rejected, while "[" at position
// 0 is accepted. A blank start-panel digit is allowed, but a 9 in the first start-panel digit
// names a panel beyond the 25 on the board.
INSTANTIATE_TEST_SUITE_P(
    Table, RuleValidation,
    testing::Values(
        ValidationCase{"DefaultIsValid", 0, '[', RuleStringError::Ok},
        ValidationCase{"TooLong", -1, ' ', RuleStringError::WrongLength},
        ValidationCase{"MapBelowAt", 20, '?', RuleStringError::BadMapCharacter},
        ValidationCase{"MapAboveBracket", 20, '\\', RuleStringError::BadMapCharacter},
        ValidationCase{"LetterInStartPanel", 81, 'x', RuleStringError::BadNumberField},
        ValidationCase{"BlankStartPanelDigit", 81, ' ', RuleStringError::Ok},
        ValidationCase{"LetterInLimit", 95, 'a', RuleStringError::BadNumberField},
        ValidationCase{"SignInPenalty", 97, '-', RuleStringError::BadNumberField},
        ValidationCase{"LetterInAttackCount", 83, 'A', RuleStringError::BadNumberField},
        ValidationCase{"ControlCharInTiming", 86, '\t', RuleStringError::BadTimingCharacter},
        ValidationCase{"HighByteInTiming", 86, '\xA0', RuleStringError::BadTimingCharacter},
        ValidationCase{"StartBeyondPanels", 81, '9', RuleStringError::StartPanelOutOfRange}),
    test::CaseName());

TEST(RuleString, NeedsAPanel) {
    // Panels that all hold a colour: the map of a full board after a cancelled board editor.
    EXPECT_EQ(ValidateRuleString(Rules({"ABC"})), RuleStringError::Ok);
    EXPECT_EQ(ValidateRuleString(Rules({"ABC@"})), RuleStringError::Ok);
    EXPECT_EQ(ValidateRuleString(Rules({})), RuleStringError::NoPanel);
    EXPECT_EQ(ValidateRuleString(Rules({"Z[Z"})), RuleStringError::NoPanel);
    EXPECT_EQ(ValidateRuleString(""), RuleStringError::WrongLength);
}

TEST(RuleString, ResetBringsBackTheRulesAfterATemporaryChange) {
    TestGame t;
    // The temporary limit and penalty last until reset, which restores 50 and 2 from the rule
    // string.
    t.game.SetTemporaryRules(30, 0);
    t.game.ResetGame();
    EXPECT_EQ(t.s().LimQ, 50);
    EXPECT_EQ(t.s().Pty, 2);
}

TEST(RuleString, EditorRebuildKeepsTheBoardForTheNextReset) {
    TestGame t;
    t.Take(1, 13);
    t.game.RebuildRuleStringMap();
    // Panel 13 at row 5 column 5 is map index (5-1)*9 + 5-1 = 40, now "A". The fields after the
    // map are unchanged.
    EXPECT_EQ(t.s().RuleString[(5 - 1) * 9 + 5 - 1], 'A');
    EXPECT_EQ(t.s().RuleString.substr(81), DefaultRuleString().substr(81));
    t.game.ResetGame();
    // After the reset the taken panel counts as a starting colour, and the history restarts at
    // index 1.
    EXPECT_EQ(t.CellAt(5, 5), 1);
    EXPECT_EQ(t.s().Score[0], 12);
    EXPECT_EQ(t.s().TakenCount, 1);
    EXPECT_EQ(t.s().SnapshotIndex, 1);
}

}  // namespace
}  // namespace velmoc
