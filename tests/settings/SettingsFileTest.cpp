// The settings file: reading rules, the screen fitting, the ten lines written at exit, the
// atomic replacement and where the file lives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "settings/SettingsFile.h"
#include "support/CaseNames.h"
#include "support/FileText.h"
#include "support/TempDir.h"

namespace velmoc {
namespace {

namespace fs = std::filesystem;
using test::PrintTo;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// The values the file holds, in one line for readable failures.
std::string Saved(const Settings& s) {
    // Comparing these strings instead of whole Settings objects means only the saved fields count;
    // Current and ScoreBoard are left out of every comparison.
    std::ostringstream out;
    out << "SoundON=" << s.Saved.SoundON << " Dialog=" << s.Saved.Dialog
        << " ScoreBoard=" << s.SavedScoreBoard << " Speed=" << s.Saved.Speed
        << " WindowSize=" << s.Saved.WindowSize << " Main=" << s.MainLeft << "," << s.MainTop
        << " Info=" << s.InfoLeft << "," << s.InfoTop;
    return out.str();
}

// Screens given in pixels, 15 twips to the pixel.
constexpr int kTwipsPerPixel = 15;
// At 15 twips to the pixel this screen is 15360 x 11520 twips, the figures the InfoWindowFitted
// case subtracts from.
constexpr ScreenTwips kScreen1024{1024 * kTwipsPerPixel, 768 * kTwipsPerPixel};
// 24000 x 18000 twips, large enough that no case here has its positions or window size moved by
// the fitting.
constexpr ScreenTwips kScreen1600{1600 * kTwipsPerPixel, 1200 * kTwipsPerPixel};
// A 320 x 240 screen fits only factor 0.5, so a fitted file always shows it.
constexpr ScreenTwips kTinyScreen{320 * kTwipsPerPixel, 240 * kTwipsPerPixel};

// The text is written to the file byte for byte, so line endings and stray spaces reach the reader
// as given; expected starts from the defaults through designated initializers.
struct LoadCase {
    const char* name;
    std::string text;
    ScreenTwips screen;
    Settings expected;
};

class LoadSettingsTest : public ::testing::TestWithParam<LoadCase> {};

// Each case reads a real file from a fresh temporary folder, so no case sees another's file.
TEST_P(LoadSettingsTest, ReadsAndFits) {
    const LoadCase& c = GetParam();
    TempDir dir;
    WriteBytes(dir.path() / kIniFileName, c.text);
    Settings s;
    LoadSettings(dir.path() / kIniFileName, s, c.screen);
    EXPECT_EQ(Saved(s), Saved(c.expected));
}

// Every case starts from the defaults; `expected` lists what differs from them.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadSettingsTest,
    ::testing::Values(
        LoadCase{"WrittenByTheProgram",
                 "[velmoc]\r\nSoundON=False\r\nDialog=False\r\nScoreBoard=False\r\nSpeed=3\r\n"
                 "MainLeft=150\r\nMainTop=300\r\nInfoLeft=4500\r\nInfoTop=600\r\n"
                 "WindowSize=1.25\r\n",
                 kScreen1600,
                 {.Saved = {.SoundON = false, .Dialog = false, .Speed = 3, .WindowSize = 1.25f},
                  .SavedScoreBoard = false,
                  .MainLeft = 150,
                  .MainTop = 300,
                  .InfoLeft = 4500,
                  .InfoTop = 600}},
        // A file that is read to its end is fitted to the screen.
        LoadCase{"OnlySpeedStillFits",
                 "Speed=2",
                 kTinyScreen,
                 {.Saved = {.Speed = 2, .WindowSize = 0.5f}, .InfoLeft = 2400}},
        LoadCase{"BadFlagStopsWithoutFitting",
                 "MainLeft=20000\r\nSoundON=yes\r\nSpeed=3\r\n",
                 kTinyScreen,
                 {.MainLeft = 20000}},
        LoadCase{"SixteenBitOverflowStops",
                 "Speed=2\r\nMainLeft=99999\r\nDialog=False\r\n",
                 kTinyScreen,
                 {.Saved = {.Speed = 2}}},
        LoadCase{"NegativeOverflowStops", "MainTop=-32769\r\nSpeed=2\r\n", kScreen1600, {}},
        LoadCase{"EmptyFileStopsWithoutFitting", "", kTinyScreen, {}},
        LoadCase{"EmptyLineIsRead",
                 "\r\n",
                 kTinyScreen,
                 {.Saved = {.WindowSize = 0.5f}, .InfoLeft = 2400}},
        LoadCase{"Screen1024FitsFactor3To1_6",
                 "WindowSize=3\r\nMainLeft=1000\r\nMainTop=0\r\n",
                 kScreen1024,
                 {.Saved = {.WindowSize = 1.6f}, .MainLeft = 0, .MainTop = 0}},
        LoadCase{"NegativeLeftBecomesZero", "MainLeft=-300\r\n", kScreen1600, {}},
        LoadCase{"HalvesRoundToEven",
                 "MainLeft=12.5\r\nMainTop=13.5\r\nInfoTop=2.5001\r\n",
                 kScreen1600,
                 {.MainLeft = 12, .MainTop = 14, .InfoTop = 3}},
        LoadCase{"LastRepeatWinsOtherLinesIgnored",
                 "[other]\r\n; a comment\r\nSpeed=2\r\nspeed=1\r\n Speed=1\r\nSpeed=3\r\n",
                 kScreen1600,
                 {.Saved = {.Speed = 3}}},
        LoadCase{"TextAfterNumberIgnored",
                 "MainLeft=120px\r\nMainTop= +45\r\nInfoTop=abc\r\n",
                 kScreen1600,
                 {.MainLeft = 120, .MainTop = 45, .InfoTop = 0}},
        LoadCase{"Exponent", "MainLeft=1.5e3\r\n", kScreen1600, {.MainLeft = 1500}},
        LoadCase{"FlagsByNumberAndAnyCase",
                 "SoundON=0\r\nDialog=-1\r\nScoreBoard=false\r\nDialog=FALSE\r\n",
                 kScreen1600,
                 {.Saved = {.SoundON = false, .Dialog = false}, .SavedScoreBoard = false}},
        LoadCase{"FlagWithTextAfterNumberStops", "SoundON=1x\r\nSpeed=2\r\n", kScreen1600, {}},
        LoadCase{"EmptyFlagStops",
                 "Speed=2\r\nDialog=\r\nSpeed=3\r\n",
                 kScreen1600,
                 {.Saved = {.Speed = 2}}},
        LoadCase{"SpeedOutOfRangeIsDefault", "Speed=3\r\nSpeed=0\r\n", kScreen1600, {}},
        LoadCase{"SpeedAboveRangeIsDefault",
                 "Speed=7\r\nDialog=0\r\n",
                 kScreen1600,
                 {.Saved = {.Dialog = false}}},
        LoadCase{"WindowSizeZeroIsDefault", "WindowSize=0\r\n", kScreen1600, {}},
        LoadCase{"WindowSizeNegativeIsDefault", "WindowSize=-2\r\n", kScreen1600, {}},
        LoadCase{"WindowSizeNoNumberIsDefault", "WindowSize=big\r\n", kScreen1600, {}},
        LoadCase{"WindowSizeNumberAtStart",
                 "WindowSize=2.0x\r\n",
                 kScreen1600,
                 {.Saved = {.WindowSize = 2.0f}}},
        LoadCase{"LineFeedsAndCarriageReturnsAlone",
                 "Speed=2\nMainLeft=15\rMainTop=30",
                 kScreen1600,
                 {.Saved = {.Speed = 2}, .MainLeft = 15, .MainTop = 30}},
        LoadCase{"InfoWindowFitted",
                 "InfoLeft=32000\r\nInfoTop=32000\r\n",
                 kScreen1024,
                 {.InfoLeft = 15360 - 2400, .InfoTop = 11520 - 3960}}),
    test::CaseName());

// On the tiny screen a fitted 2.0 would become 0.5, so an unchanged 2.0 shows that a missing file
// skips the fitting along with the reading.
TEST(LoadSettings, MissingFileKeepsDefaults) {
    TempDir dir;
    Settings s;
    s.Saved.WindowSize = 2.0f;
    LoadSettings(dir.path() / kIniFileName, s, kTinyScreen);
    EXPECT_EQ(s.Saved.WindowSize, 2.0f) << "no file: nothing is fitted";
}

TEST(LoadSettings, LimitWindowSizeCapsWhatTheFittingSkipped) {
    Settings s;
    // ReadSettings keeps WindowSize=40 and then returns false at the flag "maybe", so the value is
    // never fitted during the read.
    ASSERT_FALSE(ReadSettings("WindowSize=40\r\nSoundON=maybe\r\n", s));
    EXPECT_EQ(s.Saved.WindowSize, 40.0f);
    // Applied on its own, the cap gives 1.6 on the 1024 x 768 screen, the same result the
    // Screen1024FitsFactor3To1_6 case reaches through LoadSettings.
    LimitWindowSize(s, kScreen1024);
    EXPECT_EQ(s.Saved.WindowSize, 1.6f);
}

// Every saved value is copied into Current and ScoreBoard, and PanelJudge is switched on even
// though it was set false beforehand.
TEST(Settings, CopySavedToCurrentTurnsPanelJudgeOn) {
    Settings s{.Saved = {.SoundON = false, .Dialog = false, .Speed = 2, .WindowSize = 0.5f},
               .SavedScoreBoard = false};
    s.Current.PanelJudge = false;
    s.CopySavedToCurrent();
    EXPECT_FALSE(s.Current.SoundON);
    EXPECT_FALSE(s.Current.Dialog);
    EXPECT_FALSE(s.ScoreBoard);
    EXPECT_EQ(s.Current.Speed, 2);
    EXPECT_EQ(s.Current.WindowSize, 0.5f);
    EXPECT_TRUE(s.Current.PanelJudge);
}

// The lines use CRLF and a fixed order under one section header; the default InfoLeft of 9600 is
// written even though nothing set it.
TEST(FormatSettings, DefaultsGiveTheTenLines) {
    EXPECT_EQ(FormatSettings(Settings{}),
              "[velmoc]\r\nSoundON=True\r\nDialog=True\r\nScoreBoard=True\r\nSpeed=1\r\n"
              "MainLeft=0\r\nMainTop=0\r\nInfoLeft=9600\r\nInfoTop=0\r\nWindowSize=1\r\n");
}

// Integral sizes have no decimal part ("1", not "1.0"), and 1.6f, which float cannot hold exactly,
// is still written as "1.6".
TEST(FormatSettings, WindowSizesInShortestForm) {
    const std::vector<std::pair<float, std::string>> cases{
        {1.0f, "1"}, {0.5f, "0.5"}, {1.25f, "1.25"}, {1.6f, "1.6"}, {2.0f, "2"}};
    for (const auto& [size, text] : cases) {
        Settings s;
        s.Saved.WindowSize = size;
        EXPECT_NE(FormatSettings(s).find("\r\nWindowSize=" + text + "\r\n"), std::string::npos)
            << text;
    }
}

// The written text shows -45 and -1 as 0, while 32767, the int16 maximum, is kept unchanged.
TEST(FormatSettings, ValuesAndNegativePositions) {
    Settings s{.Saved = {.SoundON = false, .Dialog = true, .Speed = 3},
               .SavedScoreBoard = false,
               .MainLeft = -45,
               .MainTop = 32767,
               .InfoLeft = -1,
               .InfoTop = 15};
    EXPECT_EQ(FormatSettings(s),
              "[velmoc]\r\nSoundON=False\r\nDialog=True\r\nScoreBoard=False\r\nSpeed=3\r\n"
              "MainLeft=0\r\nMainTop=32767\r\nInfoLeft=0\r\nInfoTop=15\r\nWindowSize=1\r\n");
}

TEST(SaveSettings, WritesReplacesAndReadsBack) {
    TempDir dir;
    const fs::path ini = dir.path() / kIniFileName;
    // The old text is longer than the new one, so any bytes of it left at the end would make the
    // file differ from FormatSettings(s).
    WriteBytes(ini,
               "old contents that are longer than the new file will be, by a good margin\n"
               "so that a partial overwrite would show");
    Settings s{.Saved = {.Speed = 2, .WindowSize = 1.6f}, .MainLeft = -300, .MainTop = 450};
    ASSERT_TRUE(SaveSettings(ini, s));
    // SaveSettings writes the zeroed position back into s, so FormatSettings(s) afterwards matches
    // what went to disk.
    EXPECT_EQ(s.MainLeft, 0) << "negative positions become 0";
    EXPECT_EQ(ReadBytes(ini), FormatSettings(s));
    // Nothing else is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

    // On the 1600 screen the fitting leaves MainTop 450 and WindowSize 1.6 unchanged, so what is
    // read back equals what was saved.
    Settings back;
    LoadSettings(ini, back, kScreen1600);
    EXPECT_EQ(Saved(back), Saved(s));
}

TEST(SaveSettings, CreatesAMissingFolder) {
    TempDir dir;
    // Both config and velmoc are missing, so the save must create a chain of folders.
    const fs::path ini = dir.path() / "config" / "velmoc" / kIniFileName;
    Settings s;
    ASSERT_TRUE(SaveSettings(ini, s));
    EXPECT_EQ(ReadBytes(ini), FormatSettings(s));
}

// A folder named with characters no ANSI code page holds (the wide calls on Windows).
TEST(SaveSettings, WritesAndReadsBackInAFolderOfAnyName) {
    TempDir dir;
    const fs::path ini = dir.path() / fs::path(u8"ŝ한😀 設定") / kIniFileName;
    Settings s{.Saved = {.Speed = 2}, .MainLeft = 300};
    ASSERT_TRUE(SaveSettings(ini, s));
    EXPECT_EQ(ReadBytes(ini), FormatSettings(s));
    // Only the ini remains in the folder, so no temporary file from the replacement is left behind
    // under such a name.
    EXPECT_EQ(test::FolderNames(ini.parent_path()), std::vector<std::string>{kIniFileName});
    Settings back;
    LoadSettings(ini, back, kScreen1600);
    EXPECT_EQ(Saved(back), Saved(s));
    EXPECT_EQ(back.MainLeft, 300);
}

// The parent is a regular file, so no folder can be made there; the save returns false rather than
// throwing.
TEST(SaveSettings, FailsQuietlyWhereNothingCanBeWritten) {
    TempDir dir;
    WriteBytes(dir.path() / "plain-file", "x");
    Settings s;
    EXPECT_FALSE(SaveSettings(dir.path() / "plain-file" / kIniFileName, s));
}

// A failure at each step of the replacement leaves the old file whole and no new file behind.
struct SaveFaultCase {
    const char* name;
    FileSystemCalls calls;
};

class SaveSettingsFaultTest : public ::testing::TestWithParam<SaveFaultCase> {};

// The faulty hook takes the place of one system call; the old bytes must be intact and the folder
// must hold nothing but the ini.
TEST_P(SaveSettingsFaultTest, KeepsTheOldFile) {
    TempDir dir;
    const fs::path ini = dir.path() / kIniFileName;
    const std::string old = "[velmoc]\r\nSpeed=2\r\n";
    WriteBytes(ini, old);
    Settings s{.Saved = {.Speed = 3}};
    EXPECT_FALSE(SaveSettings(ini, s, GetParam().calls));
    EXPECT_EQ(ReadBytes(ini), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryStep, SaveSettingsFaultTest,
    ::testing::Values(
        SaveFaultCase{"DiskFull", {.Write = [](int, const void*, std::size_t) -> ssize_t {
                          // The very first write fails with ENOSPC, as on a full disk, before a
                          // single byte reaches the new file.
                          errno = ENOSPC;
                          return -1;
                      }}},
        SaveFaultCase{"WriteStopsHalfway",
                      {.Write = [calls = std::make_shared<int>(0)](int fd, const void* data,
                                                                   std::size_t size) -> ssize_t {
                          // The counter sits behind a shared_ptr, so copies of the lambda in the
                          // parameter and in SaveSettings count together: the first call writes,
                          // and every later call fails with EIO.
                          if ((*calls)++ > 0) {
                              errno = EIO;
                              return -1;
                          }
                          // Half the bytes are written and reported, so the saver must call again
                          // for the rest, and that second call fails.
                          return ::write(fd, data, size / 2);
                      }}},
        SaveFaultCase{"SyncFails",
                      {.Sync =
                           [](int) {
                               // All the data has been written by this point; only the flush to
                               // disk fails, and the half-ready file must still not replace the
                               // old one.
                               errno = EIO;
                               return -1;
                           }}},
        SaveFaultCase{"RenameRefused",
                      {.Rename =
                           [](const fs::path&, const fs::path&) {
                               // The rename is the last step, so a complete temporary file already
                               // exists and must be removed for the folder count to stay at one.
                               errno = EACCES;
                               return -1;
                           }}}),
    test::CaseName());

// Values are held to the int16 range -32768..32767; values inside it pass through unchanged.
TEST(ClampToInt16, KeepsPositionsInRange) {
    EXPECT_EQ(ClampToInt16(45000), 32767);
    EXPECT_EQ(ClampToInt16(-45000), -32768);
    EXPECT_EQ(ClampToInt16(1500), 1500);
}

struct LocateCase {
    const char* name;
    bool besideExists;
    bool besideWritable;
    // Answers whether the program's folder itself can be written, which matters when no file
    // exists beside the program.
    bool folderWritable;
    bool userExists;
    const char* expectedRead;  // "beside" or "user"
    const char* expectedWrite;
};

class LocateSettingsTest : public ::testing::TestWithParam<LocateCase> {};

TEST_P(LocateSettingsTest, ChoosesTheFile) {
    const LocateCase& c = GetParam();
    TempDir dir;
    const fs::path program = dir.path() / "bin";
    const fs::path user = dir.path() / "home" / "velmoc";
    fs::create_directories(program);
    fs::create_directories(user);
    if (c.besideExists) WriteBytes(program / kIniFileName, "Speed=2\r\n");
    if (c.userExists) WriteBytes(user / kIniFileName, "Speed=3\r\n");
    // The program folder answers folderWritable; any other path asked about, the file beside
    // included, answers besideWritable.
    const auto writable = [&](const fs::path& p) {
        return p == program ? c.folderWritable : c.besideWritable;
    };
    const SettingsFiles files = LocateSettings(program, user, writable);
    // Paths are classed by their folder alone, so only the program folder counts as beside.
    const auto where = [&](const fs::path& p) {
        return p.parent_path() == program ? "beside" : "user";
    };
    EXPECT_STREQ(where(files.ReadPath), c.expectedRead);
    EXPECT_STREQ(where(files.IniPath), c.expectedWrite);
    EXPECT_EQ(files.IniPath.filename(), kIniFileName);
    // The conf file always goes beside the chosen ini, while help is always looked up in the
    // program folder whatever was chosen.
    EXPECT_EQ(files.ConfPath, files.IniPath.parent_path() / kConfFileName);
    EXPECT_EQ(files.HelpPath, program / kHelpFileName);
}

// A read-only file beside the program is read on the first run but written to the user folder;
// once the user file exists, later runs read it instead.
INSTANTIATE_TEST_SUITE_P(
    Places, LocateSettingsTest,
    ::testing::Values(
        LocateCase{"PortableCopy", false, false, true, false, "beside", "beside"},
        LocateCase{"WritableFileBeside", true, true, false, true, "beside", "beside"},
        LocateCase{"InstalledCopy", false, false, false, false, "user", "user"},
        LocateCase{"ReadOnlyFileBesideFirstRun", true, false, false, false, "beside", "user"},
        LocateCase{"ReadOnlyFileBesideLaterRuns", true, false, false, true, "user", "user"}),
    test::CaseName());

// The program folder comes first, then the data folders in the order given; "elsewhere" never
// holds the file.
TEST(LocateHelp, ProgramFolderFirstThenTheInstalledCopy) {
    TempDir dir;
    const fs::path program = dir.path() / "bin";
    const fs::path shared = dir.path() / "share" / "velmoc";
    const fs::path other = dir.path() / "elsewhere";
    fs::create_directories(program);
    fs::create_directories(shared);
    const std::vector<fs::path> data{other, shared};
    // Nowhere: the program's folder is named all the same.
    EXPECT_EQ(LocateHelp(program, data), program / kHelpFileName);
    WriteBytes(shared / kHelpFileName, "<html></html>");
    // The shared folder is found after other, which lacks the file, so the search goes on past a
    // miss.
    EXPECT_EQ(LocateHelp(program, data), shared / kHelpFileName);
    WriteBytes(program / kHelpFileName, "<html></html>");
    // Once the program folder holds the file it wins over the shared copy.
    EXPECT_EQ(LocateHelp(program, data), program / kHelpFileName);
}

}  // namespace
}  // namespace velmoc
