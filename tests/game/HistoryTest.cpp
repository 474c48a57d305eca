/*
 * Exercises undo and redo through a TestGame and its recording view. The cases cover button
 * states, the snapshot index and redo count across undo, redo and new actions, and the slot layout
 * of one snapshot row. They also cover a saved through streak, a panel cleared by an animation, a
 * board that undo reopens, and the attack-chance announcement after undo. A final case counts the
 * view's change notices per action.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace velmoc {
namespace {

using test::Rules;
using test::TestGame;

TEST(History, UndoAndRedoButtons) {
    TestGame t;
    // A fresh game has no earlier row to return to.
    EXPECT_FALSE(t.view.buttons.Undo);
    EXPECT_FALSE(t.view.buttons.Fwd);
    t.game.Through();
    EXPECT_TRUE(t.view.buttons.Undo);
    EXPECT_FALSE(t.view.buttons.Fwd);
    t.game.SelectPlayer(0);
    EXPECT_FALSE(t.view.buttons.Undo);  // not while a question is in progress
}

// The snapshot index starts at 1. Three takes reach 4, two undos return to 2, and redo reaches 3
// with one row left to redo.
TEST(History, LinearHistory) {
    TestGame t;
    t.Take(1, 13);
    t.Take(2, 12);
    t.Take(3, 14);
    t.game.Undo();
    t.game.Undo();
    t.game.Redo();
    EXPECT_EQ(t.s().SnapshotIndex, 3);
    EXPECT_EQ(t.s().RedoCount, 1);
    // Player 2 took panel 12, which sits at row 5 column 4. Panel 14, at column 6, is still
    // undone.
    EXPECT_EQ(t.CellAt(5, 4), 2);
    EXPECT_EQ(t.CellAt(5, 6), 0);
    t.game.Through();
    // A new action at index 3 writes row 4 over the redo row and drops the redo count.
    EXPECT_EQ(t.s().SnapshotIndex, 4);
    EXPECT_EQ(t.s().RedoCount, 0);
    EXPECT_EQ(t.CellAt(5, 6), 0);  // the former row 4 is gone
    EXPECT_FALSE(t.view.buttons.Fwd);
}

TEST(History, RowLayoutOfTheStandardBoard) {
    TestGame t;
    t.Take(2, 13);
    t.game.SelectPlayer(0);
    t.game.WrongAnswer();
    // The take recorded row 2 and the wrong answer recorded row 3.
    const SnapshotRow& row = t.s().SnapshotTable[3];
    // Slot 0 the attack index, 1..25 the panels, 26 the attack state, then four per player.
    EXPECT_EQ(row[0], 1);
    EXPECT_EQ(row[13], 2);
    EXPECT_EQ(row[26], 0);
    // Cyan answered wrongly and sits out two questions; Magenta holds panel 13 for 12 points and
    // one correct answer.
    const std::array<int, 13> players{12 * 0, 2, 0, 1,      // Cyan: score, rest, correct, wrong
                                      12,     0, 1, 0,      // Magenta
                                      0,      0, 0, 0, 1};  // Yellow, then FirstPanelTaken
    for (int i = 0; i < 13; ++i) EXPECT_EQ(row[27 + i], players[i]) << "slot " << 27 + i;
    // Slots after the thirteen player values stay zero on this board.
    for (int slot = 40; slot < kSnapshotSlots; ++slot) EXPECT_EQ(row[slot], 0);
    // Row 0 is never written; the history starts at index 1.
    EXPECT_EQ(t.s().SnapshotTable[0], SnapshotRow{});
}

// After two throughs, undo and redo, the test expects a streak of 1 and the one-through status,
// not the two-through one.
TEST(History, UndoAndThroughStreak) {
    TestGame t;
    t.game.Through();
    t.game.Through();
    t.game.Undo();
    EXPECT_EQ(t.view.status, "スルーです。　色を指定して下さい。");
    t.game.Redo();
    EXPECT_EQ(t.s().ThruStreak, 1);
    EXPECT_EQ(t.view.status, "スルーです。　色を指定して下さい。");
}

// Panel 1 starts coloured and is cleared by clicking it after the animation; a later take is then
// undone.
TEST(History, AClearedPanelComesBackUncoloured) {
    PlayOptions o;
    o.PanelJudge = false;
    o.Speed = 3;
    TestGame t(Rules({"A@@@"}, "00", "1", "\""), o);
    t.Take(2, 2);
    t.Take(2, 3);
    t.game.ClickPanel(0);
    t.FinishAnimation();
    t.Take(3, 4);
    t.game.Undo();
    // The log is emptied so that only the panels painted by the second undo and the redo are
    // compared.
    t.view.log.clear();
    t.game.Undo();
    t.game.Redo();
    EXPECT_EQ(t.CellAt(1, 1), kClearedCell);
    EXPECT_EQ(t.s().TakenCount, 2);
    // Panel 1 is painted twice, ending as a cleared cell, and only the two other panels count as
    // taken.
    EXPECT_EQ(t.view.With("look 1"), (std::vector<std::string>{"look 1 1", "look 1 26"}));
}

// Taking the single open panel fills the board and turns Through off. Undo turns it on again and
// lets a player answer.
TEST(History, UndoOfAFullBoardReopensPlay) {
    TestGame t(Rules({"A@"}));
    t.Take(1, 2);
    EXPECT_FALSE(t.view.buttons.Thru);
    t.game.Undo();
    EXPECT_TRUE(t.view.buttons.Thru);
    t.game.SelectPlayer(1);
    EXPECT_EQ(t.s().AnswerPlayer, 1);
}

// Four open panels: taking one leaves three, which the test expects to put the first attack one
// ahead.
TEST(History, UndoAcrossTheAttackChanceAnnouncesItAgain) {
    PlayOptions o;
    o.PanelJudge = false;
    TestGame t(Rules({"@@@@"}, "00", "1", "\""), o);
    t.Take(1, 1);  // leaves 3: one ahead
    EXPECT_EQ(t.s().AttackState[0], AttackStage::OneAhead);
    t.game.Undo();
    EXPECT_EQ(t.s().AttackState[0], AttackStage::NotReached);
    t.view.log.clear();
    t.Take(1, 2);
    // Reaching the same stage again after undo plays the announcement sound once more.
    EXPECT_EQ(t.view.With("sound Acpre").size(), 1u);
}

}  // namespace
}  // namespace velmoc

namespace velmoc {
namespace {

TEST(History, ARestoredThroughStreakShowsInTheStatus) {
    test::TestGame t;
    t.game.Through();
    t.game.Through();
    // The save is loaded into a second game. The loaded status lacks the streak, which only
    // appears after SetThruStreak; the next Through then continues from 2 to 3.
    const SavedGame saved = t.game.Save();
    test::TestGame restored;
    ASSERT_EQ(restored.game.Load(saved), SavedGameError::Ok);
    EXPECT_EQ(restored.view.status, "色を指定して下さい。");
    restored.game.SetThruStreak(2);
    EXPECT_EQ(restored.view.status, "2問続けてスルーです。　色を指定して下さい。");
    restored.game.Through();
    EXPECT_EQ(restored.s().ThruStreak, 3);
}

}  // namespace
}  // namespace velmoc

namespace velmoc {
namespace {

// Every change the operator makes is announced once it is complete, so it can be kept safe;
// a selection, a cancel or a refused panel changes nothing worth keeping.
TEST(History, TheViewHearsOfEveryChange) {
    test::TestGame t;
    // Counts GameChanged calls made during one action.
    auto changesOf = [&](auto&& action) {
        const int before = t.view.changes;
        action();
        return t.view.changes - before;
    };
    EXPECT_EQ(changesOf([&] { t.game.SelectPlayer(0); }), 0);
    // Player 0 is selected but panel 0 is refused, so nothing changes.
    EXPECT_EQ(changesOf([&] { t.game.TakePanel(0, 0); }), 0);
    EXPECT_EQ(changesOf([&] { t.game.CancelAnswer(); }), 0);
    EXPECT_EQ(changesOf([&] { t.Take(1, 13); }), 1);
    EXPECT_EQ(changesOf([&] { t.game.Through(); }), 1);
    EXPECT_EQ(changesOf([&] { t.game.Undo(); }), 1);
    EXPECT_EQ(changesOf([&] { t.game.Redo(); }), 1);
    EXPECT_EQ(changesOf([&] { t.game.SetTemporaryRules(30, 1); }), 1);
    EXPECT_EQ(changesOf([&] { t.game.SetPlayerName(1, "花子"); }), 1);
    EXPECT_EQ(changesOf([&] { t.game.SetOptions(PlayOptions{}); }), 1);
    EXPECT_EQ(changesOf([&] { t.game.ResetGame(); }), 1);
    const SavedGame saved = t.game.Save();
    // Loading a save counts as one change, like every other completed action.
    EXPECT_EQ(changesOf([&] { t.game.Load(saved); }), 1);
}

}  // namespace
}  // namespace velmoc
