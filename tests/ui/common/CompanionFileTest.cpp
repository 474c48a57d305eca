// "velmoc.conf": one group replaced, the others kept, written through the atomic writer.
#include <gtest/gtest.h>

#include <QSettings>
#include <filesystem>

#include "support/FileText.h"
#include "support/TempDir.h"
#include "ui/common/CompanionFile.h"
#include "ui/common/PathText.h"

namespace velmoc::test {
namespace {

namespace fs = std::filesystem;

// Turns a filesystem path into the QString that SaveCompanionGroup takes.
QString Q(const fs::path& p) {
    return QString::fromStdString(p.string());
}

// The existing Audience group holds a key, Old, that the save doesn't pass. The save replaces the
// group whole, so Old disappears while Network is untouched. The folder must hold only the file
// afterwards.
TEST(CompanionFile, ReplacesOneGroupAndKeepsTheOthers) {
    TempDir dir("velmoc-companion");
    const fs::path path = dir / "velmoc.conf";
    WriteBytes(path, "[Network]\nPort=8642\n\n[Audience]\nOld=1\nOpen=true\n");
    ASSERT_TRUE(SaveCompanionGroup(
        Q(path), QStringLiteral("Audience"),
        {{QStringLiteral("Open"), false}, {QStringLiteral("Screen"), QStringLiteral(u"HDMI-1")}}));
    QSettings file(Q(path), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("Network/Port")).toInt(), 8642);
    EXPECT_FALSE(file.value(QStringLiteral("Audience/Open")).toBool());
    EXPECT_EQ(file.value(QStringLiteral("Audience/Screen")).toString(), QStringLiteral("HDMI-1"));
    EXPECT_FALSE(file.contains(QStringLiteral("Audience/Old"))) << "the group is replaced whole";
    EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"velmoc.conf"});
}

// A folder and a file named with characters no ANSI code page holds: the name reaches the
// atomic writer exactly (through UTF-16 on Windows).
TEST(CompanionFile, WritesUnderANameOfAnyCharacters) {
    TempDir dir("velmoc-companion");
    // The name is built from a UTF-8 literal so that fs::path converts it faithfully, and PathText
    // gives the QString.
    const fs::path folder = dir / fs::path(u8"ŝ한😀");
    fs::create_directory(folder);
    const fs::path path = folder / fs::path(u8"ŝ한😀.conf");
    WriteBytes(path, "[Network]\nPort=8642\n");
    ASSERT_TRUE(SaveCompanionGroup(PathText(path), QStringLiteral("Audience"),
                                   {{QStringLiteral("Open"), true}}));
    QSettings file(PathText(path), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("Network/Port")).toInt(), 8642);
    EXPECT_TRUE(file.value(QStringLiteral("Audience/Open")).toBool());
    EXPECT_EQ(FolderNames(folder),
              std::vector<std::string>{reinterpret_cast<const char*>(u8"ŝ한😀.conf")});
}

// The real file is owner read/write only and is reached through a link. After the save the link
// must still be a link, the text must land in the target, and the target's permissions must be
// unchanged.
TEST(CompanionFile, FollowsALinkAndKeepsPermissions) {
    TempDir dir("velmoc-companion");
    const fs::path real = dir / "shared.conf";
    WriteBytes(real, "");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path link = dir / "velmoc.conf";
    fs::create_symlink(real, link);
    ASSERT_TRUE(
        SaveCompanionGroup(Q(link), QStringLiteral("Audience"), {{QStringLiteral("Open"), true}}));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(ReadBytes(real).find("Open=true"), std::string::npos);
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(CompanionFile, AnUnwritableFolderIsReported) {
    TempDir dir("velmoc-companion");
    // The parent folder is never created, so the save must return false.
    EXPECT_FALSE(SaveCompanionGroup(Q(dir / "missing" / "velmoc.conf"), QStringLiteral("Audience"),
                                    {{QStringLiteral("Open"), true}}));
}

}  // namespace
}  // namespace velmoc::test
