// What AtomicFile keeps of POSIX files: permission bits, symbolic links, and the old file
// after a process that dies or hits its file size limit mid-write.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "files/AtomicFile.h"
#include "files/FileBytes.h"
#include "support/ChildProcess.h"
#include "support/TempFileTest.h"

namespace velmoc {
namespace {

namespace fs = std::filesystem;

class AtomicFilePosixTest : public test::TempFileTest {
  protected:
    AtomicFilePosixTest() : TempFileTest("velmoc-files", "game.vrp") {}
    std::vector<std::string> Names() const { return test::FolderNames(dir_); }

    const std::string old_ = "old contents\r\n";
};

TEST_F(AtomicFilePosixTest, ReplacesAFileAndKeepsItsPermissions) {
    Put(old_);
    ASSERT_EQ(chmod(path_.c_str(), 0640), 0);
    EXPECT_TRUE(WriteFileAtomically(path_, "new"));
    EXPECT_EQ(Contents(), "new");
    struct stat st {};
    ASSERT_EQ(stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(), std::vector<std::string>{"game.vrp"});
}

TEST_F(AtomicFilePosixTest, ProgramDyingMidWriteLeavesTheOldFile) {
    Put(old_);
    const int status = test::RunInChild([&] {
        AtomicFile file(path_);
        if (!file.Open() || !file.Write("half of the new")) return 1;
        _exit(0);  // no destructor, no commit: as if the program had died here
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Contents(), old_);
}

TEST_F(AtomicFilePosixTest, FailingWriteIsReportedAndLeavesTheOldFile) {
    Put(old_);
    const int status = test::RunInChild([&] {
        // The disk "fills up" after 8 bytes of the new file.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8, 8};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
        return WriteFileAtomically(path_, std::string(64, 'x')) ? 1 : 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Contents(), old_);
    EXPECT_EQ(Names(), std::vector<std::string>{"game.vrp"});
}

TEST_F(AtomicFilePosixTest, ReplacesTheFileALinkPointsTo) {
    const std::string real = (dir_ / "real.vrp").string();
    test::WriteBytes(real, old_);
    fs::create_symlink(real, path_);
    EXPECT_TRUE(WriteFileAtomically(path_, "new"));
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_EQ(test::ReadBytes(real), "new");
}

}  // namespace
}  // namespace velmoc
