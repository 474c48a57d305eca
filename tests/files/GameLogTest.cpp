// The game log: the example game byte for byte, and table-driven tests of its sections.
#include <gtest/gtest.h>

#include <filesystem>

#include "FilesTestSupport.h"
#include "files/GameFiles.h"
#include "files/GameLogWriter.h"
#include "support/CaseNames.h"
#include "support/TempFileTest.h"

namespace velmoc {
namespace {

namespace fs = std::filesystem;
using test::PlayedGame;

// Each line gets CR LF, the form the log writer's text parts are compared in.
std::string Lines(const std::vector<std::string>& lines) {
    return JoinLines(lines);
}

TEST(GameLog, ExampleGameByteForByte) {
    PlayedGame g;
    test::PlayExampleGame(g);
    const EncodedFile log = GameLogWriter::Write(g.s());
    // Stops here, so Bytes is never compared for a failed write.
    ASSERT_TRUE(log.Result.Ok());
    EXPECT_EQ(log.Bytes, test::EncodeLines({
                             "シアン：シアン　　マゼンタ：マゼンタ　　イエロー：イエロー　　",
                             "",
                             "",
                             "Ｃ１３　",
                             "",
                             "Ｍ　８　スルー　Ｙ × 　Ｃ１８　",
                             "",
                             "",
                             "+----+----+----+----+----+",
                             "| １ | ２ | ３ | ４ | ５ |",
                             "+----+----+----+----+----+",
                             "| ６ | ７ |ＭＭ| ９ | 10 |",
                             "+----+----+----+----+----+",
                             "| 11 | 12 |ＣＣ| 14 | 15 |",
                             "+----+----+----+----+----+",
                             "| 16 | 17 |ＣＣ| 19 | 20 |",
                             "+----+----+----+----+----+",
                             "| 21 | 22 | 23 | 24 | 25 |",
                             "+----+----+----+----+----+",
                             "",
                             "",
                             "シアン　：　２４点　          ○  2　×  0",
                             "マゼンタ：　１２点　          ○  1　×  0",
                             "イエロー：　　０点　o         ○  0　×  1",
                             "",
                             "問題数：　　５　　　スルー：　　１",
                         }));
    // Code page 932: the line ends with two ideographic spaces and CR LF.
    EXPECT_EQ(log.Bytes.substr(0, 8), "\x83\x56\x83\x41\x83\x93\x81\x46");
    // The three CR LF pairs are the end of the name line and the two empty lines that follow it in
    // the expected lines.
    EXPECT_NE(log.Bytes.find("\x81\x40\x81\x40\r\n\r\n\r\n\x82\x62"), std::string::npos);
}

TEST(GameLog, NoQuestionYet) {
    PlayedGame g;
    g.game.SetPlayerName(0, "〜①");
    g.game.SetPlayerName(1, "");
    // Text gives the UTF-8 text before encoding, so the name "〜①" is compared as it was set.
    const std::string text = GameLogWriter::Text(g.s());
    // The name line is followed by five CR LF pairs: the two empty lines before the questions and
    // the three that end a section with no questions.
    EXPECT_EQ(text.substr(0, text.find("+----")),
              "シアン：〜①　　マゼンタ：　　イエロー：イエロー　　\r\n" +
                  std::string("\r\n\r\n\r\n\r\n\r\n"));
}

// --- The questions ------------------------------------------------------------------------

constexpr RecordRow kThrough{0, 9, 0, 0, 0};
// A third field of 99 marks a wrong answer, which the log writes as the player's letter and ×.
constexpr RecordRow Wrong(int p) {
    return {0, static_cast<std::int16_t>(p), 99, 0, 0};
}
constexpr RecordRow Took(int p, int n) {
    return {0, static_cast<std::int16_t>(p), static_cast<std::int16_t>(n), 0, 0};
}
// A last field of 1 makes the entry end its paragraph (see StartPanelEndsTheParagraph).
constexpr RecordRow TookStart(int p, int n) {
    return {0, static_cast<std::int16_t>(p), static_cast<std::int16_t>(n), 0, 1};
}
// A first field of 1 plus a target makes the entry an attack chance, written in a paragraph of its
// own.
constexpr RecordRow Attack(int p, int n, int target) {
    return {1, static_cast<std::int16_t>(p), static_cast<std::int16_t>(n),
            static_cast<std::int16_t>(target), 1};
}

std::vector<RecordRow> Throughs(int n) {
    return std::vector<RecordRow>(static_cast<std::size_t>(n), kThrough);
}

// a is taken by value, so the left operand is extended and returned without changing the caller's
// vector; this is how Throughs(7) gets a tail.
std::vector<RecordRow> operator+(std::vector<RecordRow> a, const std::vector<RecordRow>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// n of zero or less gives an empty string.
std::string Repeat(const std::string& text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
}

struct QuestionCase {
    const char* name;
    std::vector<RecordRow> records;
    std::string text;
};

void PrintTo(const QuestionCase& c, std::ostream* os) {
    *os << c.name;
}

class LogQuestions : public testing::TestWithParam<QuestionCase> {};

TEST_P(LogQuestions, Paragraphs) {
    GameState s;
    // Rows 1..N hold the N finished questions, and row N+1 is the question in progress. For four
    // records SnapshotIndex is 5, so Questions writes rows 1..4.
    s.SnapshotIndex = static_cast<int>(GetParam().records.size()) + 1;
    for (std::size_t q = 0; q < GetParam().records.size(); ++q)
        s.QuestionRecord[q + 1] = GetParam().records[q];
    s.QuestionRecord[s.SnapshotIndex] = Took(1, 5);  // the question in progress is not written
    EXPECT_EQ(GameLogWriter::Questions(s), GetParam().text);
}

const std::string kEnd = "\r\n\r\n\r\n";  // after the last question

// Entries are separated by an ideographic space. The eighth entry of a paragraph ends it with CR
// LF CR LF instead, and so does a start-panel entry, once even when it is the eighth. An attack
// chance always gets a break before it, even right after one, and ends with a break and no
// trailing space. One-digit panels and targets are padded with an ideographic space.
INSTANTIATE_TEST_SUITE_P(
    Rules, LogQuestions,
    testing::Values(
        QuestionCase{"NoQuestion", {}, kEnd},
        QuestionCase{"EachKindOfEntry",
                     {Took(1, 8), Wrong(3), kThrough, Took(2, 13)},
                     "Ｃ　８　Ｙ × 　スルー　Ｍ１３　" + kEnd},
        QuestionCase{"EightEntriesEndTheParagraph", Throughs(8),
                     Repeat("スルー　", 7) + "スルー\r\n\r\n" + kEnd},
        QuestionCase{"NinthEntryStartsTheNextParagraph", Throughs(9),
                     Repeat("スルー　", 7) + "スルー\r\n\r\nスルー　" + kEnd},
        QuestionCase{"SeventeenEntries", Throughs(17),
                     Repeat(Repeat("スルー　", 7) + "スルー\r\n\r\n", 2) + "スルー　" + kEnd},
        QuestionCase{"StartPanelEndsTheParagraph",
                     {kThrough, TookStart(1, 13), Took(2, 8)},
                     "スルー　Ｃ１３　\r\n\r\nＭ　８　" + kEnd},
        QuestionCase{"StartPanelAsEighthEntryEndsItOnce",
                     Throughs(7) + std::vector<RecordRow>{TookStart(1, 13), kThrough},
                     Repeat("スルー　", 7) + "Ｃ１３\r\n\r\nスルー　" + kEnd},
        QuestionCase{"AttackChanceStandsAlone",
                     {Took(2, 8), Attack(1, 12, 5), Wrong(3)},
                     "Ｍ　８　\r\n\r\nＣ１２　> 　５\r\n\r\nＹ × 　" + kEnd},
        QuestionCase{"AttackChanceRightAfterABreak",
                     {TookStart(1, 13), Attack(3, 9, 21)},
                     "Ｃ１３　\r\n\r\n\r\n\r\nＹ　９　> ２１\r\n\r\n" + kEnd},
        QuestionCase{"AttackChanceAfterSevenEntries",
                     Throughs(7) + std::vector<RecordRow>{Attack(2, 1, 2), kThrough},
                     Repeat("スルー　", 7) + "\r\n\r\nＭ　１　> 　２\r\n\r\nスルー　" + kEnd}),
    test::CaseName());

// --- The board ----------------------------------------------------------------------------

struct BoardCase {
    const char* name;
    std::vector<std::string> map;
    std::vector<std::pair<int, int>> takes;  // player, panel
    std::vector<std::string> drawing;
};

void PrintTo(const BoardCase& c, std::ostream* os) {
    *os << c.name;
}

class LogBoard : public testing::TestWithParam<BoardCase> {};

TEST_P(LogBoard, Drawing) {
    // Every case uses the same rule text; only the map and the takes differ.
    PlayedGame g(test::MapRules(GetParam().map,
                                "00"
                                "0"
                                "         "
                                "3"
                                "050"
                                "2"));
    // Takes are applied in order with the panel numbers the drawing shows.
    for (const auto& [player, panel] : GetParam().takes) g.Take(player, panel);
    std::vector<std::string> lines = GetParam().drawing;
    // The drawing ends with two empty lines, so the expected text gets two bare CR LF pairs.
    lines.push_back("");
    lines.push_back("");
    EXPECT_EQ(GameLogWriter::BoardDrawing(g.s()), Lines(lines));
}

// Panel numbers count across rows and skip "[" holes and "Z" cells, while letter cells keep their
// numbers. So "@J[@" shows ４, a colour, a hole and ６. The box starts at the first row and column
// that hold a cell, so the empty row and the leading hole in ThreeColumnsAwayFromTheCorner leave
// no margin. One-digit numbers are full-width and two-digit ones ASCII.
INSTANTIATE_TEST_SUITE_P(
    Shapes, LogBoard,
    testing::Values(
        // Holes inside the box keep the lines aligned; a "Z" cell shows as cleared.
        BoardCase{"NotRectangular",
                  {"@@@", "@J[@", "@Z@@", "@@@@"},
                  {{1, 1}, {2, 11}},
                  {"+----+----+----+----+", "|ＣＣ| ２ | ３ |    |", "+----+----+----+----+",
                   "| ４ |シグ|    | ６ |", "+----+----+----+----+", "| ７ |A.C.| ８ | ９ |",
                   "+----+----+----+----+", "| 10 |ＭＭ| 12 | 13 |", "+----+----+----+----+"}},
        BoardCase{"ThreeColumnsAwayFromTheCorner",
                  {"", "[@@@"},
                  {},
                  {"+----+----+----+", "| １ | ２ | ３ |", "+----+----+----+"}},
        BoardCase{"EveryColour",
                  {"ABCDEFGHI", "JKLMNOPQR", "STUVWXY@@"},
                  {},
                  {"+----+----+----+----+----+----+----+----+----+",
                   "|ＣＣ|ＭＭ|ＹＹ|青色|緑色|赤色|コバ|青竹|江紫|",
                   "+----+----+----+----+----+----+----+----+----+",
                   "|シグ|黄緑|橙色|黒色|鉄色|フリ|セピ|セル|水色|",
                   "+----+----+----+----+----+----+----+----+----+",
                   "|京紫|桃色|萌葱|山吹|サフ|すみ|カー| 26 | 27 |",
                   "+----+----+----+----+----+----+----+----+----+"}}),
    test::CaseName());

TEST(GameLog, ClearedPanel) {
    PlayedGame g;
    // Player 1 takes panels 1..21, which fill rows one to four of the 5 by 5 board, and panel 7 is
    // then cleared.
    for (int panel = 1; panel <= 21; ++panel) g.Take(1, panel);
    g.ClearTarget(7);
    const std::string drawing = GameLogWriter::BoardDrawing(g.s());
    // Panel 7 is the second cell of the second row, so A.C. stands among four ＣＣ cells there.
    EXPECT_NE(drawing.find("|ＣＣ|A.C.|ＣＣ|ＣＣ|ＣＣ|\r\n"), std::string::npos) << drawing;
}

// --- Scores and totals --------------------------------------------------------------------

struct PlayerNumbers {
    // In order: Score, RestCount, CorrectCount and WrongCount.
    int score, rest, correct, wrong;
};

TEST(GameLog, Scores) {
    // Names are padded to the width of マゼンタ. Scores take three full-width columns, right-aligned
    // with ideographic spaces. Then come one "o" per rest in ten columns (3 gives "ooo" and seven
    // spaces), and ○ and × counts right-aligned in three ASCII columns, so 999 fills "×999".
    const std::vector<std::pair<std::array<PlayerNumbers, 3>, std::vector<std::string>>> cases{
        {{{{24, 0, 2, 0}, {12, 0, 1, 0}, {0, 1, 0, 1}}},
         {"シアン　：　２４点　          ○  2　×  0", "マゼンタ：　１２点　          ○  1　×  0",
          "イエロー：　　０点　o         ○  0　×  1"}},
        {{{{972, 10, 81, 999}, {108, 11, 120, 15}, {5, 3, 0, 7}}},
         {"シアン　：９７２点　oooooooooo○ 81　×999", "マゼンタ：１０８点　oooooooooo○120　× 15",
          "イエロー：　　５点　ooo       ○  0　×  7"}},
    };
    for (const auto& [players, lines] : cases) {
        GameState s;
        for (int k = 0; k < kPlayerCount; ++k) {
            const PlayerNumbers& p = players[static_cast<std::size_t>(k)];
            s.Score[k] = p.score;
            s.RestCount[k] = p.rest;
            s.CorrectCount[k] = p.correct;
            s.WrongCount[k] = p.wrong;
        }
        EXPECT_EQ(GameLogWriter::Scores(s), Lines(lines));
    }
}

TEST(GameLog, Totals) {
    struct Case {
        int snapshotIndex, correct, wrong;
        std::string line;
    };
    // Questions are SnapshotIndex - 1, and throughs are questions minus all correct and wrong
    // answers: 6 gives 5 and 5 - 3 - 1 = 1; 500 gives 499 and 250; 21 gives 20 and -1.
    const std::vector<Case> cases{
        {1, 0, 0, "問題数：　　０　　　スルー：　　０"},
        {6, 3, 1, "問題数：　　５　　　スルー：　　１"},
        {500, 200, 49, "問題数：４９９　　　スルー：２５０"},
        // An attack chance question whose target was never chosen counts its correct answer.
        {21, 21, 0, "問題数：　２０　　　スルー：　－１"},
    };
    for (const Case& c : cases) {
        GameState s;
        s.SnapshotIndex = c.snapshotIndex;
        // Correct and wrong answers sit on different players, so the through count must sum over
        // players.
        s.CorrectCount[1] = c.correct;
        s.WrongCount[2] = c.wrong;
        // The totals line comes after an empty line and ends with CR LF.
        EXPECT_EQ(GameLogWriter::Totals(s), "\r\n" + c.line + "\r\n");
    }
}

// --- Writing the file ---------------------------------------------------------------------

class LogFile : public test::TempFileTest {
  protected:
    LogFile() : TempFileTest("velmoc-log", "velmoc.log") {}
    // An old log is written before each test, so a test can tell a replaced file from one left
    // alone.
    void SetUp() override { Put("the old log\r\n"); }
};

TEST_F(LogFile, ReplacesTheOldLog) {
    PlayedGame g;
    test::PlayExampleGame(g);
    ASSERT_TRUE(GameFiles::WriteLog(g.game, path_).Ok());
    // WriteLog puts on disk exactly the bytes GameLogWriter::Write produces.
    EXPECT_EQ(Contents(), GameLogWriter::Write(g.s()).Bytes);
}

TEST_F(LogFile, NameThatCodePage932CannotHoldWritesNothing) {
    PlayedGame g;
    g.game.SetPlayerName(2, "🎉");
    const FileResult result = GameFiles::WriteLog(g.game, path_);
    EXPECT_EQ(result.Error, FileError::UnwritableName);
    // Player is one-based: the name set at index 2 is reported as player 3.
    EXPECT_EQ(result.Player, 3);
    // A failed write leaves the old file untouched rather than truncating it.
    EXPECT_EQ(Contents(), "the old log\r\n");
}

}  // namespace
}  // namespace velmoc
