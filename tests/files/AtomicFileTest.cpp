#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/AtomicFile.h"
#include "files/FileBytes.h"

namespace velmoc {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "velmoc-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "game.vrp").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Runs `body` in a child process and returns its exit status.
    template <typename Body>
    static int InChild(Body body) {
        const pid_t pid = fork();
        if (pid == 0) _exit(body());
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
    std::string path_;
    const std::string old_ = "old contents\r\n";
};

TEST_F(AtomicFileTest, CreatesAFile) {
    EXPECT_TRUE(WriteFileAtomically(path_, "new\r\n"));
    EXPECT_EQ(Contents(path_), "new\r\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"game.vrp"});
}

TEST_F(AtomicFileTest, ReplacesAFileAndKeepsItsPermissions) {
    Put(path_, old_);
    ASSERT_EQ(chmod(path_.c_str(), 0640), 0);
    EXPECT_TRUE(WriteFileAtomically(path_, "new"));
    EXPECT_EQ(Contents(path_), "new");
    struct stat st {};
    ASSERT_EQ(stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(), std::vector<std::string>{"game.vrp"});
}

TEST_F(AtomicFileTest, UncommittedWriteLeavesTheOldFile) {
    Put(path_, old_);
    {
        AtomicFile file(path_);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("half of the new"));
        EXPECT_TRUE(fs::exists(file.TempPath()));
    }
    EXPECT_EQ(Contents(path_), old_);
    EXPECT_EQ(Names(), std::vector<std::string>{"game.vrp"});
}

TEST_F(AtomicFileTest, ProgramDyingMidWriteLeavesTheOldFile) {
    Put(path_, old_);
    const int status = InChild([&] {
        AtomicFile file(path_);
        if (!file.Open() || !file.Write("half of the new")) return 1;
        _exit(0);  // no destructor, no commit: as if the program had died here
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Contents(path_), old_);
}

TEST_F(AtomicFileTest, FailingWriteIsReportedAndLeavesTheOldFile) {
    Put(path_, old_);
    const int status = InChild([&] {
        // The disk "fills up" after 8 bytes of the new file.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8, 8};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
        return WriteFileAtomically(path_, std::string(64, 'x')) ? 1 : 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Contents(path_), old_);
    EXPECT_EQ(Names(), std::vector<std::string>{"game.vrp"});
}

TEST_F(AtomicFileTest, FailingRenameIsReportedAndLeavesNoNewFile) {
    fs::create_directory(path_);  // a folder stands where the file should go
    EXPECT_FALSE(WriteFileAtomically(path_, "new"));
    EXPECT_TRUE(fs::is_directory(path_));
    EXPECT_EQ(Names(), std::vector<std::string>{"game.vrp"});
}

TEST_F(AtomicFileTest, MissingFolderIsReported) {
    EXPECT_FALSE(WriteFileAtomically((dir_ / "missing" / "game.vrp").string(), "new"));
}

TEST_F(AtomicFileTest, ReplacesTheFileALinkPointsTo) {
    const std::string real = (dir_ / "real.vrp").string();
    Put(real, old_);
    fs::create_symlink(real, path_);
    EXPECT_TRUE(WriteFileAtomically(path_, "new"));
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_EQ(Contents(real), "new");
}

TEST_F(AtomicFileTest, ReadsAtMostOneByteBeyondTheLimit) {
    Put(path_, "0123456789");
    EXPECT_EQ(ReadFileBytes(path_, 20), "0123456789");
    EXPECT_EQ(ReadFileBytes(path_, 4), "01234");
    EXPECT_EQ(ReadFileBytes((dir_ / "missing.vrp").string(), 20), std::nullopt);
    EXPECT_EQ(ReadFileBytes(dir_.string(), 20), std::nullopt);
}

}  // namespace
}  // namespace velmoc
