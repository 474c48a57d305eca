// Reading replay files: versions, version 3.02's quoted lines, lenient details, and every kind
// of malformed file, which must leave the running game exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "FilesTestSupport.h"
#include "files/GameFiles.h"
#include "files/ReplayFields.h"
#include "files/ReplayReader.h"
#include "support/CaseNames.h"
#include "support/TempFileTest.h"

namespace velmoc {
namespace {

namespace fs = std::filesystem;
using test::PlayedGame;

// The example game's file as UTF-8 lines: 0 header, 1 rule string, 2..4 names, 5 status,
// 6..19 rows 0..6 (A and B), 20 board, 21 players.
std::vector<std::string> ExampleLines() {
    // Saves the example game and decodes the bytes as code page 932, so each case can edit
    // readable lines and encode them again; value() expects the save to decode.
    PlayedGame g;
    test::PlayExampleGame(g);
    return SplitLines(Cp932::Decode(GameFiles::SaveReplayData(g.game).Bytes).value());
}

// This is the history every readable variant must reproduce after loading.
std::string ExampleDump() {
    PlayedGame g;
    test::PlayExampleGame(g);
    return test::HistoryDump(g.s());
}

using Lines = std::vector<std::string>;

// Lines with one of them replaced by raw bytes that need not be code page 932.
std::string WithRawLine(Lines lines, std::size_t index, const std::string& raw) {
    // A control byte marks the line, so the raw bytes are put in after encoding, where the encoder
    // cannot refuse or convert them. find takes the first \x01, so no other line may hold one.
    lines[index] = "\x01";
    std::string bytes = test::EncodeLines(lines);
    bytes.replace(bytes.find('\x01'), 1, raw);
    return bytes;
}

// Wraps a line the way version 3.02 lines are read, doubling each quote inside: a"b becomes
// "a""b".
std::string Quoted(const std::string& line) {
    std::string out = "\"";
    for (const char c : line) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// --- Files that load ---------------------------------------------------------------------

struct Readable {
    const char* name;
    std::function<std::string(Lines)> file;
};

// Lets gtest print a case by its name instead of its function object.
void PrintTo(const Readable& c, std::ostream* os) {
    *os << c.name;
}

class ReadableFile : public testing::TestWithParam<Readable> {};

TEST_P(ReadableFile, LoadsAsTheExampleGame) {
    PlayedGame g;
    // Each variant edits the example game's lines; the loaded history must still equal the
    // example's own.
    const FileResult result = GameFiles::LoadReplayData(g.game, GetParam().file(ExampleLines()));
    ASSERT_TRUE(result.Ok()) << static_cast<int>(result.Error);
    EXPECT_EQ(test::HistoryDump(g.s()), ExampleDump());
}

std::string WithHeader(Lines lines, const std::string& header) {
    lines[0] = header;
    return test::EncodeLines(lines);
}

// Versions below ten load, and a header with no number reads as version 0, which also loads. The
// header is judged by its first field, so quotes, leading blanks and text after a comma do not
// matter.
INSTANTIATE_TEST_SUITE_P(
    Variants, ReadableFile,
    testing::Values(
        Readable{"AsWritten", [](Lines l) { return test::EncodeLines(l); }},
        Readable{"OlderVersion",
                 [](Lines l) { return WithHeader(l, "velmoc reappearance file ver2.50"); }},
        Readable{"LastVersionBelowTen",
                 [](Lines l) { return WithHeader(l, "velmoc reappearance file ver9.99"); }},
        Readable{"NoVersionNumber",
                 [](Lines l) { return WithHeader(l, "velmoc reappearance file ver"); }},
        Readable{"QuotedHeader",
                 [](Lines l) { return WithHeader(l, "\"velmoc reappearance file ver3.07\""); }},
        Readable{"HeaderAsFieldBeforeAComma",
                 [](Lines l) { return WithHeader(l, "  velmoc reappearance file ver3.07,x"); }},
        Readable{"BareLineFeeds",
                 [](Lines l) {
                     std::string bytes = test::EncodeLines(l);
                     // Leaves every line ending in a line feed alone.
                     std::erase(bytes, '\r');
                     return bytes;
                 }},
        Readable{"NoLineEndAfterTheLastLine",
                 [](Lines l) {
                     std::string bytes = test::EncodeLines(l);
                     // EncodeLines ends every line with CR LF, so dropping the last two bytes
                     // leaves the final line unterminated.
                     return bytes.substr(0, bytes.size() - 2);
                 }},
        Readable{"LinesAfterThePlayersLine",
                 [](Lines l) {
                     // Nothing after the players line is read.
                     l.push_back("");
                     l.push_back("anything");
                     return test::EncodeLines(l);
                 }},
        Readable{"NumbersWithLeadingBlanks",
                 [](Lines l) {
                     // The status fields are 3, 3, 2, 1 and 1 characters wide, so "  6  0 301"
                     // reads 6, 0, 3, 0, 1, just as "0060000301" does.
                     l[5] = "  6  0 301";
                     // Each player takes 9 characters, split 2, 1, 3 and 3. "240  2  0" reads 24,
                     // 0, 2, 0, and " 0" is a decimal score of 0.
                     l[21] =
                         "240  2  0"
                         "120  1  0"
                         " 01  0  1";
                     return test::EncodeLines(l);
                 }},
        // A number field is the number at its start; what follows its digits is not read.
        Readable{"NumbersFollowedByOtherCharacters",
                 [](Lines l) {
                     // Here "6  " is 6 and "3 " is 3: whatever follows a number's digits is
                     // ignored.
                     l[5] = "6  0  3 01";
                     l[9].replace(28, 10, "0 1 130x1-");  // question 1's record
                     l[19][2] = 'x';                      // Cyan's rest in row 6
                     // "2  " still gives 2 and "0ab" gives 0. "-0 " and "0--" give 0, as "000"
                     // did, and "0x" is a decimal score of 0.
                     l[21] =
                         "2402  0ab"
                         "1201  -0 "
                         "0x10--1  ";
                     return test::EncodeLines(l);
                 }}),
    test::CaseName());

TEST(ReplayReader, Version302QuotedEveryLine) {
    PlayedGame expected;
    test::PlayExampleGame(expected);
    expected.game.SetPlayerName(2, "a\"b");

    Lines lines = ExampleLines();
    lines[0] = "velmoc reappearance file ver3.02";
    lines[4] = "a\"\"b";  // doubled once more by Quoted: a run of four quotes
    for (std::string& line : lines) line = Quoted(line);
    PlayedGame g;
    ASSERT_TRUE(GameFiles::LoadReplayData(g.game, test::EncodeLines(lines)).Ok());
    EXPECT_EQ(test::HistoryDump(g.s()), test::HistoryDump(expected.s()));
}

TEST(ReplayReader, UnquoteOldLine) {
    // At version 302 the first and last characters are dropped, whatever they are; the bracket
    // case shows that a two-byte character counts as one. Each run of quotes inside becomes a
    // single quote, so six quotes leave one. At 307 the line comes back unchanged.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"\"abc\"", "abc"},     {"\"\"", ""},
        {"\"a\"\"b\"", "a\"b"}, {"\"a\"\"\"\"b\"", "a\"b"},
        {"\"\"\"\"\"\"", "\""}, {"「名前」", "名前"},
        {"xabcx", "abc"}};
    for (const auto& [line, text] : cases) {
        EXPECT_EQ(ReplayReader::UnquoteOldLine(line, 302), text) << line;
        EXPECT_EQ(ReplayReader::UnquoteOldLine(line, 307), line) << line;
    }
    // A line of fewer than two characters cannot lose both ends, so it gives no text at 302, while
    // an empty line is accepted at 307.
    EXPECT_EQ(ReplayReader::UnquoteOldLine("\"", 302), std::nullopt);
    EXPECT_EQ(ReplayReader::UnquoteOldLine("名", 302), std::nullopt);
    EXPECT_EQ(ReplayReader::UnquoteOldLine("", 302), std::nullopt);
    EXPECT_EQ(ReplayReader::UnquoteOldLine("", 307), "");
}

TEST(ReplayReader, FileVersion) {
    // Leading blanks and zeros are skipped and text after the number is ignored. The whole part
    // counts hundreds, so 2.5 is 250 and 400 is 40000. A third decimal can move the result: 3.015
    // gives 302. Text with no leading digit gives 0.
    const std::vector<std::pair<std::string, int>> cases{
        {"3.07", 307}, {"2.5", 250},    {"3.02", 302},    {" 3.02", 302},
        {"3", 300},    {"12.00", 1200}, {"400", 40000},   {"3.015", 302},
        {"", 0},       {"x3", 0},       {"3.07abc", 307}, {"0003.07", 307}};
    for (const auto& [text, version] : cases)
        EXPECT_EQ(ReplayReader::FileVersion(text), version) << text;
    // An overlong number does not wrap: it stays at or above kVersionLimit, so a huge header is
    // refused by version.
    EXPECT_GE(ReplayReader::FileVersion("99999999999999999999999"), kVersionLimit);
}

TEST(ReplayReader, HeaderField) {
    // Reads the first field. Blanks and tabs before it are skipped. A quoted field keeps its
    // commas and ends at its closing quote or at the end of the line, while a bare field ends at a
    // comma.
    EXPECT_EQ(ReplayReader::HeaderField("abc"), "abc");
    EXPECT_EQ(ReplayReader::HeaderField("\"abc,d\"e"), "abc,d");
    EXPECT_EQ(ReplayReader::HeaderField(" \tabc,d"), "abc");
    EXPECT_EQ(ReplayReader::HeaderField("\"abc"), "abc");
    EXPECT_EQ(ReplayReader::HeaderField("   "), "");
}

// --- Files that are refused --------------------------------------------------------------

struct Refused {
    const char* name;
    std::function<std::string(Lines)> file;
    // Most refusals are format errors; only the version cases name another error.
    FileError error = FileError::WrongFormat;
};

void PrintTo(const Refused& c, std::ostream* os) {
    *os << c.name;
}

// Builds a refused case from an edit applied in place to the example lines, then encoded.
Refused Edit(const char* name, std::function<void(Lines&)> edit,
             FileError error = FileError::WrongFormat) {
    return {name,
            [edit](Lines lines) {
                edit(lines);
                return test::EncodeLines(lines);
            },
            error};
}

Refused Header(const char* name, const std::string& header, FileError error) {
    return Edit(
        name, [header](Lines& l) { l[0] = header; }, error);
}

class RefusedFile : public testing::TestWithParam<Refused> {};

TEST_P(RefusedFile, LeavesTheGameAsItWas) {
    // A game on another board, with temporary rules, in the middle of a question.
    PlayedGame g(test::MapRules({"@@@", "@J[@", "@Z@@", "@@@@"},
                                "04"
                                "2"
                                "\"!       "
                                "3"
                                "020"
                                "1"));
    g.game.SetPlayerName(2, "元の名前");
    g.Take(1, 4);
    g.Wrong(2);
    g.game.Undo();
    g.game.SetTemporaryRules(30, 5);
    g.game.SelectPlayer(0);
    g.game.KeyCharacter(U'1');
    // FullDump takes the whole state, including name, temporary rules, selection and typed key, so
    // a refused load must leave all of it untouched.
    const std::string before = test::FullDump(g.s());

    const FileResult result = GameFiles::LoadReplayData(g.game, GetParam().file(ExampleLines()));
    EXPECT_EQ(result.Error, GetParam().error);
    // The table holds only WrongFormat and WrongVersion, so the else branch checks the version
    // message.
    if (GetParam().error == FileError::WrongFormat) {
        EXPECT_EQ(result.Title(), "ファイル形式エラー");
        EXPECT_EQ(result.Message(), "ファイル形式が違います。");
    } else {
        EXPECT_EQ(result.Title(), "ファイルバージョンエラー");
        EXPECT_EQ(result.Message(), "このバージョンのvrpファイルは読み込めません");
    }
    EXPECT_EQ(test::FullDump(g.s()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, RefusedFile,
    testing::Values(
        Refused{"EmptyFile", [](Lines) { return std::string(); }},
        Header("NotAReplayFile", "velmoc settings file", FileError::WrongFormat),
        Header("ShortHeader", "velmoc reappearance", FileError::WrongFormat),
        Header("VersionTwelve", "velmoc reappearance file ver12.00", FileError::WrongVersion),
        Header("VersionTen", "velmoc reappearance file ver10", FileError::WrongVersion),
        Header("VersionBeyondSixteenBits", "velmoc reappearance file ver400",
               FileError::WrongVersion),
        Header("HugeVersion", "velmoc reappearance file ver99999999999999999999",
               FileError::WrongVersion),
        Edit("HeaderOnly", [](Lines& l) { l.resize(1); }),
        Edit("RuleStringWithBadCharacter", [](Lines& l) { l[1][0] = '\\'; }),
        Edit("RuleStringTooShort", [](Lines& l) { l[1].pop_back(); }),
        Edit("RuleStringWithoutPanels",
             [](Lines& l) { l[1].replace(0, kMaxPanels, std::string(kMaxPanels, '[')); }),
        Edit("EndsInTheNames", [](Lines& l) { l.resize(4); }),
        Edit("StatusTooShort", [](Lines& l) { l[5] = "006000030"; }),
        Edit("StatusTooLong", [](Lines& l) { l[5] += "0"; }),
        // A field without digits reads as 0, which the checks then judge like any value.
        Edit("SnapshotIndexWithoutDigits", [](Lines& l) { l[5].replace(0, 3, "x06"); }),
        Edit("SnapshotIndexZero", [](Lines& l) { l[5] = "0000000301"; }),
        Edit("HistoryBeyondTheTable", [](Lines& l) { l[5] = "4001010301"; }),
        Edit("BellNeitherZeroNorOne", [](Lines& l) { l[5] = "0060000321"; }),
        Edit("AttackIndexBeyondAttackCount", [](Lines& l) { l[5] = "0060000302"; }),
        Edit("TakenCountBeyondPanels", [](Lines& l) { l[5] = "0060003001"; }),
        Edit("RedoRowsMissing", [](Lines& l) { l[5] = "0060010301"; }),
        Edit("EndsInTheRows", [](Lines& l) { l.resize(17); }),
        Edit("EndsBeforeTheBoard", [](Lines& l) { l.resize(20); }),
        Edit("EndsBeforeThePlayers", [](Lines& l) { l.resize(21); }),
        Edit("RowLineATooShort", [](Lines& l) { l[18].pop_back(); }),
        Edit("RowLineATooLong", [](Lines& l) { l[18] += "0"; }),
        Edit("PanelValueOutOfRange", [](Lines& l) { l[18][1] = 'K'; }),
        Edit("AttackStateOutOfRange", [](Lines& l) { l[18].back() = '5'; }),
        Edit("RowAttackIndexBeyondAttackCount", [](Lines& l) { l[18][0] = '2'; }),
        Edit("RowLineBTooShort", [](Lines& l) { l[19].pop_back(); }),
        Edit("ScoreAbove972", [](Lines& l) { l[19].replace(0, 2, "Y9"); }),
        Edit("LetterScoreNotWhole", [](Lines& l) { l[19].replace(0, 2, "A-"); }),
        // Cyan's 24 read as 2: no longer the sum of Cyan's panels.
        Edit("ScoreCutShortByALetter", [](Lines& l) { l[19].replace(0, 2, "2x"); }),
        Edit("FirstPanelNeitherZeroNorOne", [](Lines& l) { l[19][27] = '2'; }),
        // Row 2: Cyan holds panel 13, which is worth 12 to Cyan alone.
        Edit("RowScoreNotTheSumOfItsPanels", [](Lines& l) { l[11].replace(0, 2, "11"); }),
        Edit("RowScoreOfAnotherPlayer", [](Lines& l) { l[11].replace(9, 2, "01"); }),
        Edit("MoreAnswersThanQuestions", [](Lines& l) { l[11].replace(3, 3, "002"); }),
        Edit("RecordAttackFlagTwo", [](Lines& l) { l[17].replace(28, 2, "02"); }),
        Edit("RecordPlayerFive", [](Lines& l) { l[17].replace(30, 2, "05"); }),
        Edit("RecordPanelBeyondBoard", [](Lines& l) { l[17].replace(32, 2, "26"); }),
        Edit("RecordTargetBeyondBoard", [](Lines& l) { l[17].replace(34, 2, "26"); }),
        Edit("BoardLineTooShort", [](Lines& l) { l[20].pop_back(); }),
        Edit("BoardValueOutOfRange", [](Lines& l) { l[20][60] = 'L'; }),
        Edit("BorderNotANoPanelCell", [](Lines& l) { l[20][0] = '0'; }),
        Edit("ColourOutsideThePanels", [](Lines& l) { l[20][12] = '1'; }),
        Edit("PlayersLineTooShort", [](Lines& l) { l[21].pop_back(); }),
        Edit("PlayersScoreNotAScore", [](Lines& l) { l[21].replace(0, 2, "Z9"); }),
        Refused{"NameNotCodePage932", [](Lines l) { return WithRawLine(l, 3, "\x81"); }},
        Refused{"RuleStringNotCodePage932", [](Lines l) { return WithRawLine(l, 1, "\xa0"); }},
        Refused{"Version302LineTooShortToUnquote",
                [](Lines l) {
                    // A one-character line cannot lose both ends, so UnquoteOldLine gives no text
                    // and the whole file is refused.
                    l[0] = "velmoc reappearance file ver3.02";
                    for (std::string& line : l) line = Quoted(line);
                    l[3] = "x";
                    return test::EncodeLines(l);
                }},
        Refused{"Version302LinesNotQuoted",
                [](Lines l) {
                    // The 3.02 header decides how every line is read, so lines written without
                    // quotes do not load under it.
                    l[0] = "velmoc reappearance file ver3.02";
                    return test::EncodeLines(l);
                }},
        Refused{"LongerThanAnyReplayFile",
                [](Lines l) {
                    // One blank line as long as the byte limit pushes the file past
                    // kMaxReplayFileBytes. It is refused for its size, even though lines after the
                    // players line are otherwise ignored.
                    l.push_back(std::string(kMaxReplayFileBytes, ' '));
                    return test::EncodeLines(l);
                }}),
    test::CaseName());

// --- Through real files -------------------------------------------------------------------

class ReplayFiles : public test::TempFileTest {
  protected:
    ReplayFiles() : TempFileTest("velmoc-replay", "velmoc.vrp") {}
    // Counts this process's open descriptors through /proc/self/fd. The iterator's own descriptor
    // is open during both counts being compared, so it cancels out.
    static int OpenFiles() {
        return static_cast<int>(
            std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
    }
};

TEST_F(ReplayFiles, SaveAndLoad) {
    PlayedGame g;
    test::PlayExampleGame(g);
    ASSERT_TRUE(GameFiles::SaveReplay(g.game, path_).Ok());
    // The file on disk holds exactly the bytes SaveReplayData produces, and loading it leaves no
    // descriptor open.
    EXPECT_EQ(Contents(), GameFiles::SaveReplayData(g.game).Bytes);

    PlayedGame loaded;
    const int open = OpenFiles();
    ASSERT_TRUE(GameFiles::LoadReplay(loaded.game, path_).Ok());
    EXPECT_EQ(OpenFiles(), open);
    EXPECT_EQ(test::HistoryDump(loaded.s()), test::HistoryDump(g.s()));
}

TEST_F(ReplayFiles, RefusedFileIsClosedToo) {
    // A valid header followed by too little to be a replay: the load is refused after reading, and
    // the handle must still be closed.
    Put("velmoc reappearance file ver3.07\r\nshort\r\n");
    PlayedGame g;
    const int open = OpenFiles();
    EXPECT_EQ(GameFiles::LoadReplay(g.game, path_).Error, FileError::WrongFormat);
    EXPECT_EQ(OpenFiles(), open);
}

TEST_F(ReplayFiles, MissingFile) {
    PlayedGame g;
    const std::string before = test::FullDump(g.s());
    // A file that does not exist gives CannotRead and changes nothing in the game.
    EXPECT_EQ(GameFiles::LoadReplay(g.game, path_).Error, FileError::CannotRead);
    EXPECT_EQ(test::FullDump(g.s()), before);
}

TEST_F(ReplayFiles, UnwritableNameLeavesTheOldFile) {
    Put("the old file\r\n");
    PlayedGame g;
    // Index 1 is reported as player 2, so Player counts from one. The name has no encoding, and
    // the old file keeps its bytes.
    g.game.SetPlayerName(1, "😀");
    const FileResult result = GameFiles::SaveReplay(g.game, path_);
    EXPECT_EQ(result.Error, FileError::UnwritableName);
    EXPECT_EQ(result.Player, 2);
    EXPECT_EQ(Contents(), "the old file\r\n");
}

TEST_F(ReplayFiles, FolderThatCannotBeWritten) {
    PlayedGame g;
    // The folder does not exist, so no file can be created in it.
    EXPECT_EQ(GameFiles::SaveReplay(g.game, (dir_ / "missing" / "a.vrp").string()).Error,
              FileError::CannotWrite);
}

}  // namespace
}  // namespace velmoc
