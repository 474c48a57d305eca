/*
 * Checks how taking a panel recolours runs of other panels up to an anchor of the taker's colour,
 * and that scores and TakenCount follow the board. It also covers the order and pacing of the
 * looks, panel judgement on and off, the question record, and whether candidate level 2 marks
 * exactly the panels whose taking captures something. Boards come from Rules strings of map
 * letters. TopRow reads row 1 back into those letters, and ExpectScoresMatchBoard recounts the
 * scores independently to compare them with the totals the game keeps.
 */
#include <gtest/gtest.h>

#include <random>

#include "TestSupport.h"
#include "support/CaseNames.h"

namespace velmoc {
namespace {

using test::PrintTo;
using test::Rules;
using test::TestGame;

// Options with panel judgement off, so any panel the rules allow can be taken. The default speed
// is 3, which logs no waits.
PlayOptions NoJudge(int speed = 3) {
    PlayOptions o;
    o.PanelJudge = false;
    o.Speed = speed;
    return o;
}

// Adds kMapCharOffset to each cell of row 1, so the result compares directly with map letters such
// as "ADDA@@@@@".
std::string TopRow(const TestGame& t) {
    std::string row;
    for (int c = 1; c <= kMapSize; ++c) row += static_cast<char>(t.CellAt(1, c) + kMapCharOffset);
    return row;
}

// Sums Weight over every cell for each player, and counts coloured cells that have a panel number
// as taken. A capture that changed the board without moving the running totals fails here.
void ExpectScoresMatchBoard(const GameState& s) {
    std::array<int, kPlayerCount> sum{};
    int taken = 0;
    for (int r = 1; r <= kMapSize; ++r) {
        for (int c = 1; c <= kMapSize; ++c) {
            for (int k = 0; k < kPlayerCount; ++k) sum[k] += Weight(s.Board[r][c], k);
            if (IsColor(s.Board[r][c]) && s.PanelNo[r][c] > 0) ++taken;
        }
    }
    for (int k = 0; k < kPlayerCount; ++k) EXPECT_EQ(s.Score[k], sum[k]) << "player " << k;
    EXPECT_EQ(s.TakenCount, taken);
}

// One row of the capture table; player is a player number as Take expects it, so 1 is cyan.
struct CaptureCase {
    const char* name;
    const char* row;  // the top row; panel 1 (its first cell) is taken
    int player;
    const char* after;
};

class Capture : public testing::TestWithParam<CaptureCase> {};

// Panel 1 is the row's first cell, so every run lies to its right. In BetweenOwnColour, cyan's
// take closes BB against A, and both turn D, giving ADDA.
TEST_P(Capture, RecoloursTheRunUpToTheAnchor) {
    const CaptureCase& c = GetParam();
    TestGame t(Rules({c.row}), NoJudge());
    t.Take(c.player, 1);
    EXPECT_EQ(TopRow(t), c.after);
    ExpectScoresMatchBoard(t.s());
}

// Map letters: @ empty, A cyan, B magenta, C yellow, D blue, G cobalt blue "CCM",
// M black, N "KC", [ no panel.
INSTANTIATE_TEST_SUITE_P(
    Table, Capture,
    testing::Values(CaptureCase{"BetweenOwnColour", "@BBA@@@@@", 1, "ADDA@@@@@"},
                    CaptureCase{"AnchorIsTheMostOfThePlayer", "@BD@@@@@@", 1, "ADD@@@@@@"},
                    CaptureCase{"AnchorBeforeTheBorder", "@DBG[[[[[", 1, "AGDG[[[[["},
                    CaptureCase{"AnchorFirstCapturesNothing", "@GD@@@@@@", 1, "AGD@@@@@@"},
                    CaptureCase{"OwnColourBesideStopsTheRun", "@A@@@@@@@", 1, "AA@@@@@@@"},
                    CaptureCase{"EdgeWithoutOwnColour", "@BB[[[[[[", 1, "ABB[[[[[["},
                    CaptureCase{"BlackTurnsDark", "@MA@@@@@@", 1, "ANA@@@@@@"},
                    CaptureCase{"DarkOfOwnTurnsPure", "@NA@@@@@@", 1, "AAA@@@@@@"},
                    CaptureCase{"DarkOfOtherTurnsBlack", "@NB@@@@@@", 2, "BMB@@@@@@"},
                    CaptureCase{"ClearedCellEndsTheRun", "@BZA@@@@@", 1, "ABZA@@@@@"},
                    CaptureCase{"YellowThroughBlueToYellow", "@DDC@@@@@", 3, "CMMC@@@@@"}),
    test::CaseName());

// A pure cell weighs 12 for its owner, so cyan starts at 12 and magenta at 24. Both B cells become
// D, which weighs 6 for each player. Cyan gains 12 for the new panel plus 6 twice, magenta loses 6
// twice, and 4 panels are taken.
TEST(Capture, ScoresMoveWithTheColours) {
    TestGame t(Rules({"@BBA@@@@@"}), NoJudge());
    EXPECT_EQ(t.s().Score[0], 12);
    EXPECT_EQ(t.s().Score[1], 24);
    t.Take(1, 1);
    EXPECT_EQ(t.s().Score[0], 12 + 12 + 6 + 6);
    EXPECT_EQ(t.s().Score[1], 24 - 6 - 6);
    EXPECT_EQ(t.s().TakenCount, 4);
}

TEST(Capture, AllDirectionsInTableOrder) {
    // The centre panel surrounded by magenta, each run closed by cyan.
    TestGame t(Rules({"A@A@A", "@BBB@", "AB@BA", "@BBB@", "A@A@A"}), NoJudge(1));
    const int centre = t.s().PanelNo[3][3];
    t.Take(1, centre);
    const auto looks = t.view.With("look");
    // Taken panel, then up, down, left, right, up-left, up-right, down-left, down-right.
    const std::vector<std::pair<int, int>> order{{3, 3}, {2, 3}, {4, 3}, {3, 2}, {3, 4},
                                                 {2, 2}, {2, 4}, {4, 2}, {4, 4}};
    // One look for the taken panel and one for each of the eight neighbours. The second number is
    // the cell's new value: 1 (cyan) for the taken panel and 4 (blue) for each captured magenta
    // panel.
    ASSERT_EQ(looks.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto [r, c] = order[i];
        EXPECT_EQ(looks[i], "look " + std::to_string(t.s().PanelNo[r][c]) + " " +
                                std::to_string(i == 0 ? 1 : 4));
    }
}

// At speed 1 each recoloured panel gets a sound and a wait: 600 after the taken panel and 400
// after each of the three captured ones. Speed 2 halves those waits. Speed 3 logs two sounds and
// no waits. With sound off, the four waits remain.
TEST(Capture, PacingBySpeed) {
    const std::string rules = Rules({"@BBBA@"});
    {
        TestGame t(rules, NoJudge(1));
        t.view.log.clear();
        t.Take(1, 1);
        const std::vector<std::string> expected{
            "sound Push1.wav async",  // selection
            "sound Push1.wav async", "wait 600", "sound Push1.wav async", "wait 400",
            "sound Push1.wav async", "wait 400", "sound Push1.wav async", "wait 400"};
        EXPECT_EQ(t.view.Cues(), expected);
    }
    {
        TestGame t(rules, NoJudge(2));
        t.view.log.clear();
        t.Take(1, 1);
        EXPECT_EQ(t.view.With("wait"),
                  (std::vector<std::string>{"wait 300", "wait 200", "wait 200", "wait 200"}));
    }
    {
        TestGame t(rules, NoJudge(3));
        t.view.log.clear();
        t.Take(1, 1);
        EXPECT_EQ(t.view.Cues(),
                  (std::vector<std::string>{"sound Push1.wav async", "sound Push1.wav async"}));
    }
    {
        PlayOptions quiet = NoJudge(1);
        quiet.SoundON = false;
        TestGame t(rules, quiet);
        t.view.log.clear();
        t.Take(1, 1);
        EXPECT_TRUE(t.view.With("sound").empty());
        EXPECT_EQ(t.view.With("wait").size(), 4u);
    }
}

// On the standard board, panel 1 is cell (3, 3) and index 12 is cell (5, 5). With judgement on,
// the take at panel 1 is refused and the player stays selected, while index 12 is accepted.
TEST(PanelJudgement, FirstQuestionOfTheStandardBoard) {
    TestGame judged;
    judged.Take(1, 1);
    EXPECT_EQ(judged.s().TakenCount, 0);
    EXPECT_EQ(judged.s().AnswerPlayer, 0);  // still selected
    judged.game.TakePanel(12, 0);
    EXPECT_EQ(judged.CellAt(5, 5), 1);

    TestGame free(NoJudge());
    free.Take(1, 1);
    EXPECT_EQ(free.CellAt(3, 3), 1);
}

TEST(PanelJudgement, PrefersCapturingPanels) {
    // Panel 1 would capture the magenta panel; panel 4 would not.
    TestGame t(Rules({"@BA@@"}));
    // Panel 4 is refused, so only the two preset panels count. The row was short, and the rules
    // padded it with no-panel cells, as the expected row shows.
    t.Take(1, 4);
    EXPECT_EQ(t.s().TakenCount, 2);
    t.game.TakePanel(0, 0);
    EXPECT_EQ(TopRow(t), "ADA@@[[[[");
}

TEST(PanelJudgement, NeverAcceptsAColouredPanelWhenOn) {
    // Isolated panels: every empty panel has the lowest level, like the coloured ones.
    TestGame t(Rules({"A[@[D[@"}));
    // Panels are numbered only over cells that have one, so index 1 is the cell at column 3.
    // Magenta's take there succeeds after the coloured panels have been refused.
    t.Take(2, 3);  // panel 3 is the blue one
    EXPECT_EQ(t.CellAt(1, 5), 4);
    EXPECT_EQ(t.s().AnswerPlayer, 1);
    t.game.TakePanel(0, 1);  // cyan
    EXPECT_EQ(t.CellAt(1, 1), 1);
    t.game.TakePanel(1, 1);
    EXPECT_EQ(t.CellAt(1, 3), 2);
}

// Yellow on blue leaves pure yellow. The blue's 6 for cyan is gone, so cyan keeps only its own 12,
// and yellow has 12.
TEST(PanelJudgement, OffTakesMixedColoursButNotPureOnes) {
    TestGame t(Rules({"D@A@B@"}), NoJudge());
    t.Take(3, 1);  // blue becomes pure yellow, not mixed
    EXPECT_EQ(t.CellAt(1, 1), 3);
    EXPECT_EQ(t.s().TakenCount, 3);
    EXPECT_EQ(t.s().Score[0], 12);
    EXPECT_EQ(t.s().Score[2], 12);
    t.Take(1, 5);  // a player's pure colour is refused
    EXPECT_EQ(t.CellAt(1, 5), 2);
    EXPECT_EQ(t.s().AnswerPlayer, 0);
}

// A take records the player's number and the panel number. The fifth field is 1 for the game's
// first take and 0 for the next one, and FirstPanelTaken stays set.
TEST(TakePanel, RecordsTheQuestionAndTheStartPanelBreak) {
    TestGame t;
    t.Take(2, 13);
    EXPECT_EQ(t.s().QuestionRecord[1], (RecordRow{0, 2, 13, 0, 1}));
    t.Take(1, 12);
    EXPECT_EQ(t.s().QuestionRecord[2], (RecordRow{0, 1, 12, 0, 0}));
    EXPECT_EQ(t.s().CorrectCount[1], 1);
    EXPECT_TRUE(t.s().FirstPanelTaken);
}

// The rules give five panels, so indices 0 to 4 are valid. Numbers below 0, or 5 and above,
// neither take a panel, nor deselect the player, nor open a new question.
TEST(TakePanel, IgnoresNumbersOutsideTheBoard) {
    TestGame t(Rules({"@@@@@"}), NoJudge());
    t.game.SelectPlayer(0);
    for (int n : {-2, -1, 5, 10, 81, 99}) t.game.TakePanel(n, 0);
    EXPECT_EQ(t.s().TakenCount, 0);
    EXPECT_EQ(t.s().AnswerPlayer, 0);
    EXPECT_EQ(t.s().SnapshotIndex, 1);
}

// Level 2 must describe exactly the panels whose taking captures something.
TEST(FindCandidates, LevelTwoMeansACapture) {
    // The fixed seed makes every failing round repeat.
    std::mt19937 rng(20261213);
    const std::string cells = "@@@@@ABCDEFGHIJKLMNOPQRSTUVWXY[[Z";
    for (int round = 0; round < 60; ++round) {
        // Each round draws every cell from cells, where five '@' weight the draw towards empty.
        // One random cell is then forced empty, so every round has at least one panel to try.
        std::string map(kMaxPanels, '@');
        for (char& ch : map) ch = cells[rng() % cells.size()];
        map[rng() % kMaxPanels] = '@';
        const std::string rules = map + "000" + std::string(9, ' ') + "30502";
        for (int player = 0; player < kPlayerCount; ++player) {
            // probe only reads CandidateLevel for the selected player. Each empty panel is then
            // taken in a fresh TestGame, so the takes do not affect one another. A capture shows
            // up as more looks than the single look for the taken panel.
            TestGame probe(rules, NoJudge());
            probe.game.SelectPlayer(player);
            const GameState& s = probe.s();
            for (int i = 0; i < s.PanelCount; ++i) {
                if (s.Cell(i) != kEmptyCell) continue;
                TestGame t(rules, NoJudge());
                t.Take(PlayerNumber(player), PanelNumber(i));
                const bool captured = t.view.With("look").size() > 1;
                EXPECT_EQ(s.CandidateLevel[i] == 2, captured)
                    << "round " << round << " player " << player << " panel " << i;
            }
        }
    }
}

}  // namespace
}  // namespace velmoc
