// Replay files written from played games: the exact layout, save -> load -> save in every phase
// of a game, and stepping through the loaded history.
#include <gtest/gtest.h>

#include <functional>

#include "FilesTestSupport.h"
#include "files/GameFiles.h"
#include "files/ReplayFields.h"
#include "files/ReplayWriter.h"
#include "support/CaseNames.h"

namespace velmoc {
namespace {

using test::PlayedGame;

// Eleven K cells make one whole line of the 11 × 11 board with no panel in it.
const std::string kK11(11, 'K');

// Marks the test failed if the save fails, but still returns the bytes, so later comparisons run.
std::string Saved(const Game& game) {
    const EncodedFile file = GameFiles::SaveReplayData(game);
    EXPECT_TRUE(file.Result.Ok());
    return file.Bytes;
}

// Returns the saved file split back into decoded lines, for checks on a single line.
std::vector<std::string> SavedLines(const Game& game) {
    return SplitLines(Cp932::Decode(Saved(game)).value());
}

// Status 0010000001 means snapshot 1, no redo rows, no panels taken, bell 0 and attack index 1.
// Snapshot 1 gives rows 0 and 1. The board is 11 lines of 11 cells, with the 25 panels as a 5 × 5
// block of empty cells among K cells.
TEST(ReplayLayout, NewGame) {
    PlayedGame g;
    EXPECT_EQ(Saved(g.game),
              test::EncodeLines({
                  "velmoc reappearance file ver3.07",
                  DefaultRuleString(),
                  "シアン",
                  "マゼンタ",
                  "イエロー",
                  "0010000001",
                  std::string(27, '0'),  // row 0: attack index, 25 panels, 1 attack state
                  std::string(38, '0'),  // three players, first panel, question record
                  "1" + std::string(26, '0'),
                  std::string(38, '0'),
                  kK11 + kK11 + kK11 + "KKK00000KKKKKK00000KKKKKK00000KKKKKK00000KKKKKK00000KKK" +
                      kK11 + kK11 + kK11,
                  std::string(27, '0'),
              }));
}

TEST(ReplayLayout, ExampleGame) {
    PlayedGame g;
    test::PlayExampleGame(g);
    // An A line holds the attack index, then panels 1 to 25 at positions 1 to 25 holding the
    // owner's number, then the attack state. This one has Magenta (2) at panel 8 and Cyan (1) at
    // panel 13.
    const std::string afterMagenta =
        "1" + std::string(7, '0') + "2" + "0000" + "1" + std::string(12, '0') + "0";
    EXPECT_EQ(Saved(g.game),
              test::EncodeLines({
                  "velmoc reappearance file ver3.07",
                  DefaultRuleString(),
                  "シアン",
                  "マゼンタ",
                  "イエロー",
                  "0060000301",
                  std::string(27, '0'),
                  std::string(38, '0'),
                  "1" + std::string(26, '0'),
                  std::string(28, '0') + "0001130001",  // Cyan takes the start panel 13
                  "1" + std::string(12, '0') + "1" + std::string(13, '0'),
                  "120001000"
                  "000000000"
                  "000000000"
                  "1"
                  "0002080000",
                  afterMagenta,
                  "120001000"
                  "120001000"
                  "000000000"
                  "1"
                  "0009000000",
                  afterMagenta,
                  "120001000"
                  "120001000"
                  "000000000"
                  "1"
                  "0003990000",
                  afterMagenta,
                  "120001000"
                  "120001000"
                  "002000001"
                  "1"
                  "0001180000",
                  "1" + std::string(7, '0') + "2" + "0000" + "1" + "0000" + "1" +
                      std::string(7, '0') + "0",
                  "240002000"
                  "120001000"
                  "001000001"
                  "1"
                  "0000000000",
                  kK11 + kK11 + kK11 + "KKK00000KKKKKK00000KKKKKK02110KKKKKK00000KKKKKK00000KKK" +
                      kK11 + kK11 + kK11,
                  "240002000"
                  "120001000"
                  "001000001",
              }));
}

// Ten panels give Cyan 120; 120 - 100 = 20 is K in base 36, so the score is written AK. Snapshot
// 11 gives 12 rows, hence 2 + 3 + 1 + 24 + 2 lines. The line three from the end is the last row's
// B line.
TEST(ReplayLayout, ScoresOfOneHundredAndMore) {
    PlayedGame g;
    for (int panel = 1; panel <= 10; ++panel) g.Take(1, panel);
    ASSERT_EQ(g.s().Score[0], 120);
    const std::vector<std::string> lines = SavedLines(g.game);
    ASSERT_EQ(lines.size(), 2u + 3u + 1u + 2u * 12u + 2u);
    EXPECT_EQ(lines.back(),
              "AK0010000"
              "000000000"
              "000000000");
    // The rest of the line keeps its positions.
    EXPECT_EQ(lines[lines.size() - 3].substr(0, 9), "AK0010000");
}

// A game played into some phase; the file must bring back exactly that game.
struct Phase {
    const char* name;
    std::function<void(PlayedGame&)> play;
    // False when the rule string's map is adjusted on the way (cancelled board editor).
    bool rulesKept = true;
};

void PrintTo(const Phase& phase, std::ostream* os) {
    *os << phase.name;
}

// Players take panels 1 to 20 in turn by panel % 3 + 1: panel 1 goes to player 2, panel 2 to
// player 3, panel 3 to player 1. This leaves 5 of the 25 panels.
void TakeUpToAttackChance(PlayedGame& g) {
    for (int panel = 1; panel <= 20; ++panel) g.Take(panel % 3 + 1, panel);
}

// Player 2 takes panel 21 and then clears panel 1 as the attack target, as the record row in
// AttackTargetWanted shows.
void PlayAttackChance(PlayedGame& g) {
    TakeUpToAttackChance(g);
    g.Take(2, 21);
    g.ClearTarget(1);
}

// Takes five panels from panel 13 onward and records a wrong answer by player 2, then passes
// questions with Through until the count is reached. If the Thru button goes off first, the
// assertion fails the test.
void PlayQuestions(PlayedGame& g, int questions) {
    for (int panel = 13; panel <= 17; ++panel) g.Take(panel % 3 + 1, panel);
    g.Wrong(2);
    while (g.s().QuestionNo() < questions && g.s().Buttons.Thru) g.game.Through();
    ASSERT_EQ(g.s().QuestionNo(), questions);
}

// 13 panels in a 4 x 4 box with holes, a colour-10 panel, start panel 4, attack chances at 2
// and 1 remaining panels, a limit of 20 and a penalty of 1.
const std::string kOddBoard = test::MapRules({"@@@", "@J[@", "@Z@@", "@@@@"},
                                             "04"
                                             "2"
                                             "\"!       "
                                             "3"
                                             "020"
                                             "1");

class ReplayRoundTrip : public testing::TestWithParam<Phase> {};

TEST_P(ReplayRoundTrip, SaveLoadSaveAndStepThroughTheHistory) {
    PlayedGame original;
    GetParam().play(original);
    // The file is written from original, loaded into a game set up differently, and written again;
    // both byte strings must match.
    const std::string first = Saved(original.game);
    const bool rulesKept = GetParam().rulesKept;
    // The file's rule string equals the game's exactly when rulesKept is true; the cancelled
    // editor phases change the map on the way.
    EXPECT_EQ(ReplayWriter::FileGame(original.game).RuleString == original.s().RuleString,
              rulesKept);

    // A game on another board, in the middle of a question: all of it must go.
    PlayedGame loaded(test::MapRules({"@@@", "@@@"},
                                     "01"
                                     "1"
                                     "!        "
                                     "3"
                                     "050"
                                     "2"));
    loaded.Take(3, 2);
    loaded.game.SetTemporaryRules(9, 9);
    loaded.game.SelectPlayer(0);
    // Loading must replace the other board, the taken panel, the temporary rules and the
    // selection, or the second save would differ.
    ASSERT_TRUE(GameFiles::LoadReplayData(loaded.game, first).Ok());
    EXPECT_EQ(Saved(loaded.game), first);

    while (original.s().AttackAnimating) original.game.AttackTimerTick();
    EXPECT_EQ(test::HistoryDump(loaded.s(), rulesKept), test::HistoryDump(original.s(), rulesKept));
    if (!rulesKept) {
        EXPECT_EQ(loaded.s().RuleString, ReplayWriter::FileGame(original.game).RuleString);
    }

    // Steps both games back to the first snapshot and then forward to the last, comparing at each
    // step. The loaded game must offer Undo and Fwd exactly where the original does.
    int steps = 0;
    while (original.s().Buttons.Undo) {
        ASSERT_TRUE(loaded.s().Buttons.Undo) << "after " << steps << " steps back";
        original.game.Undo();
        loaded.game.Undo();
        ASSERT_EQ(test::PlayDump(loaded.s(), rulesKept), test::PlayDump(original.s(), rulesKept));
        ++steps;
    }
    EXPECT_FALSE(loaded.s().Buttons.Undo);
    // Going back ends at snapshot 1, the index a new game's status line starts with.
    EXPECT_EQ(original.s().SnapshotIndex, 1);
    while (original.s().Buttons.Fwd) {
        ASSERT_TRUE(loaded.s().Buttons.Fwd);
        original.game.Redo();
        loaded.game.Redo();
        ASSERT_EQ(test::PlayDump(loaded.s(), rulesKept), test::PlayDump(original.s(), rulesKept));
    }
    EXPECT_FALSE(loaded.s().Buttons.Fwd);
}

// UndoneWithRedoRows leaves three rows past the snapshot, which the status line counts as redo
// rows. The first two CancelledEditor phases are not rulesKept, because RebuildRuleStringMap
// writes Z for a cleared panel.
INSTANTIATE_TEST_SUITE_P(
    Phases, ReplayRoundTrip,
    testing::Values(Phase{"NewGame", [](PlayedGame&) {}},
                    Phase{"ExampleGame", test::PlayExampleGame},
                    Phase{"UndoneWithRedoRows",
                          [](PlayedGame& g) {
                              test::PlayExampleGame(g);
                              for (int i = 0; i < 3; ++i) g.game.Undo();
                          }},
                    Phase{"AttackChanceAnnounced", TakeUpToAttackChance},
                    Phase{"AttackTargetBeingCleared",
                          [](PlayedGame& g) {
                              // A panel is clicked and the timer ticks once, so the file is
                              // written in the middle of clearing the target.
                              TakeUpToAttackChance(g);
                              g.Take(2, 21);
                              g.game.ClickPanel(0);
                              g.game.AttackTimerTick();
                          }},
                    Phase{"AttackChanceOver", PlayAttackChance},
                    // A menu command cancels the target's choice and the next player answers
                    // wrongly: the question counts two answers.
                    Phase{"AttackTargetCancelledThenWrongAnswer",
                          [](PlayedGame& g) {
                              TakeUpToAttackChance(g);
                              g.Take(2, 21);
                              g.game.CancelAnswer();
                              g.Wrong(3);
                              // Each answer adds to one player's correct or wrong count, so the
                              // sum across players counts the answers given.
                              int answers = 0;
                              for (int k = 0; k < kPlayerCount; ++k) {
                                  answers += g.s().CorrectCount[k] + g.s().WrongCount[k];
                              }
                              ASSERT_EQ(answers, g.s().QuestionNo() + 1);
                          }},
                    Phase{"FullBoard", [](PlayedGame& g) { g.FillBoard(); }},
                    Phase{"BellRungWithPenalties", [](PlayedGame& g) { PlayQuestions(g, 55); }},
                    Phase{"FourHundredNinetyNineQuestions",
                          [](PlayedGame& g) { PlayQuestions(g, 499); }},
                    Phase{"FullHistoryPartlyUndone",
                          [](PlayedGame& g) {
                              // Ten undos after 499 questions leave ten redo rows to be written
                              // and read back.
                              PlayQuestions(g, 499);
                              for (int i = 0; i < 10; ++i) g.game.Undo();
                          }},
                    Phase{"OddBoardWithNamesAndBlankTimings",
                          [](PlayedGame& g) {
                              // The odd board with names that mix scripts, an empty name, and one
                              // full of quotes and a comma; each must come back as it was.
                              g.game.AcceptRuleString(kOddBoard);
                              g.game.SetPlayerName(0, "①髙ｶﾅ");
                              g.game.SetPlayerName(1, "");
                              g.game.SetPlayerName(2, "\"a\"\"b, c\"");
                              g.Take(1, 4);
                              g.Take(2, 1);
                              g.Wrong(3);
                          }},
                    Phase{"CancelledEditorWithClearedPanel",
                          [](PlayedGame& g) {
                              PlayAttackChance(g);
                              g.game.RebuildRuleStringMap();
                              ASSERT_EQ(g.s().RuleString[20], 'Z');  // panel 1, cleared
                          },
                          false},
                    Phase{"CancelledEditorThenReset",
                          [](PlayedGame& g) {
                              PlayAttackChance(g);
                              g.game.RebuildRuleStringMap();
                              g.game.ResetGame();
                              g.Take(1, 2);
                          },
                          false},
                    Phase{"CancelledEditorOnFullBoard",
                          [](PlayedGame& g) {
                              // A full board leaves no cleared panel, so here the rebuilt map is
                              // the rule string the file writes.
                              g.FillBoard();
                              g.game.RebuildRuleStringMap();
                          }}),
    test::CaseName());

// The rebuilt map holds Z at position 20 for cleared panel 1, while the file writes @ there. The
// loaded board therefore still has 25 panels, with panel 1 cleared rather than removed.
TEST(ReplayFile, CancelledEditorMapKeepsThePanelsOfTheGame) {
    PlayedGame g;
    PlayAttackChance(g);
    g.game.RebuildRuleStringMap();
    const std::string rules = SavedLines(g.game).at(1);
    std::string expected = g.s().RuleString;
    expected[20] = '@';  // the cleared panel 1 stays a panel of the map
    EXPECT_EQ(rules, expected);

    PlayedGame loaded;
    ASSERT_TRUE(GameFiles::LoadReplayData(loaded.game, Saved(g.game)).Ok());
    EXPECT_EQ(loaded.s().PanelCount, 25);
    EXPECT_EQ(loaded.s().Cell(0), kClearedCell);
    // The cleared panel can be taken again, as in the game that was saved.
    loaded.Take(3, 1);
    EXPECT_EQ(loaded.s().Cell(0), 3);
}

// A full board leaves a map whose panels all hold a colour; the file keeps it as the game
// holds it (the phase above compares the whole history), so a reset of the loaded game starts
// where a reset of the saved one would.
TEST(ReplayFile, CancelledEditorOnFullBoardKeepsItsMap) {
    PlayedGame g;
    g.FillBoard();
    g.game.RebuildRuleStringMap();
    const std::string rules = g.s().RuleString;
    ASSERT_EQ(rules.substr(0, kMaxPanels).find_first_of("@Z"), std::string::npos);
    EXPECT_EQ(SavedLines(g.game).at(1), rules);

    PlayedGame loaded;
    ASSERT_TRUE(GameFiles::LoadReplayData(loaded.game, Saved(g.game)).Ok());
    EXPECT_EQ(loaded.s().RuleString, rules);

    // With every panel coloured, both reset games start already over, and from the same map.
    g.game.ResetGame();
    loaded.game.ResetGame();
    EXPECT_TRUE(loaded.s().GameOver());
    EXPECT_EQ(test::PlayDump(loaded.s()), test::PlayDump(g.s()));
}

// A menu command during the attack chance's target choice cancels the selection first; the
// unfinished question is not part of the file, which holds the game before it.
TEST(ReplayFile, AttackTargetWanted) {
    // Either way the file holds the game from before panel 21 was taken. The loaded game is back
    // at the attack chance with state On, and playing the choice again gives the record row: flag
    // 1, player 2, panel 21, target 1.
    for (const bool cancelledByMenu : {false, true}) {
        PlayedGame g;
        TakeUpToAttackChance(g);
        const std::string before = test::PlayDump(g.s());
        g.Take(2, 21);
        ASSERT_TRUE(g.s().AttackTargetWanted());
        if (cancelledByMenu) g.game.CancelAnswer();
        const std::string first = Saved(g.game);

        PlayedGame loaded;
        ASSERT_TRUE(GameFiles::LoadReplayData(loaded.game, first).Ok());
        EXPECT_EQ(Saved(loaded.game), first);
        EXPECT_EQ(test::PlayDump(loaded.s()), before);
        EXPECT_EQ(loaded.s().AttackState[0], AttackStage::On);

        loaded.Take(2, 21);
        loaded.ClearTarget(1);
        EXPECT_EQ(loaded.s().AttackState[0], AttackStage::Done);
        EXPECT_EQ(loaded.s().Cell(0), kClearedCell);
        EXPECT_EQ(loaded.s().QuestionRecord[21], (RecordRow{1, 2, 21, 1, 1}));
    }
}

// The file keeps the rule string's own limit and penalty, so the loaded game has 50 and 2 rather
// than the temporary 30 and 5.
TEST(ReplayFile, TemporaryRulesAreNotKept) {
    PlayedGame g;
    g.game.SetTemporaryRules(30, 5);
    PlayedGame loaded;
    ASSERT_TRUE(GameFiles::LoadReplayData(loaded.game, Saved(g.game)).Ok());
    EXPECT_EQ(loaded.s().LimQ, 50);
    EXPECT_EQ(loaded.s().Pty, 2);
}

TEST(ReplayFile, NamesInCodePage932) {
    PlayedGame g;
    g.game.SetPlayerName(0, "〜−①");
    g.game.SetPlayerName(1, "髙橋ｶﾅ");
    // The names are written as code page 932 bytes between line ends. The first name's codes read
    // back as other characters, yet saving the loaded game gives the same bytes.
    const std::string first = Saved(g.game);
    EXPECT_NE(first.find("\r\n\x81\x60\x81\x7c\x87\x40\r\n\xfb\xfc\x8b\xb4\xb6\xc5\r\n"),
              std::string::npos);

    PlayedGame loaded;
    ASSERT_TRUE(GameFiles::LoadReplayData(loaded.game, first).Ok());
    EXPECT_EQ(loaded.s().PlayerName[0], "～－①");  // the code page's reading of the same codes
    EXPECT_EQ(loaded.s().PlayerName[1], "髙橋ｶﾅ");
    EXPECT_EQ(Saved(loaded.game), first);
}

TEST(ReplayFile, NameThatCodePage932CannotHold) {
    // An emoji, a yen sign and a line feed are each refused. The refusal names the player counted
    // from one and comes with no bytes.
    const std::vector<std::pair<int, std::string>> cases{{2, "😀"}, {3, "¥100"}, {1, "two\nlines"}};
    for (const auto& [player, name] : cases) {
        PlayedGame g;
        g.game.SetPlayerName(PlayerIndex(player), name);
        const EncodedFile file = GameFiles::SaveReplayData(g.game);
        EXPECT_EQ(file.Result.Error, FileError::UnwritableName) << name;
        EXPECT_EQ(file.Result.Player, player) << name;
        EXPECT_TRUE(file.Bytes.empty());
    }
}

TEST(ReplayFile, NumbersThatDoNotFitTheirFields) {
    PlayedGame g;
    // Each edit breaks one value of a new game: a rest count of 10 in a one-character field, a
    // score past kMaxScore, a negative cell, a record panel of three digits, and snapshot 2 where
    // a new game has only rows 0 and 1.
    const std::vector<std::function<void(SavedGame&)>> edits{
        [](SavedGame& s) { s.RestCount[0] = 10; },
        [](SavedGame& s) { s.Score[1] = kMaxScore + 1; },
        [](SavedGame& s) { s.Rows[1][1] = -1; },
        [](SavedGame& s) { s.Records[0][kRecPanel] = 100; },
        [](SavedGame& s) { s.SnapshotIndex = 2; },  // no row for it
    };
    // FileGame gives the values the file would hold. Write refuses the whole file when any one of
    // them cannot be written, and returns no bytes.
    for (const auto& edit : edits) {
        SavedGame saved = ReplayWriter::FileGame(g.game);
        edit(saved);
        const EncodedFile file = ReplayWriter::Write(saved);
        EXPECT_EQ(file.Result.Error, FileError::UnwritableValue);
        EXPECT_TRUE(file.Bytes.empty());
    }
}

}  // namespace
}  // namespace velmoc
