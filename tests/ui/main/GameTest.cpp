// Whole games played by keys alone and by mouse alone, the buttons through a question, and the
// blinking of the answering player.
#include <QScreen>
#include <functional>

#include "MainWindowFixture.h"
#include "support/VirtualPad.h"
#include "ui/buzz/BuzzBridge.h"
#include "ui/main/MainBuzz.h"

namespace velmoc::test {
namespace {

// How the operator does each thing, by keys or by mouse.
struct Operator {
    // Each member takes the operator's own numbering, players 1 to 3 and panels from 1, and turns
    // it into a key or a click; the tests may swap one member, as the buzzer test does with
    // select.
    std::function<void(int player)> select;
    std::function<void(int panel)> take;
    std::function<void()> wrong;
    std::function<void()> through;
};

class GameTest : public MainWindowTest {
  protected:
    // For player 2 the selecting key is '0' + 2, the character '2'; '*' answers wrong and '-' lets
    // the question pass through.
    Operator ByKeys() {
        return {[this](int p) { Key(static_cast<char>('0' + p)); },
                [this](int panel) { TypePanel(panel); }, [this] { Key('*'); },
                [this] { Key('-'); }};
    }

    Operator ByMouse() {
        return {[this](int number) {
                    // Every clickable part of the box in turn.
                    const int p = PlayerIndex(number);
                    QWidget* parts[] = {C().scoreBoxes[p], C().playerNameLabels[p],
                                        C().restMarkLabels[p], C().scoreFrames[p],
                                        C().scoreLabels[p]};
                    // The count of clicks is shared with the panel lambda and kept across calls,
                    // so over a whole game each part of the score box gets clicked; with clicks_
                    // at 7, for instance, 7 % 5 picks the rest mark label.
                    Click(parts[clicks_++ % 5]);
                },
                [this](int number) {
                    const int panel = PanelIndex(number);
                    QWidget* parts[] = {C().panelFrames[panel], C().panelNumberLabels[panel],
                                        C().panelColorLabels[panel]};
                    // Panel clicks rotate over the frame and its two labels on the same shared
                    // count.
                    Click(parts[clicks_++ % 3]);
                },
                [this] { Click(C().wrongButton); }, [this] { Click(C().throughButton); }};
    }

    // Plays the default board to its end: mostly correct answers, a wrong answer and a
    // through now and then, the attack chance's target, its clearing animation tick by tick.
    void PlayToTheEnd(const Operator& op) {
        int question = 0;
        int player = 0;
        // The guard caps the game at 500 rounds, so a game that never ends stops the loop and then
        // fails in ExpectGameSet instead of hanging.
        for (int guard = 0; guard < 500 && !S().GameOver(); ++guard) {
            // While the attack chance clears panels, each round only advances that animation by
            // one timer tick.
            if (S().AttackAnimating) {
                TimerTicks::Attack(W());
                continue;
            }
            // The attack chance waits for a target panel with every button disabled; the first
            // coloured panel is taken, and attacks_ counts it so that ExpectGameSet can require
            // exactly one.
            if (S().AttackTargetWanted()) {
                EXPECT_EQ(Status(), "アタックチャンスの狙い目は？");
                EXPECT_EQ(Enabled(), "") << "only a panel can be chosen";
                op.take(FirstColoured());
                ++attacks_;
                continue;
            }
            ++question;
            int p = 0;
            // Players rotate 1, 2, 3 and the next one not resting is chosen, trying at most three:
            // with player at 3 the first try is 1, and if player 1 rests the second try is 2.
            for (int k = 0; k < 3 && p == 0; ++k) {
                player = player % 3 + 1;
                if (S().RestCount[PlayerIndex(player)] == 0) p = player;
            }
            // When all three rest, and on questions 6, 12, 18 and so on, the question passes
            // through with nobody answering.
            if (p == 0 || question % 6 == 0) {
                op.through();
                continue;
            }
            op.select(p);
            ASSERT_EQ(PlayerNumber(S().AnswerPlayer), p);
            ASSERT_EQ(Enabled(), "Cancel Miss");
            // Questions 4, 10, 16 and so on get a wrong answer, which sets the player resting, so
            // later rounds have to skip that player.
            if (question % 6 == 4) {
                op.wrong();
                continue;
            }
            const int panel = BestCandidate();
            ASSERT_GT(panel, 0);
            op.take(panel);
            // The question number in the message shows which round went wrong.
            ASSERT_TRUE(IsColor(S().Cell(PanelIndex(panel)))) << "question " << question;
        }
    }

    // Checks the end state: every panel taken, one attack chance, a status that starts with the
    // game-set text (rfind at position 0 tests for a prefix), only Undo enabled, the first three
    // dialog titles in order, and both timers stopped.
    void ExpectGameSet() {
        ASSERT_TRUE(S().GameOver());
        EXPECT_EQ(S().TakenCount, S().PanelCount);
        EXPECT_EQ(attacks_, 1);
        EXPECT_EQ(Status().rfind("ゲームセットです。　", 0), 0u) << Status();
        EXPECT_EQ(Enabled(), "Undo");
        const std::vector<std::string> titles = prompter_.Titles();
        const std::vector<std::string> expected{"Information", "アタックチャンス", "ゲームセット"};
        // std::min keeps the end iterator inside the vector when fewer than three titles were
        // shown, so the comparison fails instead of reading past the end.
        EXPECT_EQ(std::vector<std::string>(titles.begin(),
                                           titles.begin() + std::min(titles.size(), size_t{3})),
                  expected);
        ExpectBoardShown();
        EXPECT_FALSE(C().attackTimer->isActive());
        EXPECT_FALSE(C().flashTimer->isActive());
    }

    int clicks_ = 0;
    int attacks_ = 0;
};

TEST_F(GameTest, WholeGameByKeysAlone) {
    Start();
    PlayToTheEnd(ByKeys());
    ExpectGameSet();
    EXPECT_FALSE(C().typedPanelLabel->isVisible());
}

// The players' buttons select, through SDL's virtual joystick and the input thread; every
// third question a rival presses a moment later and loses.
TEST_F(GameTest, WholeGameByBuzzersAndNumberKeys) {
    // Bounds each wait on the input thread, so a lost button press fails the test instead of
    // hanging it.
    constexpr int kPatienceMs = 10'000;
    Start();
    Trigger("mnuBuzz");
    BuzzBridge& bridge = W().buzz().Bridge();
    ASSERT_TRUE(bridge.WaitUntilReady());
    VirtualPad pad;
    ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bridge.Devices().size() == 1; }, kPatienceMs));
    BuzzAssignments buttons;
    for (int p = 0; p < kPlayerCount; ++p) {
        // Player index p is bound to button p of the single pad, which is why select presses p - 1
        // for player number p.
        buttons.players[p] = {BuzzButton::Kind::Controller, pad.Guid(), 1, p, {}};
    }
    // The dialog runner is replaced so that mnuBuzzConfig takes these assignments without showing
    // a dialog.
    W().buzz().SetDialogRunner(
        [&](QWidget*, const BuzzAssignments&, BuzzBridge&) { return buttons; });
    Trigger("mnuBuzzConfig");
    Operator op = ByKeys();
    int buzzes = 0;
    op.select = [&](int p) {
        pad.Press(p - 1);
        // On every third buzz the next player's button is pressed just after the first one, for
        // player 3 that is button 0, the first player's; the wait then requires the first presser
        // to stay the answering player.
        if (++buzzes % 3 == 0) pad.Press(p % kPlayerCount);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return PlayerNumber(S().AnswerPlayer) == p; }, kPatienceMs));
    };
    PlayToTheEnd(op);
    ExpectGameSet();
    // More than 20 buzzes shows that the pad, not the keys, selected the players through most of
    // the game.
    EXPECT_GT(buzzes, 20);
}

TEST_F(GameTest, WholeGameByMouseAlone) {
    Start();
    PlayToTheEnd(ByMouse());
    ExpectGameSet();
}

TEST_F(GameTest, WholeGameAtUltraFastSpeedNeverPauses) {
    Settings s;
    s.Saved.Speed = 3;
    Start(s);
    PlayToTheEnd(ByKeys());
    ExpectGameSet();
    EXPECT_TRUE(waits_.empty());
}

TEST_F(GameTest, ButtonsThroughAQuestion) {
    Start();
    struct Step {
        const char* keys;
        const char* enabled;
    };
    // Trace: at first only through and jingle are enabled; "2" selects and "/" cancels; "13" with
    // Enter takes panel 13, which enables Undo; "u" undoes it and enables Fwd; "f" redoes it; "3*"
    // is a wrong answer for player 3.
    const Step steps[] = {
        {"", "Thru Jingle"},       {"2", "Cancel Miss"},         {"/", "Thru Jingle"},
        {"2", "Cancel Miss"},      {"13\r", "Thru Jingle Undo"}, {"u", "Thru Jingle Fwd"},
        {"f", "Thru Jingle Undo"}, {"3*", "Thru Jingle Undo"},
    };
    for (const Step& step : steps) {
        Keys(step.keys);
        EXPECT_EQ(Enabled(), step.enabled) << "after \"" << step.keys << "\"";
    }
    // The snapshot index starts at 1, becomes 2 with panel 13, goes back to 1 on undo and to 2 on
    // redo, and becomes 3 with the wrong answer.
    EXPECT_EQ(S().SnapshotIndex, 3);
    EXPECT_EQ(Status(), "色を指定して下さい。");
}

TEST_F(GameTest, AnsweringBoxBlinksUntilTheQuestionEnds) {
    Start();
    const auto& table = ColorTable();
    Key('2');
    EXPECT_TRUE(C().flashTimer->isActive());
    C().flashTimer->stop();  // the ticks below are the test's own
    EXPECT_EQ(Status(), "マゼンタ　何番のパネルを取りますか？");
    std::vector<std::uint32_t> frames;
    for (int t = 0; t < 4; ++t) {
        TimerTicks::Flash(W());
        frames.push_back(BackgroundOf(C().scoreBoxes[1]));
    }
    const std::uint32_t on = table[2].ColorRgb;
    const std::uint32_t off = table[0].ColorRgb;
    // Which half of the blink comes first depends on the window's flash phase, so both orders are
    // accepted; table[2] is Magenta's colour and table[0] is the colour shown while off.
    EXPECT_EQ(frames, W().FlashPhase() == 0 ? (std::vector<std::uint32_t>{on, off, on, off})
                                            : (std::vector<std::uint32_t>{off, on, off, on}));
    // Box 0 keeps player 1's colour, table[1], so player index p is shown in table entry p + 1.
    EXPECT_EQ(BackgroundOf(C().scoreBoxes[0]), table[1].ColorRgb) << "other boxes stay";

    // Candidates: only the start panel may be taken first.
    Key('\r');
    ASSERT_TRUE(S().ShowCandidates);
    std::vector<std::uint32_t> start, other;
    for (int t = 0; t < 2; ++t) {
        TimerTicks::Flash(W());
        start.push_back(TextOf(C().panelNumberLabels[12]));
        other.push_back(TextOf(C().panelNumberLabels[11]));
    }
    // Index 12 is panel 13, the start panel; its number blinks between black and the player's
    // colour, and sorting removes the phase from the check, while its neighbour stays black.
    std::sort(start.begin(), start.end());
    EXPECT_EQ(start, (std::vector<std::uint32_t>{0x000000, on}));
    EXPECT_EQ(other, (std::vector<std::uint32_t>{0x000000, 0x000000}));

    // Cancelling stops the timer, so the box and the label are restored to their plain colours
    // right away.
    Key('/');
    EXPECT_FALSE(C().flashTimer->isActive());
    EXPECT_EQ(BackgroundOf(C().scoreBoxes[1]), on) << "the frame is back in its colour";
    EXPECT_EQ(TextOf(C().panelNumberLabels[12]), 0x000000u);
    EXPECT_FALSE(S().ShowCandidates);
}

TEST_F(GameTest, CaptureRepaintsAndPausesBetweenPanels) {
    Start();
    // At every pause the screen (the window's backing store) already shows each panel as it
    // now is: the capture is seen panel by panel.
    int mismatches = 0;
    // At each pause the waiter records the milliseconds, grabs the window from the screen and
    // compares a pixel 3 pixels inside each panel's left edge, at half its height, with that
    // panel's palette colour.
    W().SetWaiter([this, &mismatches](int ms) {
        waits_.push_back(ms);
        const QImage screen = W().screen()->grabWindow(W().winId()).toImage();
        for (int i = 0; i < S().PanelCount; ++i) {
            const QWidget* panel = C().panelFrames[i];
            const QPoint probe = panel->mapTo(&W(), QPoint(3, panel->height() / 2));
            mismatches += screen.pixelColor(probe) != panel->palette().color(QPalette::Window);
        }
    });
    Key('1');
    TypePanel(13);
    Key('2');
    TypePanel(12);
    Key('1');
    TypePanel(11);  // C at 11 and 13 sandwich M at 12: it becomes blue
    // Cell value 4 is blue; the number label shows the two colours, C and M, that made it.
    EXPECT_EQ(S().Cell(11), 4);
    EXPECT_EQ(Text(C().panelNumberLabels[11]), "CM");
    EXPECT_EQ(Text(C().panelColorLabels[11]), "青");
    EXPECT_EQ(waits_, (std::vector<int>{600, 600, 600, 400}));
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(Text(C().scoreLabels[0]), "30");
    EXPECT_EQ(Text(C().scoreLabels[1]), "6");
}

}  // namespace
}  // namespace velmoc::test
