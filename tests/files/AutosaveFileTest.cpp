// The autosave file: its layout, what it keeps beyond a replay file, and every kind of damaged
// file, which must leave the running game exactly as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "FilesTestSupport.h"
#include "files/AutosaveFile.h"
#include "files/Crc32.h"
#include "files/GameFiles.h"
#include "support/CaseNames.h"

namespace velmoc {
namespace {

using test::PlayedGame;
using Lines = std::vector<std::string>;

// Builds the file's last line from the CRC-32 of everything before it, as eight upper-case hex
// digits with leading zeros and a CR LF; a body whose CRC is 0x1A2B gives "Check=00001A2B\r\n".
// The CheckInSmallLetters case depends on the writer using the same upper-case form.
std::string CheckLine(std::string_view body) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(Crc32(body)));
    return std::string("Check=") + hex + "\r\n";
}

// Writes the game through AutosaveFile and returns its bytes; a failed write is recorded as a test
// failure showing the error's number, but the bytes are still returned so the calling test carries
// on.
std::string Autosave(const Game& game) {
    const EncodedFile file = AutosaveFile::Write(game);
    EXPECT_TRUE(file.Result.Ok()) << static_cast<int>(file.Result.Error);
    return file.Bytes;
}

// The file's lines before its check line, in UTF-8.
Lines BodyLines(const std::string& bytes) {
    // Decodes the whole file from code page 932, splits it into lines and drops the last one,
    // which is the check line; value() assumes the bytes decode, so this is only meant for files
    // the writer produced.
    Lines lines = SplitLines(Cp932::Decode(bytes).value());
    lines.pop_back();
    return lines;
}

// Lines as an autosave file with a check line that fits them.
std::string Signed(const Lines& lines) {
    // Re-encodes the lines and appends a check line computed from them, so an edited body still
    // passes the checksum and only the content checks can refuse it.
    const std::string body = test::EncodeLines(lines);
    return body + CheckLine(body);
}

// A game with everything a replay file does not keep: a streak of two throughs, a temporary
// limit and penalty, panel judgement on, and names that code page 932 cannot hold.
void PlayRichGame(PlayedGame& g) {
    // Starts from the example game, whose trailer holds the defaults shown in
    // ReplayLinesThenTrailerThenCheck, and then changes each trailer value away from its default.
    test::PlayExampleGame(g);
    // Two throughs in a row give the trailer's ThruStreak=2.
    g.game.Through();
    g.game.Through();
    // Limit 30 and penalty 5 are held only in the trailer; a replay file still reports the rule
    // string's 50, as OpensAsAReplayFile checks.
    g.game.SetTemporaryRules(30, 5);
    PlayOptions options = g.game.Options();
    options.PanelJudge = true;
    g.game.SetOptions(options);
    // Names 1 and 2 hold characters that code page 932 cannot encode, so only the trailer's
    // escaped form keeps them; name 3 fits and so appears in both places.
    g.game.SetPlayerName(0, "😀 チーム");
    g.game.SetPlayerName(1, "¥100%");
    g.game.SetPlayerName(2, "髙橋");
}

TEST(Crc32, KnownValues) {
    // An empty input gives 0, and "123456789" gives the usual CRC-32 check value, which fixes the
    // polynomial and the final inversion; a single zero byte shows that zero bytes are hashed, not
    // skipped.
    EXPECT_EQ(Crc32(""), 0u);
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32(std::string(1, '\0')), 0xD202EF8Du);
}

TEST(AutosaveLayout, ReplayLinesThenTrailerThenCheck) {
    PlayedGame g;
    test::PlayExampleGame(g);
    // The autosave body begins with exactly the bytes of a replay file of the same game, which is
    // why a replay reader can open it.
    const std::string replay = GameFiles::SaveReplayData(g.game).Bytes;
    // The trailer has eight lines: a version marker, the streak, limit, penalty and panel flag,
    // then the three names percent-escaped as UTF-8; for the example game these hold its defaults.
    const std::string body = replay + test::EncodeLines({
                                          "velmoc autosave 1",
                                          "ThruStreak=0",
                                          "LimQ=50",
                                          "Pty=2",
                                          "PanelJudge=0",
                                          "Name1=%E3%82%B7%E3%82%A2%E3%83%B3",
                                          "Name2=%E3%83%9E%E3%82%BC%E3%83%B3%E3%82%BF",
                                          "Name3=%E3%82%A4%E3%82%A8%E3%83%AD%E3%83%BC",
                                      });
    // The whole file is the replay bytes, then the trailer, then one check line computed over
    // both.
    EXPECT_EQ(Autosave(g.game), body + CheckLine(body));
}

TEST(AutosaveLayout, TrailerOfARichGame) {
    PlayedGame g;
    PlayRichGame(g);
    const Lines lines = BodyLines(Autosave(g.game));
    // The trailer is taken as the last eight body lines, counted back from the end.
    const Lines trailer(lines.end() - 8, lines.end());
    // Escaping keeps plain ASCII such as "100" as it is, turns the blank into %20 and "%" into
    // %25, and writes every non-ASCII byte on its own in upper-case hex.
    EXPECT_EQ(trailer, (Lines{
                           "velmoc autosave 1",
                           "ThruStreak=2",
                           "LimQ=30",
                           "Pty=5",
                           "PanelJudge=1",
                           "Name1=%F0%9F%98%80%20%E3%83%81%E3%83%BC%E3%83%A0",
                           "Name2=%C2%A5100%25",
                           "Name3=%E9%AB%99%E6%A9%8B",
                       }));
    // The replay lines hold the names that code page 932 can hold; the others stand empty.
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "髙橋");
}

TEST(AutosaveFile, BringsBackWhatAReplayFileLoses) {
    PlayedGame original;
    PlayRichGame(original);
    const std::string bytes = Autosave(original.game);

    // A game on another board, in the middle of a question: all of it must go.
    PlayedGame loaded(test::MapRules({"@@@", "@@@"},
                                     "011!        3"
                                     "050"
                                     "2"));
    // Taking a question and selecting a player gives the target game its own board, history and
    // selection, and the load must overwrite all of them.
    loaded.Take(3, 2);
    loaded.game.SelectPlayer(0);
    // Load replaces the game in place and returns the trailer's values separately in Extras.
    const AutosaveRead read = AutosaveFile::Load(loaded.game, bytes);
    ASSERT_TRUE(read.Result.Ok());
    // The fields are, in order, streak, limit, penalty and panel judgement, matching the values
    // set in PlayRichGame.
    EXPECT_EQ(read.Extras, (AutosaveExtras{2, 30, 5, true}));
    EXPECT_EQ(test::AutosaveDump(loaded.game), test::AutosaveDump(original.game));
    EXPECT_EQ(loaded.s().PlayerName[0], "😀 チーム");
    EXPECT_EQ(loaded.s().StatusText.rfind("2", 0), 0u) << loaded.s().StatusText;
    // Writing the loaded game again gives identical bytes, so the load lost nothing that the
    // writer keeps.
    EXPECT_EQ(Autosave(loaded.game), bytes);

    // Play goes on as in the game that was saved: a third through makes a streak of three.
    original.game.Through();
    // A streak of three in both games shows that the streak was restored into the game's state and
    // not only reported in Extras.
    loaded.game.Through();
    EXPECT_EQ(test::AutosaveDump(loaded.game), test::AutosaveDump(original.game));
}

TEST(AutosaveFile, OpensAsAReplayFile) {
    PlayedGame original;
    PlayRichGame(original);
    PlayedGame loaded;
    // The whole autosave loads through the replay path because the trailer follows the replay
    // lines.
    ASSERT_TRUE(GameFiles::LoadReplayData(loaded.game, Autosave(original.game)).Ok());
    // The replay reader restores the same position in history and name 3, which code page 932
    // holds; name 1 comes back empty.
    EXPECT_EQ(loaded.s().SnapshotIndex, original.s().SnapshotIndex);
    EXPECT_EQ(loaded.s().PlayerName[2], "髙橋");
    EXPECT_EQ(loaded.s().PlayerName[0], "");
    EXPECT_EQ(loaded.s().LimQ, 50);  // a replay file keeps the rule string's limit only
}

TEST(AutosaveFile, NumbersTheGameCannotHave) {
    PlayedGame g;
    // A limit of 1000 needs four digits and a penalty of 10 needs two, more than the trailer's
    // three and one; 999 and 9 are the largest values that can be written.
    g.game.SetTemporaryRules(1000, 2);
    EXPECT_EQ(AutosaveFile::Write(g.game).Result.Error, FileError::UnwritableValue);
    g.game.SetTemporaryRules(50, 10);
    EXPECT_EQ(AutosaveFile::Write(g.game).Result.Error, FileError::UnwritableValue);
    g.game.SetTemporaryRules(999, 9);
    EXPECT_TRUE(AutosaveFile::Write(g.game).Result.Ok());
}

// --- Files that load as well, with extreme values ------------------------------------------

TEST(AutosaveFile, ExtremeTrailerValues) {
    PlayedGame g;
    test::PlayExampleGame(g);
    Lines lines = BodyLines(Autosave(g.game));
    // t is the marker's index, so t+1 to t+7 are the streak, limit, penalty, panel flag and the
    // three names; t+4 and t+7 stay as written.
    const std::size_t t = lines.size() - 8;
    // Nine digits is the most the streak takes (ten are refused); "000" shows that leading zeros
    // read as 0, while a blank does not (LimitWithABlank).
    lines[t + 1] = "ThruStreak=999999999";
    lines[t + 2] = "LimQ=000";
    lines[t + 3] = "Pty=9";
    lines[t + 5] = "Name1=";
    // Escaped control bytes, CR and LF included, load as the four raw characters; an empty name
    // loads as "".
    lines[t + 6] = "Name2=%00%0D%0A%7F";
    PlayedGame loaded;
    const AutosaveRead read = AutosaveFile::Load(loaded.game, Signed(lines));
    ASSERT_TRUE(read.Result.Ok());
    EXPECT_EQ(read.Extras, (AutosaveExtras{999999999, 0, 9, false}));
    EXPECT_EQ(loaded.s().PlayerName[0], "");
    EXPECT_EQ(loaded.s().PlayerName[1], std::string("\0\r\n\x7f", 4));
}

TEST(AutosaveFile, SignedAgainUnchangedLoads) {
    PlayedGame g;
    PlayRichGame(g);
    const std::string bytes = Autosave(g.game);
    // BodyLines decodes to UTF-8 and Signed encodes back, so the sizes match only if the replay
    // lines survive the round trip unchanged.
    EXPECT_EQ(Signed(BodyLines(bytes)).size(), bytes.size());  // the names are not held
    PlayedGame loaded;
    EXPECT_TRUE(AutosaveFile::Load(loaded.game, Signed(BodyLines(bytes))).Result.Ok());
}

// --- Damaged files -------------------------------------------------------------------------

struct Damage {
    // Shown in test output through PrintTo and CaseName.
    const char* name;
    // Turns the bytes of a good autosave into the damaged file.
    std::function<std::string(const std::string& bytes)> make;
    // The error Load must return; only ReplayOfANewerVersion sets something other than
    // WrongFormat.
    FileError error = FileError::WrongFormat;
};

// Makes gtest print a failing case by its name instead of dumping the lambda.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

// A damage to the lines that is signed again, so that only the check of the lines catches it.
std::function<std::string(const std::string&)> Edit(std::function<void(Lines&)> edit) {
    // The edit works on UTF-8 lines, so a damage is written as text and then encoded and signed
    // again.
    return [edit](const std::string& bytes) {
        Lines lines = BodyLines(bytes);
        edit(lines);
        return Signed(lines);
    };
}

// Replaces the trailer line that begins with `key`.
std::function<std::string(const std::string&)> Trailer(std::string key, std::string line) {
    return Edit([key, line](Lines& lines) {
        // Only the last eight lines are searched, so a key that also starts a replay line is left
        // alone; every trailer line with that prefix is replaced.
        for (std::size_t i = lines.size() - 8; i < lines.size(); ++i) {
            if (lines[i].rfind(key, 0) == 0) lines[i] = line;
        }
    });
}

class DamagedAutosave : public testing::TestWithParam<Damage> {};

TEST_P(DamagedAutosave, IsRefusedAndTheGameStaysAsItWas) {
    PlayedGame saved;
    PlayRichGame(saved);
    // The damage is applied to the rich game's autosave, so a file that was wrongly accepted would
    // visibly change the streak, rules and names.
    const std::string bytes = GetParam().make(Autosave(saved.game));

    PlayedGame g;
    test::PlayExampleGame(g);
    // The target game differs from the saved one (limit 40, penalty 1, player 1 selected), so even
    // a partial load shows in the dump.
    g.game.SetTemporaryRules(40, 1);
    g.game.SelectPlayer(1);
    // FullDump covers the session state and AutosaveDump the trailer's values; both must be byte
    // for byte the same after the refused load.
    const std::string before = test::FullDump(g.s()) + test::AutosaveDump(g.game);
    const AutosaveRead read = AutosaveFile::Load(g.game, bytes);
    EXPECT_EQ(read.Result.Error, GetParam().error);
    EXPECT_EQ(test::FullDump(g.s()) + test::AutosaveDump(g.game), before);
}

// Every case starts from the same autosave. NoLineEndAfterTheCheck and LineAfterTheCheck show that
// the check line must end in exactly one CR LF, and TooLong puts kMaxAutosaveFileBytes blanks in
// front so that only the size limit refuses it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedAutosave,
    testing::Values(
        Damage{"Empty", [](const std::string&) { return std::string(); }},
        Damage{"CutInTheRows", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
        Damage{"CutBeforeTheCheckLine",
               [](const std::string& b) { return b.substr(0, b.rfind("Check=")); }},
        Damage{"CutInTheCheckLine", [](const std::string& b) { return b.substr(0, b.size() - 3); }},
        Damage{"NoLineEndAfterTheCheck",
               [](const std::string& b) { return b.substr(0, b.size() - 2); }},
        Damage{"OneByteChanged",
               [](const std::string& b) {
                   std::string d = b;
                   // Not signed again, so only the check line can catch this one changed digit.
                   d[d.find("\r\n1") + 2] = '2';  // row 1's attack index
                   return d;
               }},
        Damage{"CheckInSmallLetters",
               [](const std::string& b) {
                   std::string d = b;
                   // Starting after the last '=', which belongs to the check line, lower-cases the
                   // hex letters A to F; the same value written in lower case must be refused.
                   for (std::size_t i = d.rfind('=') + 1; i < d.size(); ++i) {
                       if (d[i] >= 'A' && d[i] <= 'F') d[i] = static_cast<char>(d[i] + 32);
                   }
                   return d;
               }},
        Damage{"LineAfterTheCheck", [](const std::string& b) { return b + "\r\n"; }},
        Damage{"ReplayFileWithoutTrailer", Edit([](Lines& l) { l.resize(l.size() - 8); })},
        Damage{"MarkerOfAnotherVersion", Trailer("velmoc autosave", "velmoc autosave 2")},
        Damage{"LineTheReplayReaderWouldSkip",
               Edit([](Lines& l) { l.insert(l.end() - 8, "extra"); })},
        Damage{"TrailerLineMissing", Edit([](Lines& l) { l.pop_back(); })},
        Damage{"TrailerLineAdded", Edit([](Lines& l) { l.push_back("Name4="); })},
        Damage{"TrailerOutOfOrder",
               Edit([](Lines& l) { std::swap(l[l.size() - 7], l[l.size() - 6]); })},
        Damage{"StreakNotANumber", Trailer("ThruStreak=", "ThruStreak=two")},
        Damage{"StreakNegative", Trailer("ThruStreak=", "ThruStreak=-1")},
        Damage{"StreakEmpty", Trailer("ThruStreak=", "ThruStreak=")},
        Damage{"StreakOfTenDigits", Trailer("ThruStreak=", "ThruStreak=1000000000")},
        Damage{"LimitAbove999", Trailer("LimQ=", "LimQ=1000")},
        Damage{"LimitWithABlank", Trailer("LimQ=", "LimQ= 30")},
        Damage{"PenaltyOfTwoDigits", Trailer("Pty=", "Pty=10")},
        Damage{"PanelJudgeTwo", Trailer("PanelJudge=", "PanelJudge=2")},
        Damage{"KeyInSmallLetters", Trailer("Pty=", "pty=5")},
        Damage{"NameWithABlank", Trailer("Name3=", "Name3=a b")},
        Damage{"NameWithSmallHex", Trailer("Name3=", "Name3=%e9%ab%99")},
        Damage{"NameWithBadEscape", Trailer("Name3=", "Name3=%G1")},
        Damage{"NameWithCutEscape", Trailer("Name3=", "Name3=ab%E")},
        Damage{"NameEscapingAPlainCharacter", Trailer("Name3=", "Name3=%41")},
        Damage{"NameNotUtf8", Trailer("Name3=", "Name3=%FF")},
        Damage{"NameCutUtf8", Trailer("Name3=", "Name3=%E9%AB")},
        Damage{"NameOverlongUtf8", Trailer("Name3=", "Name3=%C0%AF")},
        Damage{"NameSurrogate", Trailer("Name3=", "Name3=%ED%A0%80")},
        Damage{"NameBeyondUnicode", Trailer("Name3=", "Name3=%F4%90%80%80")},
        Damage{"ReplayStatusBroken", Edit([](Lines& l) { l[5] = "001000000X"; })},
        Damage{"ReplayOfANewerVersion",
               Edit([](Lines& l) { l[0] = "velmoc reappearance file ver12.00"; }),
               FileError::WrongVersion},
        Damage{"RowRefusedByTheReader",
               Edit([](Lines& l) { l[8][0] = '2'; })},  // row 1: attack chance 2 of 1
        Damage{"BoardRefusedByTheEngine",
               Edit([](Lines& l) { l[l.size() - 10][0] = '0'; })},  // the border's corner
        Damage{"TooLong",
               [](const std::string& b) { return std::string(kMaxAutosaveFileBytes, ' ') + b; }}),
    test::CaseName());

}  // namespace
}  // namespace velmoc
