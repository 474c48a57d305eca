/*
 * Checks that WriteFileAtomically and AtomicFile replace a file only by a complete new one. After
 * each case, the target holds either the old or the new contents, and the folder holds nothing but
 * game.vrp. A parameterised suite hands in FileSystemCalls that fail at the write, sync or rename
 * step, leaving the other members empty. It also checks that ReadFileBytes stops one byte past its
 * limit and gives nullopt for a path it cannot read as a file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "files/AtomicFile.h"
#include "files/Disk.h"
#include "files/FileBytes.h"
#include "support/CaseNames.h"
#include "support/TempFileTest.h"

namespace velmoc {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public test::TempFileTest {
  protected:
    AtomicFileTest() : TempFileTest("velmoc-files", "game.vrp") {}
    // The folder's entry names. A temporary file left behind would appear here next to game.vrp.
    std::vector<std::string> Names() const { return test::FolderNames(dir_); }

    const std::string old_ = "old contents\r\n";
};

TEST_F(AtomicFileTest, CreatesAFile) {
    EXPECT_TRUE(WriteFileAtomically(path_, "new\r\n"));
    EXPECT_EQ(Contents(), "new\r\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"game.vrp"});
}

TEST_F(AtomicFileTest, UncommittedWriteLeavesTheOldFile) {
    Put(old_);
    {
        AtomicFile file(path_);
        ASSERT_TRUE(file.Open());
        ASSERT_TRUE(file.Write("half of the new"));
        EXPECT_TRUE(fs::exists(file.TempPath()));
    }
    EXPECT_EQ(Contents(), old_);
    EXPECT_EQ(Names(), std::vector<std::string>{"game.vrp"});
}

TEST_F(AtomicFileTest, FailingRenameIsReportedAndLeavesNoNewFile) {
    // The rename cannot replace a folder. The call must report failure, keep the folder and remove
    // its temporary file.
    fs::create_directory(path_);  // a folder stands where the file should go
    EXPECT_FALSE(WriteFileAtomically(path_, "new"));
    EXPECT_TRUE(fs::is_directory(path_));
    EXPECT_EQ(Names(), std::vector<std::string>{"game.vrp"});
}

TEST_F(AtomicFileTest, MissingFolderIsReported) {
    EXPECT_FALSE(WriteFileAtomically((dir_ / "missing" / "game.vrp").string(), "new"));
}

TEST_F(AtomicFileTest, ReadsAtMostOneByteBeyondTheLimit) {
    Put("0123456789");
    EXPECT_EQ(ReadFileBytes(path_, 20), "0123456789");
    // With a limit of 4, five bytes come back. One byte more than the limit lets a caller tell
    // that the file is larger than it allows.
    EXPECT_EQ(ReadFileBytes(path_, 4), "01234");
    EXPECT_EQ(ReadFileBytes((dir_ / "missing.vrp").string(), 20), std::nullopt);
    EXPECT_EQ(ReadFileBytes(dir_.string(), 20), std::nullopt);
}

// A failure of the system at each step of a write, through the calls AtomicFile makes: the old
// file stays as it was and no new file is left beside it.
struct WriteFault {
    std::string Name;
    FileSystemCalls Calls;
};

void PrintTo(const WriteFault& fault, std::ostream* out) {
    *out << fault.Name;
}

class AtomicFileFaultTest : public AtomicFileTest,
                            public ::testing::WithParamInterface<WriteFault> {};

TEST_P(AtomicFileFaultTest, OldFileStaysAndNoNewFileIsLeft) {
    Put(old_);
    EXPECT_FALSE(WriteFileAtomically(path_, std::string(64, 'x'), GetParam().Calls));
    EXPECT_EQ(Contents(), old_);
    EXPECT_EQ(Names(), std::vector<std::string>{"game.vrp"});
}

// Writes `limit` bytes of the new file, then fails as a full disk does.
FileSystemCalls DiskFullAfter(std::size_t limit) {
    // The counter is shared, so every copy of the function object counts toward the same limit.
    auto written = std::make_shared<std::size_t>(0);
    return {.Write = [written, limit](int fd, const void* data, std::size_t size) -> ssize_t {
                if (*written >= limit) {
                    errno = ENOSPC;
                    return -1;
                }
                // With a limit of 8 and a request of 64 bytes, 8 bytes are written. The next call
                // then fails with ENOSPC.
                const std::size_t n = std::min(size, limit - *written);
                *written += n;
                return disk::Write(fd, data, n);
            },
            .Sync = {},
            .Rename = {}};
}

std::vector<WriteFault> WriteFaults() {
    std::vector<WriteFault> faults;
    // 0 fails on the first write, and 63 fails one byte short of the 64-byte contents.
    for (const std::size_t limit : {0u, 1u, 8u, 63u}) {
        faults.push_back({"DiskFullAfter" + std::to_string(limit) + "Bytes", DiskFullAfter(limit)});
    }
    // A write that returns 0 makes no progress, and the writer must still fail rather than loop
    // forever.
    faults.push_back({"WriteTakesNothing",
                      {.Write = [](int, const void*, std::size_t) -> ssize_t { return 0; },
                       .Sync = {},
                       .Rename = {}}});
    faults.push_back({"SyncFails",
                      {.Write = {},
                       .Sync =
                           [](int) {
                               errno = EIO;
                               return -1;
                           },
                       .Rename = {}}});
    faults.push_back(
        {"RenameFails", {.Write = {}, .Sync = {}, .Rename = [](const fs::path&, const fs::path&) {
                             errno = EACCES;
                             return -1;
                         }}});
    return faults;
}

// Each instance is named after its fault, such as DiskFullAfter8Bytes or RenameFails.
INSTANTIATE_TEST_SUITE_P(EveryStep, AtomicFileFaultTest, ::testing::ValuesIn(WriteFaults()),
                         [](const ::testing::TestParamInfo<WriteFault>& info) {
                             return info.param.Name;
                         });

}  // namespace
}  // namespace velmoc
