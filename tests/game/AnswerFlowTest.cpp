/*
 * Drives a TestGame through the answering cycle of selecting, cancelling, wrong answers, throughs,
 * undo and reset, and checks the status line, the six button states, the sounds and boxes in the
 * view's log and the fields of the game state after each step. Each test builds its own TestGame,
 * so no state carries from one test to the next. Where only one step's cues matter, the log is
 * cleared just before that step. Between and kSelected give the two layouts that recur: the layout
 * between questions and the layout while a player is answering.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace velmoc {
namespace {

using test::Rules;
using test::TestGame;

// Layout between questions: the first two buttons are always on and the last two always off, the
// third follows undo and the fourth follows fwd, so Between(false) is the start of a game and
// Between(true, true) is a game that has been stepped back.
ButtonStates Between(bool undo, bool fwd = false) {
    return {true, true, undo, fwd, false, false};
}
// Layout while a player is selected: only the last two buttons are on.
const ButtonStates kSelected{false, false, false, false, true, true};

TEST(AnswerFlow, StartOfAGame) {
    TestGame t;
    EXPECT_EQ(t.view.status, "色を指定して下さい。");
    // SnapshotIndex names the next question, so it is 1 before any play; after nine questions it
    // is 10, as the penalty test asserts.
    EXPECT_EQ(t.s().SnapshotIndex, 1);
    EXPECT_EQ(t.view.buttons, Between(false));
    EXPECT_FALSE(t.s().PlayerLock);
    EXPECT_TRUE(t.s().PanelLock);
    EXPECT_EQ(t.view.With("sound"), std::vector<std::string>{"sound Velmostart.wav async"});
}

TEST(AnswerFlow, SelectionAndCancel) {
    TestGame t;
    t.view.log.clear();
    t.game.SelectPlayer(1);
    EXPECT_EQ(t.view.status, "マゼンタ　何番のパネルを取りますか？");
    EXPECT_EQ(t.view.buttons, kSelected);
    EXPECT_TRUE(t.view.flashTimer);
    EXPECT_EQ(t.view.With("sound"), std::vector<std::string>{"sound Push2.wav async"});
    // Selecting fills the candidate levels for the chosen player; at the start the best level
    // present is 1, and index 12 carries it.
    EXPECT_EQ(t.s().BestCandidateLevel, 1);
    EXPECT_EQ(t.s().CandidateLevel[12], 1);

    t.game.SelectPlayer(0);  // locked while a player is selected
    EXPECT_EQ(t.s().AnswerPlayer, 1);

    // Cancelling ends the selection without using up a question, so SnapshotIndex stays at 1.
    t.game.CancelAnswer();
    EXPECT_EQ(t.s().AnswerPlayer, kNoPlayer);
    EXPECT_FALSE(t.view.flashTimer);
    EXPECT_EQ(t.view.status, "色を指定して下さい。");
    EXPECT_EQ(t.view.buttons, Between(false));
    EXPECT_EQ(t.s().SnapshotIndex, 1);
}

TEST(AnswerFlow, WrongAnswerBeforeAnyColourSetsNoRest) {
    TestGame t;
    t.game.SelectPlayer(0);
    // No panel is coloured yet, so the wrong answer is counted but gives no rest; the record row
    // has the player's number 1 for index 0 in its second field and 99 in the third field, where a
    // take records its panel number.
    t.game.WrongAnswer();
    EXPECT_EQ(t.s().WrongCount[0], 1);
    EXPECT_EQ(t.s().RestCount[0], 0);
    EXPECT_EQ(t.s().QuestionRecord[1], (RecordRow{0, 1, 99, 0, 0}));
    EXPECT_EQ(t.view.With("sound").back(), "sound miss.wav async");
}

// Cyan's take first puts a colour on the board so that magenta's later wrong answer gives a rest.
TEST(AnswerFlow, PenaltySitsOutExactlyPtyQuestions) {
    TestGame t;
    t.Take(1, 13);
    // Eight throughs close questions 2 to 9.
    for (int q = 2; q <= 9; ++q) t.game.Through();
    ASSERT_EQ(t.s().SnapshotIndex, 10);  // question 10 is next
    t.game.SelectPlayer(1);
    t.game.WrongAnswer();
    EXPECT_EQ(t.s().RestCount[1], 2);
    // The rest counts down by questions played: magenta is refused for questions 11 and 12 and is
    // accepted again at 13.
    for (int q = 11; q <= 12; ++q) {
        t.game.SelectPlayer(1);
        EXPECT_EQ(t.s().AnswerPlayer, kNoPlayer) << "question " << q;
        t.game.Through();
    }
    t.game.SelectPlayer(1);
    EXPECT_EQ(t.s().AnswerPlayer, 1);
}

TEST(AnswerFlow, APenaltyChangeAffectsOnlyLaterWrongAnswers) {
    // Under these rules a wrong answer rests the player for 3. The rest already given keeps
    // running down after SetTemporaryRules, from 3 to 1 after two throughs. Only a new wrong
    // answer gets the new value of 1.
    TestGame t(Rules({"A@@@@@@@@", "@@@@@@@@@"}, "00", "0", "", "050", "3"));
    t.game.SelectPlayer(0);
    t.game.WrongAnswer();
    EXPECT_EQ(t.s().RestCount[0], 3);
    t.game.SetTemporaryRules(50, 1);
    t.game.Through();
    t.game.Through();
    EXPECT_EQ(t.s().RestCount[0], 1);
    t.game.Through();
    t.game.SelectPlayer(0);
    t.game.WrongAnswer();
    EXPECT_EQ(t.s().RestCount[0], 1);
}

// The status counts consecutive throughs. Selecting and then cancelling leaves the streak
// unchanged, and a wrong answer ends it. A through is recorded with 9 in its second field and 0 in
// the others.
TEST(AnswerFlow, ThroughStreakInTheStatus) {
    TestGame t;
    t.game.Through();
    EXPECT_EQ(t.view.status, "スルーです。　色を指定して下さい。");
    t.game.Through();
    EXPECT_EQ(t.view.status, "2問続けてスルーです。　色を指定して下さい。");
    t.game.Through();
    EXPECT_EQ(t.view.status, "3問続けてスルーです。　色を指定して下さい。");
    t.game.SelectPlayer(2);
    t.game.CancelAnswer();
    EXPECT_EQ(t.view.status, "3問続けてスルーです。　色を指定して下さい。");
    t.game.SelectPlayer(2);
    t.game.WrongAnswer();
    EXPECT_EQ(t.view.status, "色を指定して下さい。");
    EXPECT_EQ(t.s().QuestionRecord[2], (RecordRow{0, 9, 0, 0, 0}));
}

// Speed picks the bell's sound mode, sync at 1 and async at 3. The box repeats the status text.
// Later questions only note that the bell has already rung, and undoing below the limit does not
// arm it again.
TEST(AnswerFlow, QuestionLimitRingsTheBellOnce) {
    for (int speed : {1, 3}) {
        PlayOptions o;
        o.Speed = speed;
        TestGame t(Rules({"@@@@@@@@@", "@@@@@@@@@"}, "00", "0", "", "003"), o);
        const std::string mode = speed == 3 ? " async" : " sync";
        t.game.Through();
        t.game.Through();
        t.view.log.clear();
        t.game.Through();  // question 3 passes the limit
        EXPECT_EQ(t.view.Cues(),
                  (std::vector<std::string>{
                      "sound Westbell.wav" + mode,
                      "box タイムオーバー|3問続けてスルーです。　鐘が鳴りました。"}));
        EXPECT_EQ(t.view.status, "3問続けてスルーです。　鐘が鳴りました。色を指定して下さい。");
        t.view.log.clear();
        t.game.Through();
        EXPECT_TRUE(t.view.Cues().empty());
        EXPECT_EQ(t.view.status,
                  "4問続けてスルーです。　鐘がすでに鳴っています。色を指定して下さい。");

        // Undo below the limit and play past it again: no second bell.
        t.game.Undo();
        t.game.Undo();
        EXPECT_EQ(t.view.status, "2問続けてスルーです。　色を指定して下さい。");
        t.view.log.clear();
        t.game.Through();
        EXPECT_TRUE(t.view.Cues().empty());
        EXPECT_EQ(t.view.status,
                  "3問続けてスルーです。　鐘がすでに鳴っています。色を指定して下さい。");
    }
}

// With Dialog off the bell still sounds once, but no box is logged.
TEST(AnswerFlow, DialogOffShowsNoBoxes) {
    PlayOptions o;
    o.Dialog = false;
    TestGame t(Rules({"@@@@@@@@@"}, "00", "0", "", "001"), o);
    t.game.Through();
    EXPECT_TRUE(t.view.With("box").empty());
    EXPECT_EQ(t.view.With("sound Westbell").size(), 1u);
}

// On the map "A@" the only empty panel fills the board. That ends the game, locks player selection
// and leaves only the third button on.
TEST(AnswerFlow, FillingTheLastPanelEndsTheGame) {
    TestGame t(Rules({"A@"}));
    t.view.log.clear();
    t.Take(1, 2);
    EXPECT_EQ(t.view.status, "ゲームセットです。　");
    EXPECT_EQ(t.view.With("box"),
              std::vector<std::string>{"box ゲームセット|ゲームセットです。　"});
    EXPECT_EQ(t.view.buttons, (ButtonStates{false, false, true, false, false, false}));
    EXPECT_TRUE(t.s().PlayerLock);
    t.game.SelectPlayer(1);
    EXPECT_EQ(t.s().AnswerPlayer, kNoPlayer);

    t.game.Undo();  // the operator can always step back
    // The single question has been undone, so undo is off and the fourth button opens the way
    // forward again.
    EXPECT_EQ(t.view.buttons, Between(false, true));
    EXPECT_FALSE(t.s().PlayerLock);
}

// SnapshotIndex stops at 500. The 499 throughs reach that value, the buttons switch to the
// game-over layout, and one more Through changes nothing.
TEST(AnswerFlow, TheHistoryLimitEndsTheGame) {
    PlayOptions o;
    o.Dialog = false;
    o.SoundON = false;
    TestGame t(o);
    for (int q = 1; q <= 499; ++q) t.game.Through();
    EXPECT_EQ(t.s().SnapshotIndex, 500);
    EXPECT_EQ(t.view.buttons, (ButtonStates{false, false, true, false, false, false}));
    t.game.Through();  // refused: the table has no further row
    EXPECT_EQ(t.s().SnapshotIndex, 500);
    t.game.Undo();
    EXPECT_EQ(t.s().SnapshotIndex, 499);
    // One step back opens both undo and forward.
    EXPECT_EQ(t.view.buttons, Between(true, true));
}

// Four questions are played here: a through, a take, a wrong answer and a through. ThruCount is
// the remaining 2 once the take and the wrong answer are left out.
TEST(AnswerFlow, ThruCountIsWhatIsNeitherRightNorWrong) {
    TestGame t;
    t.game.Through();
    t.Take(1, 13);
    t.game.SelectPlayer(1);
    t.game.WrongAnswer();
    t.game.Through();
    EXPECT_EQ(t.s().QuestionNo(), 4);
    EXPECT_EQ(t.s().ThruCount(), 2);
}

// ResetGame keeps the player names, whether set by SetPlayerName or still the defaults. It clears
// the panels and the history back to the start-of-game state.
TEST(AnswerFlow, ResetKeepsNamesAndEmptiesTheHistory) {
    TestGame t;
    t.game.SetPlayerName(0, "山田");
    t.Take(1, 13);
    t.game.ResetGame();
    EXPECT_EQ(t.s().PlayerName[0], "山田");
    EXPECT_EQ(t.s().PlayerName[1], "マゼンタ");
    EXPECT_EQ(t.s().TakenCount, 0);
    EXPECT_EQ(t.s().SnapshotIndex, 1);
    EXPECT_EQ(t.view.buttons, Between(false));
    EXPECT_EQ(t.view.status, "色を指定して下さい。");
    EXPECT_EQ(t.view.With("sound Velmostart").size(), 1u);  // only at start-up
}

// Under these rules AttackIndex starts at 0, so with panel judgement off a take shows no box and
// adds nothing to the status.
TEST(AnswerFlow, NoAttackChanceWithoutAttacks) {
    TestGame t(Rules({"@@@@@@"}, "00", "0", "%"));
    EXPECT_EQ(t.s().AttackIndex, 0);
    PlayOptions judgeOff;
    judgeOff.PanelJudge = false;
    t.game.SetOptions(judgeOff);
    t.Take(1, 1);
    EXPECT_TRUE(t.view.With("box").empty());
    EXPECT_EQ(t.view.status, "色を指定して下さい。");
}

// SetOptions clamps Speed into 1 to 3 for values below the range, at zero and above it.
TEST(Options, SpeedStaysInRange) {
    TestGame t;
    PlayOptions o;
    for (int speed : {-5, 0, 4, 100}) {
        o.Speed = speed;
        t.game.SetOptions(o);
        EXPECT_GE(t.game.Options().Speed, 1);
        EXPECT_LE(t.game.Options().Speed, 3);
    }
}

}  // namespace
}  // namespace velmoc
