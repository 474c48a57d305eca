/*
 * Plays games up to the attack chance and through it. The tests cover its announcement one panel
 * before it starts, its start, the question where a player takes a panel and then picks a coloured
 * target to clear, the blinking driven by AttackTimerTick, and undo, reset and cancel around it.
 * Games are built with Options, which switches panel judgement off, so any empty panel can be
 * taken. kNone is the all-off layout while the target is wanted or blinking. kBetween is the
 * layout between questions once undo is possible.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace velmoc {
namespace {

using test::Rules;
using test::TestGame;

const ButtonStates kNone{};
const ButtonStates kBetween{true, true, true, false, false, false};

// Panel judgement is off unless judge is passed, so takes are not limited to the best candidate
// panels.
PlayOptions Options(int speed, bool judge = false) {
    PlayOptions o;
    o.Speed = speed;
    o.PanelJudge = judge;
    return o;
}

// Default rules: 25 panels, one attack chance at 5 remaining panels.
TEST(AttackChance, StandardGameFromAnnouncementToClearing) {
    TestGame t(Options(1));
    // Cyan takes panels 1 to 18 in order, leaving 7 of the 25.
    for (int n = 1; n <= 18; ++n) t.Take(1, n);
    t.view.log.clear();
    t.Take(1, 19);  // leaves 6
    // The take's own sounds come first, so only the last two cues are compared.
    std::vector<std::string> cues = t.view.Cues();
    ASSERT_GE(cues.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(cues.end() - 2, cues.end()),
              (std::vector<std::string>{"box Information|アタックチャンスまであと1枚です。　",
                                        "sound Acpre.wav sync"}));
    EXPECT_EQ(t.view.status, "アタックチャンスまであと1枚です。　色を指定して下さい。");
    EXPECT_EQ(t.s().AttackState[0], AttackStage::OneAhead);

    t.view.log.clear();
    t.Take(1, 20);  // leaves 5
    cues = t.view.Cues();
    ASSERT_GE(cues.size(), 3u);
    // At 5 remaining, the bell, the box and the attack chance sound come in that order, all sync
    // at speed 1.
    EXPECT_EQ(std::vector<std::string>(cues.end() - 3, cues.end()),
              (std::vector<std::string>{"sound Acbell.wav sync",
                                        "box アタックチャンス|アタックチャンス !!　",
                                        "sound Atchance.wav sync"}));
    EXPECT_EQ(t.s().AttackState[0], AttackStage::On);

    // Wrong answers and throughs while it is on change nothing of it.
    t.view.log.clear();
    t.game.SelectPlayer(1);
    t.game.WrongAnswer();
    t.game.Through();
    EXPECT_TRUE(t.view.With("box").empty());
    EXPECT_EQ(t.view.With("sound A").size(), 0u);
    EXPECT_EQ(t.s().AttackState[0], AttackStage::On);
    // Throughs while the attack chance is on put its notice in the status line after the through
    // message.
    EXPECT_EQ(t.view.status, "スルーです。　アタックチャンス !!　色を指定して下さい。");

    // The attack chance question: the panel first, then the target.
    const int question = t.s().SnapshotIndex;
    // Yellow, player number 3, answers with panel 21. The question stays open because
    // SnapshotIndex is unchanged, the player buttons lock, and the panels unlock for the target.
    t.Take(3, 21);
    EXPECT_EQ(t.view.status, "アタックチャンスの狙い目は？");
    EXPECT_EQ(t.view.buttons, kNone);
    EXPECT_TRUE(t.s().PlayerLock);
    EXPECT_FALSE(t.s().PanelLock);
    EXPECT_EQ(t.s().AttackState[0], AttackStage::TargetWanted);
    EXPECT_EQ(t.s().SnapshotIndex, question);

    t.game.ClickPanel(21);  // an empty panel is no target
    EXPECT_EQ(t.s().AttackState[0], AttackStage::TargetWanted);
    EXPECT_EQ(t.s().SnapshotIndex, question);

    // Index 0 is the cyan cell at row 3, column 3. Clearing it costs cyan that panel's 12, and
    // taken panels drop from 21 to 20. Only now does the question close and its record row get
    // written.
    const int cyanBefore = t.s().Score[0];
    t.view.log.clear();
    t.game.ClickPanel(0);
    EXPECT_EQ(t.s().Score[0], cyanBefore - 12);
    EXPECT_EQ(t.s().TakenCount, 20);
    EXPECT_EQ(t.CellAt(3, 3), kClearedCell);
    EXPECT_EQ(t.s().AttackState[0], AttackStage::Done);
    EXPECT_EQ(t.s().AttackIndex, 0);
    EXPECT_EQ(t.s().SnapshotIndex, question + 1);
    EXPECT_EQ(t.s().QuestionRecord[question], (RecordRow{1, 3, 21, 1, 1}));
    EXPECT_TRUE(t.view.attackTimer);
    EXPECT_EQ(t.view.buttons, kNone);  // locked until the animation has ended

    // FinishAnimation runs the ticks to the end. The log shows ten blinks whose middle value
    // alternates, and the timer set to 200 first and to 250 for each following tick.
    t.FinishAnimation();
    const auto blinks = t.view.With("blink");
    ASSERT_EQ(blinks.size(), 10u);
    EXPECT_EQ(blinks[0], "blink 1 1 1");
    EXPECT_EQ(blinks[1], "blink 1 0 1");
    EXPECT_EQ(t.view.With("attack timer"),
              (std::vector<std::string>{"attack timer 200", "attack timer 250", "attack timer 250",
                                        "attack timer 250", "attack timer 250", "attack timer 250",
                                        "attack timer 250", "attack timer 250", "attack timer 250",
                                        "attack timer 250", "attack timer 250"}));
    EXPECT_EQ(t.view.log.back(), "look 1 26");
    EXPECT_FALSE(t.view.attackTimer);
    // The between-questions layout returns only once the animation has ended.
    EXPECT_EQ(t.view.buttons, kBetween);

    // Undo brings back the target's colour and the attack chance itself.
    t.game.Undo();
    // The target is cyan again, and AttackIndex goes back from 0 to 1, so the attack chance is on
    // once more.
    EXPECT_EQ(t.CellAt(3, 3), 1);
    EXPECT_EQ(t.s().AttackIndex, 1);
    EXPECT_EQ(t.s().AttackState[0], AttackStage::On);
    EXPECT_EQ(t.view.status, "アタックチャンス !!　色を指定して下さい。");
}

// At speed s the animation logs 13 − 4s + 1 blinks: 10, 6 and 2 for speeds 1, 2 and 3. There is
// one wait at speeds 1 and 2 and none at speed 3.
TEST(AttackChance, AnimationLengthBySpeed) {
    for (int speed = 1; speed <= 3; ++speed) {
        TestGame t(Rules({"A@@@"}, "00", "1", "\""), Options(speed));
        t.Take(2, 2);  // leaves 2: the attack chance is on
        ASSERT_EQ(t.s().AttackState[0], AttackStage::On) << speed;
        // Magenta takes panel 3 as the attack chance question and then targets the cyan panel at
        // index 0.
        t.Take(2, 3);
        t.view.log.clear();
        t.game.ClickPanel(0);
        t.FinishAnimation();
        EXPECT_EQ(t.view.With("blink").size(), static_cast<std::size_t>(13 - 4 * speed + 1))
            << speed;
        EXPECT_EQ(t.view.With("wait").size(), speed < 3 ? 1u : 0u) << speed;
    }
}

TEST(AttackChance, BlueTargetAtTheLastRemainingPanel) {
    // Three panels, the attack chance at one remaining: its question fills the board.
    TestGame t(Rules({"D@@"}, "00", "1", "!"), Options(3));
    t.Take(2, 2);
    ASSERT_EQ(t.s().AttackState[0], AttackStage::On);
    t.Take(1, 3);  // captures the magenta panel through the blue one
    // Every panel is taken, yet the game does not end, because the panels unlock for the target
    // first.
    EXPECT_EQ(t.s().TakenCount, t.s().PanelCount);
    EXPECT_FALSE(t.s().PanelLock);
    EXPECT_EQ(t.view.status, "アタックチャンスの狙い目は？");
    const int cyan = t.s().Score[0];
    const int magenta = t.s().Score[1];
    // A blue cell weighs 6 for cyan and 6 for magenta, so clearing it costs each of them 6, and
    // the three taken panels become 2.
    t.game.ClickPanel(0);
    EXPECT_EQ(t.s().Score[0], cyan - 6);
    EXPECT_EQ(t.s().Score[1], magenta - 6);
    EXPECT_EQ(t.s().TakenCount, 2);
    t.FinishAnimation();
    EXPECT_EQ(t.view.buttons, kBetween);
    // The cleared panel can be taken again, so yellow's take at panel 1 colours cell (1, 1) with
    // 3.
    t.Take(3, 1);  // the game goes on
    EXPECT_EQ(t.CellAt(1, 1), 3);
}

// While the target blinks, key characters, selecting and PageUp are all refused. After
// FinishAnimation, PageUp is accepted and the cyan target is back; a tick arriving after that does
// not repaint it.
TEST(AttackChance, NothingChangesTheBoardWhileTheTargetBlinks) {
    TestGame t(Rules({"A@@@"}, "00", "1", "\""), Options(1));
    t.Take(2, 2);
    t.Take(2, 3);
    t.game.ClickPanel(0);
    EXPECT_FALSE(t.game.KeyCharacter(U'U'));
    EXPECT_FALSE(t.game.KeyCharacter(U'T'));
    t.game.SelectPlayer(2);
    EXPECT_EQ(t.s().AnswerPlayer, kNoPlayer);
    for (int i = 0; i < 5; ++i) t.game.AttackTimerTick();
    EXPECT_FALSE(t.game.KeyPageUp());
    t.FinishAnimation();
    EXPECT_TRUE(t.game.KeyPageUp());
    EXPECT_EQ(t.CellAt(1, 1), 1);  // restored, not painted over by a late tick
    t.game.AttackTimerTick();
    EXPECT_EQ(t.CellAt(1, 1), 1);
}

// ResetGame in the middle of the animation stops the timer and clears AttackAnimating. A stray
// tick then leaves the reset board's cyan cell alone, and the buttons show the start-of-game
// layout.
TEST(AttackChance, AResetStopsTheAnimation) {
    TestGame t(Rules({"A@@@"}, "00", "1", "\""), Options(1));
    t.Take(2, 2);
    t.Take(2, 3);
    t.game.ClickPanel(0);
    t.game.ResetGame();
    EXPECT_FALSE(t.view.attackTimer);
    EXPECT_FALSE(t.s().AttackAnimating);
    EXPECT_EQ(t.view.buttons, (ButtonStates{true, true, false, false, false, false}));
    t.game.AttackTimerTick();
    EXPECT_EQ(t.CellAt(1, 1), 1);
}

// After a cancel in the target phase, TargetWanted stays and the between-questions buttons come
// back. The next take is then treated as the target.
TEST(AttackChance, ACancelledTargetPhaseTakesTheNextPanelAsTarget) {
    TestGame t(Rules({"A@@@"}, "00", "1", "\""), Options(3));
    t.Take(2, 2);
    t.Take(2, 3);
    t.game.CancelAnswer();  // as a menu command does
    EXPECT_EQ(t.s().AttackState[0], AttackStage::TargetWanted);
    EXPECT_EQ(t.view.buttons, kBetween);
    t.Take(3, 2);  // the magenta panel is cleared, not taken
    EXPECT_EQ(t.CellAt(1, 2), kClearedCell);
    EXPECT_EQ(t.s().AttackState[0], AttackStage::Done);
}

}  // namespace
}  // namespace velmoc
