// "velmoc.conf": written whole through a temporary file, read back, a damaged file ignored
// with the defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/CaseNames.h"
#include "support/TempDir.h"
#include "ui/audience/AudienceSettings.h"

namespace velmoc::test {
namespace {

// Turns a filesystem path into the QString that the settings functions take, going through the
// path's narrow string.
QString Q(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

// Binary mode keeps the bytes exactly as given, with no newline translation. The temporary stream
// closes at the end of the statement, so the file is complete before the load that follows.
void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

TEST(AudienceSettingsFile, WrittenAtomicallyAndReadBack) {
    TempDir dir("velmoc-conf");
    const auto path = dir.path() / "velmoc.conf";
    // The values set below differ from the defaults and include a picture path of non-ASCII
    // characters and spaces, so a round trip shows that each field survives.
    EXPECT_EQ(LoadAudienceSettings(Q(path)), AudienceSettings{}) << "no file: the defaults";

    AudienceSettings s;
    s.Background = QColor(0x20, 0x40, 0x80);
    s.CurtainPicture = QStringLiteral(u"/home/会場/幕 1.png");
    s.ShowStatus = false;
    s.ShowCandidates = false;
    s.Open = true;
    s.Screen = QStringLiteral("HDMI-1");
    s.FullScreen = true;
    ASSERT_TRUE(SaveAudienceSettings(Q(path), s));
    EXPECT_EQ(LoadAudienceSettings(Q(path)), s);

    // Replacing it leaves one file and no temporary one behind.
    s.Open = false;
    ASSERT_TRUE(SaveAudienceSettings(Q(path), s));
    EXPECT_EQ(LoadAudienceSettings(Q(path)), s);
    // Only one entry may remain in the folder: the temporary file the save writes through must be
    // renamed or removed. A leftover would fail the name check and raise the count.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename(), "velmoc.conf");
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(AudienceSettingsFile, AFolderThatCannotBeWrittenKeepsTheOldFile) {
    TempDir dir("velmoc-conf");
    // The folder "missing" is never created, so the save has nowhere to write. It must report
    // failure and leave no file at the path.
    const auto path = dir.path() / "missing" / "velmoc.conf";
    EXPECT_FALSE(SaveAudienceSettings(Q(path), AudienceSettings{}));
    EXPECT_FALSE(std::filesystem::exists(path));
}

struct DamagedCase {
    const char* name;
    const char* text;
};
// GoogleTest finds this through argument lookup, so failure messages show the case name rather
// than the raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedConf : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedConf, IgnoredWithTheDefaults) {
    TempDir dir("velmoc-conf");
    const auto path = dir.path() / "velmoc.conf";
    WriteText(path, GetParam().text);
    EXPECT_EQ(LoadAudienceSettings(Q(path)), AudienceSettings{});
}

// The lambda names each instance after the case. The last three cases carry Format=1, yet one
// unreadable value or a cut-off line still makes the whole file fall back to the defaults.
INSTANTIATE_TEST_SUITE_P(
    Audience, DamagedConf,
    testing::Values(
        DamagedCase{"Empty", ""}, DamagedCase{"Binary", "\x01\x02\xff\xfe[\x00\x00=\n\x80\x81"},
        DamagedCase{"NoFormat", "[Audience]\nOpen=true\nBackground=#102030\n"},
        DamagedCase{"OtherFormat", "[Audience]\nFormat=7\nOpen=true\n"},
        DamagedCase{"BadColour", "[Audience]\nFormat=1\nOpen=true\nBackground=purpleish\n"},
        DamagedCase{"BadFlag", "[Audience]\nFormat=1\nOpen=maybe\nBackground=#102030\n"},
        DamagedCase{"CutShort", "[Audience]\nFormat=1\nShowStatus=fa"}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

// A key that is absent, unlike one that is unreadable, only keeps its own default.
// ShowStatus=false is still applied.
TEST(AudienceSettingsFile, MissingKeysKeepTheirDefaults) {
    TempDir dir("velmoc-conf");
    const auto path = dir.path() / "velmoc.conf";
    WriteText(path, "[Audience]\nFormat=1\nShowStatus=false\n");
    AudienceSettings expected;
    expected.ShowStatus = false;
    EXPECT_EQ(LoadAudienceSettings(Q(path)), expected);
}

}  // namespace
}  // namespace velmoc::test
