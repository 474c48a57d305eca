// Faults while the autosave is written: a write interrupted at every byte of the file, the
// program dying mid-write (also while the store's writer thread writes), a failing flush or
// rename, a full disk and a folder that cannot be written. None of them may damage the autosave
// that stood before, or anything else.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "FilesTestSupport.h"
#include "files/AutosaveStore.h"
#include "files/FileBytes.h"
#include "support/ChildProcess.h"
#include "support/FileText.h"
#include "support/TempDir.h"

namespace velmoc {
namespace {

namespace fs = std::filesystem;
using test::PlayedGame;

constexpr int kSkipped = 77;              // a child that could not set up its fault
constexpr std::size_t kWriteChunk = 509;  // the seam writes at most this much per call
constexpr int kKillPoints = 16;
constexpr uid_t kNobody = 65534;

class AutosaveFaultTest : public testing::Test {
  protected:
    void SetUp() override {
        Play(good_, 40);
        Play(newer_, 160);
        AutosaveStore store(folder_);
        ASSERT_TRUE(store.MarkRunning());
        ASSERT_TRUE(store.Save(good_.game).Ok());
        goodBytes_ = test::ReadBytes(store.AutosavePath());
        newerBytes_ = AutosaveFile::Write(newer_.game).Bytes;
        ASSERT_GT(newerBytes_.size(), goodBytes_.size());
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(folder_, fs::perms::owner_all, ec);
    }

    // Questions of every kind on the standard board, with penalties and an undo.
    static void Play(PlayedGame& g, int questions) {
        for (int panel = 13; panel <= 17; ++panel) g.Take(panel % 3 + 1, panel);
        g.Wrong(2);
        g.game.Undo();
        while (g.s().QuestionNo() < questions) g.game.Through();
    }
    std::vector<std::string> Names() const { return test::FolderNames(folder_); }
    // The folder as it stood before the fault: the good autosave, the mark, nothing else.
    void ExpectNothingLost() const {
        EXPECT_EQ(test::ReadBytes(folder_ / kAutosaveFileName), goodBytes_);
        EXPECT_EQ(Names(), (std::vector<std::string>{kAutosaveFileName, kRunningMarkName}));
        PlayedGame restored;
        ASSERT_TRUE(AutosaveStore(folder_).Load(restored.game).Result.Ok());
        EXPECT_EQ(test::AutosaveDump(restored.game), test::AutosaveDump(good_.game));
    }

    test::TempDir temp_{"velmoc-fault"};
    fs::path root_ = temp_.path();
    fs::path folder_ = root_ / "velmoc";
    PlayedGame good_;
    PlayedGame newer_;
    std::string goodBytes_;
    std::string newerBytes_;
};

// A write(2) that writes in small pieces and fails for good once `limit` bytes are written.
FileSystemCalls FailAfter(std::size_t limit, std::size_t& written, int error) {
    FileSystemCalls calls;
    calls.Write = [limit, &written, error](int fd, const void* data, std::size_t size) -> ssize_t {
        if (written >= limit) {
            errno = error;
            return -1;
        }
        const std::size_t n = std::min({size, limit - written, kWriteChunk});
        const ssize_t done = write(fd, data, n);
        if (done > 0) written += static_cast<std::size_t>(done);
        return done;
    };
    return calls;
}

TEST_F(AutosaveFaultTest, WriteInterruptedAtEveryByte) {
    const int errors[] = {EIO, ENOSPC, EDQUOT, EFBIG};
    const std::string target = (folder_ / kAutosaveFileName).string();
    std::size_t offsets = 0;
    for (std::size_t limit = 0; limit < newerBytes_.size(); ++limit) {
        std::size_t written = 0;
        const FileSystemCalls calls = FailAfter(limit, written, errors[limit % std::size(errors)]);
        ASSERT_FALSE(WriteFileAtomically(target, newerBytes_, calls)) << "at byte " << limit;
        ASSERT_EQ(written, limit);
        ASSERT_EQ(test::ReadBytes(target), goodBytes_) << "at byte " << limit;
        ASSERT_EQ(Names(), (std::vector<std::string>{kAutosaveFileName, kRunningMarkName}))
            << "at byte " << limit;
        ++offsets;
    }
    std::cout << "[ interrupted the autosave write at " << offsets << " byte offsets ]\n";
    ExpectNothingLost();

    // The same through the store, at both ends and in the middle.
    for (const std::size_t limit :
         {std::size_t{0}, newerBytes_.size() / 2, newerBytes_.size() - 1}) {
        std::size_t written = 0;
        AutosaveStore store(folder_, FailAfter(limit, written, ENOSPC));
        EXPECT_EQ(store.Save(newer_.game).Error, FileError::CannotWrite);
        ExpectNothingLost();
    }
    // And the next write that is not interrupted puts the newer game in place.
    AutosaveStore store(folder_);
    ASSERT_TRUE(store.Save(newer_.game).Ok());
    EXPECT_EQ(test::ReadBytes(target), newerBytes_);
}

TEST_F(AutosaveFaultTest, ProgramKilledMidWrite) {
    const std::string target = (folder_ / kAutosaveFileName).string();
    for (int point = 0; point <= kKillPoints; ++point) {
        const std::size_t limit =
            newerBytes_.size() * static_cast<std::size_t>(point) / kKillPoints;
        const int status = test::RunInChild([&] {
            std::size_t written = 0;
            FileSystemCalls calls;
            calls.Write = [&](int fd, const void* data, std::size_t size) -> ssize_t {
                if (written >= limit) raise(SIGKILL);
                const std::size_t n = std::min({size, limit - written, kWriteChunk});
                const ssize_t done = write(fd, data, n);
                written += static_cast<std::size_t>(std::max<ssize_t>(done, 0));
                return done;
            };
            calls.Sync = [](int) -> int { return raise(SIGKILL); };  // all written, not flushed
            (void)WriteFileAtomically(target, newerBytes_, calls);
            return 1;
        });
        ASSERT_EQ(status, -SIGKILL) << "point " << point;
        ASSERT_EQ(test::ReadBytes(target), goodBytes_) << "point " << point;
    }
    // The same with the store's writer thread doing the write: the process dies while the
    // window's thread waits for it, and while the store goes away with the write on its way.
    for (const std::size_t limit : {std::size_t{0}, newerBytes_.size() / 2, newerBytes_.size()}) {
        for (const bool flush : {true, false}) {
            const int status = test::RunInChild([&] {
                std::size_t written = 0;
                FileSystemCalls calls;
                calls.Write = [&](int fd, const void* data, std::size_t size) -> ssize_t {
                    if (written >= limit) raise(SIGKILL);
                    const std::size_t n = std::min({size, limit - written, kWriteChunk});
                    const ssize_t done = write(fd, data, n);
                    written += static_cast<std::size_t>(std::max<ssize_t>(done, 0));
                    return done;
                };
                calls.Sync = [](int) -> int { return raise(SIGKILL); };
                AutosaveStore store(folder_, calls);
                if (!store.Submit(newer_.game).Ok()) return 1;
                if (flush) store.Flush();
                return 2;
            });
            ASSERT_EQ(status, -SIGKILL) << "limit " << limit << " flush " << flush;
            ASSERT_EQ(test::ReadBytes(target), goodBytes_) << "limit " << limit;
        }
    }
    // The dead writers' new files are left behind until the next run marks itself.
    EXPECT_EQ(Names().size(), 2u + kKillPoints + 1 + 6);
    AutosaveStore next(folder_);
    ASSERT_TRUE(next.NeedsRestore());
    ASSERT_TRUE(next.MarkRunning());
    ExpectNothingLost();
}

// A write(2) that stops at its first call until the test lets it go.
class HeldWrite {
  public:
    FileSystemCalls Calls() {
        FileSystemCalls calls;
        calls.Write = [this](int fd, const void* data, std::size_t size) -> ssize_t {
            {
                std::unique_lock lock(mutex_);
                if (threads_.empty()) {
                    threads_.push_back(std::this_thread::get_id());
                    changed_.notify_all();
                    changed_.wait_for(lock, std::chrono::seconds(60), [this] { return !held_; });
                }
            }
            return write(fd, data, size);
        };
        return calls;
    }
    bool WaitUntilWriting() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(60),
                                 [this] { return !threads_.empty(); });
    }
    void Release() {
        {
            const std::lock_guard lock(mutex_);
            held_ = false;
        }
        changed_.notify_all();
    }
    std::thread::id Thread() const {
        const std::lock_guard lock(mutex_);
        return threads_.empty() ? std::thread::id() : threads_.front();
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = true;
    std::vector<std::thread::id> threads_;
};

// The window hands the game over and goes on; the old autosave stands whole until the new one
// replaces it, and only the newest game handed over is written after the one on its way.
TEST_F(AutosaveFaultTest, WritesOnTheWriterThreadNewestFirst) {
    HeldWrite held;
    AutosaveStore store(folder_, held.Calls());
    ASSERT_TRUE(store.MarkRunning());
    ASSERT_TRUE(store.Submit(good_.game).Ok());
    ASSERT_TRUE(held.WaitUntilWriting());
    EXPECT_NE(held.Thread(), std::this_thread::get_id());
    // Mid-write: the old file whole, the new one hidden beside it.
    EXPECT_EQ(test::ReadBytes(folder_ / kAutosaveFileName), goodBytes_);
    EXPECT_EQ(Names().size(), 3u);
    PlayedGame middle;
    Play(middle, 100);
    ASSERT_TRUE(store.Submit(middle.game).Ok());
    ASSERT_TRUE(store.Submit(newer_.game).Ok());
    EXPECT_EQ(store.DroppedWrites(), 1);
    held.Release();
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(test::ReadBytes(folder_ / kAutosaveFileName), newerBytes_);
    EXPECT_EQ(Names(), (std::vector<std::string>{kAutosaveFileName, kRunningMarkName}));
}

// A store that goes away finishes what it was handed before it lets the folder go.
TEST_F(AutosaveFaultTest, StoreGoingAwayFinishesTheWrite) {
    HeldWrite held;
    {
        AutosaveStore store(folder_, held.Calls());
        ASSERT_TRUE(store.MarkRunning());
        ASSERT_TRUE(store.Submit(good_.game).Ok());
        ASSERT_TRUE(held.WaitUntilWriting());
        ASSERT_TRUE(store.Submit(newer_.game).Ok());
        held.Release();
    }
    EXPECT_EQ(test::ReadBytes(folder_ / kAutosaveFileName), newerBytes_);
    EXPECT_EQ(Names(), (std::vector<std::string>{kAutosaveFileName, kRunningMarkName}));
    EXPECT_TRUE(AutosaveStore(folder_).NeedsRestore());
}

// Failures of the writer thread come back through the report, counted in a row.
TEST_F(AutosaveFaultTest, FailuresAreReportedFromTheWriterThread) {
    std::atomic<bool> fail{true};
    FileSystemCalls calls;
    calls.Sync = [&fail](int fd) -> int {
        if (!fail) return fsync(fd);
        errno = EIO;
        return -1;
    };
    std::mutex mutex;
    std::vector<std::pair<FileError, int>> reports;
    AutosaveStore store(folder_, calls, [&](const FileResult& result, int failures) {
        const std::lock_guard lock(mutex);
        reports.emplace_back(result.Error, failures);
    });
    ASSERT_TRUE(store.MarkRunning());
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(store.Submit(newer_.game).Ok());
        EXPECT_FALSE(store.Flush());
    }
    ExpectNothingLost();
    fail = false;
    ASSERT_TRUE(store.Submit(newer_.game).Ok());
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(test::ReadBytes(folder_ / kAutosaveFileName), newerBytes_);
    const std::lock_guard lock(mutex);
    EXPECT_EQ(reports, (std::vector<std::pair<FileError, int>>{{FileError::CannotWrite, 1},
                                                               {FileError::CannotWrite, 2},
                                                               {FileError::CannotWrite, 3},
                                                               {FileError::None, 0}}));
}

TEST_F(AutosaveFaultTest, FlushOrRenameFails) {
    FileSystemCalls syncFails;
    syncFails.Sync = [](int) {
        errno = EIO;
        return -1;
    };
    FileSystemCalls renameFails;
    renameFails.Rename = [](const fs::path&, const fs::path&) {
        errno = EXDEV;
        return -1;
    };
    for (const FileSystemCalls& calls : {syncFails, renameFails}) {
        AutosaveStore store(folder_, calls);
        EXPECT_EQ(store.Save(newer_.game).Error, FileError::CannotWrite);
        ExpectNothingLost();
    }
}

TEST_F(AutosaveFaultTest, FolderThatCannotBeCreated) {
    fs::remove_all(folder_);
    std::ofstream(folder_) << "a file where the folder should be";
    AutosaveStore store(folder_);
    EXPECT_FALSE(store.MarkRunning());
    EXPECT_EQ(store.Save(newer_.game).Error, FileError::CannotWrite);
    EXPECT_EQ(test::ReadBytes(folder_), "a file where the folder should be");
}

// Root may write anywhere, so the child gives up its rights first.
TEST_F(AutosaveFaultTest, FolderThatCannotBeWritten) {
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(root_, fs::perms::owner_all | fs::perms::others_exec);
    const bool root = geteuid() == 0;
    if (!root) fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    const int status = test::RunInChild([&] {
        if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) return kSkipped;
        if (access(folder_.c_str(), W_OK) == 0) return kSkipped;
        AutosaveStore store(folder_);
        if (store.Save(newer_.game).Error != FileError::CannotWrite) return 1;
        if (store.ConsecutiveFailures() != 1) return 2;
        return 0;
    });
    if (status == kSkipped) GTEST_SKIP() << "could not take the right to write away";
    EXPECT_EQ(status, 0);
    fs::permissions(folder_, fs::perms::owner_all);
    ExpectNothingLost();
}

// A real full disk: a small tmpfs, mounted in a mount namespace of the child's own, so it goes
// away with the child. Needs the right to mount; elsewhere the seam's ENOSPC above stands in.
TEST_F(AutosaveFaultTest, DiskThatIsFull) {
    const fs::path disk = root_ / "disk";
    fs::create_directory(disk);
    const fs::path folder = disk / "velmoc";
    const int status = test::RunInChild([&] {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
            return kSkipped;
        }
        AutosaveStore store(folder);
        if (!store.MarkRunning() || !store.Save(good_.game).Ok()) return 1;
        // Fill what is left of the disk.
        {
            std::ofstream filler(folder / "filler", std::ios::binary);
            const std::string block(4096, 'x');
            for (int i = 0; i < 64 && filler; ++i) filler.write(block.data(), block.size());
        }
        if (store.Save(newer_.game).Error != FileError::CannotWrite) return 2;
        if (test::ReadBytes(store.AutosavePath()) != goodBytes_) return 3;
        PlayedGame restored;
        if (!AutosaveStore(folder).Load(restored.game).Result.Ok()) return 4;
        if (test::AutosaveDump(restored.game) != test::AutosaveDump(good_.game)) return 5;
        int files = 0;
        for (const auto& entry : fs::directory_iterator(folder)) files += entry.exists() ? 1 : 0;
        if (files != 3) return 6;  // autosave, mark, filler: no half-written new file
        // Space again: the next save succeeds.
        fs::remove(folder / "filler");
        if (!store.Save(newer_.game).Ok()) return 7;
        return 0;
    });
    if (status == kSkipped) GTEST_SKIP() << "no right to mount a small disk";
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace velmoc
