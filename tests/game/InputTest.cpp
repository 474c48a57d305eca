/*
 * Drives Game through its keyboard entry points and checks what the keys select and enter. Letters
 * and digits select a player and build a two-digit call number, and Enter takes the panel or
 * toggles the candidates. Command keys return false and change nothing while their buttons are
 * off. Results are read from the game state and from what the recording view was shown.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "support/CaseNames.h"

namespace velmoc {
namespace {

using test::PrintTo;
using test::Rules;
using test::TestGame;

// Feeds the keys one by one, ignoring whether each was accepted.
void Keys(Game& g, std::u32string_view keys) {
    for (char32_t k : keys) g.KeyCharacter(k);
}

// One key sequence with the selected player and call number it should leave.
struct KeyCase {
    const char* name;
    std::u32string_view keys;
    int answerPlayer;    // the number of the player the keys selected, 0 for none
    const char* callNo;  // nullptr when the entry is hidden
};

class KeyMap : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyMap, OnTheStandardBoard) {
    const KeyCase& c = GetParam();
    TestGame t;
    Keys(t.game, c.keys);
    // PlayerNumber turns the answering player's index into the 1-based number of the case.
    EXPECT_EQ(PlayerNumber(t.s().AnswerPlayer), c.answerPlayer);
    EXPECT_EQ(t.view.callNoActive, c.callNo != nullptr);
    if (c.callNo) {
        EXPECT_EQ(t.view.callNo, c.callNo);
    }
}

// On the 25-panel board, a number above 25 keeps only its last digit. In "237", 2 selects player
// 2, 3 shows "03", and 7 would give 37, so it shows "07". A 4 with nobody selected starts a number
// instead of selecting a player. Escape, slash and x cancel the selection and hide the entry.
INSTANTIATE_TEST_SUITE_P(Table, KeyMap,
                         testing::Values(KeyCase{"LowerR", U"r", 1, nullptr},
                                         KeyCase{"UpperG", U"G", 2, nullptr},
                                         KeyCase{"W", U"w", 3, nullptr},
                                         KeyCase{"BIsNoPlayer", U"b", 0, nullptr},
                                         KeyCase{"DigitSelects", U"1", 1, nullptr},
                                         KeyCase{"DigitsAfterSelection", U"214", 2, "14"},
                                         KeyCase{"FourIsANumber", U"4", 0, "04"},
                                         KeyCase{"TooLargeKeepsLastDigit", U"237", 2, "07"},
                                         KeyCase{"ThreeDigits", U"3259", 3, "09"},
                                         KeyCase{"EscapeCancels", U"2\x1b", 0, nullptr},
                                         KeyCase{"SlashCancels", U"2/", 0, nullptr},
                                         KeyCase{"CancelHidesTheEntry", U"212x", 0, nullptr}),
                         test::CaseName());

TEST(Input, CorrectAnswerByKeys) {
    TestGame t;
    // Player 1 enters 13 and Enter takes panel 13, which is row 5 column 5. The entry is hidden
    // and one row is recorded.
    Keys(t.game, U"113\r");
    EXPECT_EQ(t.CellAt(5, 5), 1);
    EXPECT_FALSE(t.view.callNoActive);
    EXPECT_EQ(t.s().SnapshotIndex, 2);
    // The wrong answer, through, undo and redo each move the snapshot index: 3, 4, back to 3, then
    // 4.
    Keys(t.game, U"2*");
    EXPECT_EQ(t.s().WrongCount[1], 1);
    Keys(t.game, U"-");
    EXPECT_EQ(t.s().ThruStreak, 1);
    Keys(t.game, U"u");
    EXPECT_EQ(t.s().SnapshotIndex, 3);
    Keys(t.game, U"f");
    EXPECT_EQ(t.s().SnapshotIndex, 4);
}

TEST(Input, CommandKeysNeedTheirButtons) {
    TestGame t;
    EXPECT_FALSE(t.game.KeyCharacter(U'*'));  // no player selected
    EXPECT_FALSE(t.game.KeyCharacter(U'\x1b'));
    EXPECT_FALSE(t.game.KeyCharacter(U'U'));
    EXPECT_FALSE(t.game.KeyPageUp());
    EXPECT_FALSE(t.game.KeyPageDown());
    t.game.KeyCharacter(U'1');
    EXPECT_FALSE(t.game.KeyCharacter(U'-'));  // through is off while a player answers
    EXPECT_FALSE(t.game.KeyCharacter(U'j'));
    // None of the refused keys recorded a row.
    EXPECT_EQ(t.s().SnapshotIndex, 1);
    EXPECT_FALSE(t.game.KeyCharacter(U'q'));
}

TEST(Input, EnterWithoutANumberTogglesTheCandidates) {
    TestGame t;
    Keys(t.game, U"\r");
    EXPECT_FALSE(t.s().ShowCandidates);  // nobody answering
    Keys(t.game, U"1\r");
    EXPECT_TRUE(t.s().ShowCandidates);
    // "00" counts as no number, so Enter toggles the candidates off again.
    Keys(t.game, U"00\r");
    EXPECT_FALSE(t.s().ShowCandidates);
    t.game.ToggleCandidates(1);  // not the answering player
    EXPECT_FALSE(t.s().ShowCandidates);
}

TEST(Input, EnterWithANumberNeedsAnAnsweringPlayer) {
    TestGame t;
    // With nobody answering, Enter takes nothing and the typed number stays shown.
    Keys(t.game, U"09\r");
    EXPECT_EQ(t.s().TakenCount, 0);
    EXPECT_EQ(t.view.callNo, "09");
    Keys(t.game, U"113\r");
    EXPECT_EQ(t.CellAt(5, 5), 1);
}

TEST(Input, RefusedPanelKeepsTheNumber) {
    TestGame t;
    // Panel 1 is refused on the standard board, and the number stays shown and active for a
    // correction.
    Keys(t.game, U"101\r");
    EXPECT_EQ(t.s().TakenCount, 0);
    EXPECT_EQ(t.view.callNo, "01");
    EXPECT_TRUE(t.view.callNoActive);
}

TEST(Input, FunctionKeys) {
    TestGame t;
    // F4 is not bound; F3 selects the player at index 2.
    EXPECT_FALSE(t.game.KeyFunction(4));
    EXPECT_TRUE(t.game.KeyFunction(3));
    EXPECT_EQ(t.s().AnswerPlayer, 2);
}

// On a 7-panel board each digit keeps the shown number at 7 or below. A 9 cannot fit even alone
// and leaves "00", while 7 fits and shows "07".
TEST(Input, NumberNeverAbovePanelCountOnSmallBoards) {
    TestGame t(Rules({"@@@@@@@"}));
    for (char32_t d : std::u32string_view(U"0123456789")) {
        t.game.KeyCharacter(d);
        EXPECT_LE(std::stoi(t.view.callNo), 7);
    }
    Keys(t.game, U"9");
    EXPECT_EQ(t.view.callNo, "00");
    Keys(t.game, U"7");
    EXPECT_EQ(t.view.callNo, "07");
}

}  // namespace
}  // namespace velmoc
