// What the settings file keeps of POSIX files when it is replaced: a symbolic link and the
// permission bits of the file it points to.
#include <gtest/gtest.h>

#include <filesystem>

#include "settings/SettingsFile.h"
#include "support/FileText.h"
#include "support/TempDir.h"

namespace velmoc {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

TEST(SaveSettings, FollowsALinkAndKeepsPermissions) {
    TempDir dir;
    const fs::path real = dir.path() / "shared" / kIniFileName;
    fs::create_directories(real.parent_path());
    WriteBytes(real, "[velmoc]\r\n");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path link = dir.path() / kIniFileName;
    fs::create_symlink(real, link);
    Settings s{.Saved = {.Speed = 2}};
    ASSERT_TRUE(SaveSettings(link, s));
    EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
    EXPECT_EQ(ReadBytes(real), FormatSettings(s));
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace velmoc
