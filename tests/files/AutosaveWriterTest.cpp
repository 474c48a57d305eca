// The autosave's writer thread: only the newest game is written, Flush waits for the write on
// its way, failures are counted and reported in their turn, and nothing handed over is lost
// when the writer goes away.
#include "files/AutosaveWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace velmoc {
namespace {

// Far longer than any write here: only a broken writer waits this long, and then the test
// fails instead of hanging.
constexpr std::chrono::seconds kNeverThisLong{60};

// A write action that records what it was given and on which thread, answers from a script,
// and can hold a write until the test lets it go.
class Disk {
  public:
    AutosaveWriter::WriteAction Action() {
        return [this](const std::string& bytes) { return Write(bytes); };
    }
    AutosaveWriter::Report Reporter() {
        return [this](bool ok, int failures) {
            const std::lock_guard lock(mutex_);
            reports_.emplace_back(ok, failures);
        };
    }

    void Hold() {
        const std::lock_guard lock(mutex_);
        held_ = true;
    }
    void Release() {
        {
            const std::lock_guard lock(mutex_);
            held_ = false;
        }
        changed_.notify_all();
    }
    // Waits until `n` writes have begun.
    bool WaitForWrites(int n) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kNeverThisLong, [&] { return begun_ >= n; });
    }
    void Answer(std::deque<bool> results) {
        const std::lock_guard lock(mutex_);
        results_ = std::move(results);
    }

    std::vector<std::string> Written() const {
        const std::lock_guard lock(mutex_);
        return written_;
    }
    std::vector<std::pair<bool, int>> Reports() const {
        const std::lock_guard lock(mutex_);
        return reports_;
    }
    std::vector<std::thread::id> Threads() const {
        const std::lock_guard lock(mutex_);
        return threads_;
    }

  private:
    bool Write(const std::string& bytes) {
        std::unique_lock lock(mutex_);
        ++begun_;
        threads_.push_back(std::this_thread::get_id());
        changed_.notify_all();
        changed_.wait_for(lock, kNeverThisLong, [&] { return !held_; });
        written_.push_back(bytes);
        if (results_.empty()) return true;
        const bool ok = results_.front();
        results_.pop_front();
        return ok;
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    int begun_ = 0;
    std::deque<bool> results_;
    std::vector<std::string> written_;
    std::vector<std::pair<bool, int>> reports_;
    std::vector<std::thread::id> threads_;
};

TEST(AutosaveWriter, WritesOnAThreadOfItsOwn) {
    Disk disk;
    AutosaveWriter writer(disk.Action());
    EXPECT_TRUE(writer.Flush()) << "nothing to wait for";
    writer.Submit("game 1");
    EXPECT_TRUE(writer.Flush());
    writer.Submit("game 2");
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(disk.Written(), (std::vector<std::string>{"game 1", "game 2"}));
    const std::vector<std::thread::id> threads = disk.Threads();
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_EQ(threads[1], threads[0]) << "one thread for the writer's life";
}

TEST(AutosaveWriter, OnlyTheNewestGameWaitingIsWritten) {
    Disk disk;
    AutosaveWriter writer(disk.Action());
    disk.Hold();
    writer.Submit("game 1");
    ASSERT_TRUE(disk.WaitForWrites(1));
    // Submit returns while the disk is busy; the games handed over meanwhile replace each other.
    writer.Submit("game 2");
    writer.Submit("game 3");
    writer.Submit("game 4");
    EXPECT_EQ(writer.Dropped(), 2);
    disk.Release();
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(disk.Written(), (std::vector<std::string>{"game 1", "game 4"}));
}

TEST(AutosaveWriter, FlushReturnsOnlyOnceTheWriteIsDoneAndReported) {
    Disk disk;
    AutosaveWriter writer(disk.Action(), disk.Reporter());
    disk.Hold();
    writer.Submit("game 1");
    ASSERT_TRUE(disk.WaitForWrites(1));
    std::thread release([&] {
        // Flush is called (or about to be) while the write is held.
        disk.Release();
    });
    EXPECT_TRUE(writer.Flush());
    // A Flush that did not wait would usually get here before the write ended.
    EXPECT_EQ(disk.Written(), std::vector<std::string>{"game 1"});
    EXPECT_EQ(disk.Reports(), (std::vector<std::pair<bool, int>>{{true, 0}}));
    release.join();
}

TEST(AutosaveWriter, FailuresAreCountedAndReportedInTheirTurn) {
    Disk disk;
    AutosaveWriter writer(disk.Action(), disk.Reporter());
    disk.Answer({false, false, true, false});
    const std::pair<bool, int> expected[] = {{false, 1}, {false, 2}, {true, 0}, {false, 1}};
    for (const auto& [ok, failures] : expected) {
        writer.Submit("game");
        EXPECT_EQ(writer.Flush(), ok);
        EXPECT_EQ(writer.ConsecutiveFailures(), failures);
    }
    // A game that could not be encoded counts as a failed write and touches nothing.
    writer.SubmitFailure();
    EXPECT_FALSE(writer.Flush());
    EXPECT_EQ(writer.ConsecutiveFailures(), 2);
    EXPECT_EQ(disk.Written().size(), 4u);
    writer.Submit("game");
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(disk.Reports(),
              (std::vector<std::pair<bool, int>>{
                  {false, 1}, {false, 2}, {true, 0}, {false, 1}, {false, 2}, {true, 0}}));
}

TEST(AutosaveWriter, AFailureWaitingIsReplacedByANewerGame) {
    Disk disk;
    AutosaveWriter writer(disk.Action(), disk.Reporter());
    disk.Hold();
    writer.Submit("game 1");
    ASSERT_TRUE(disk.WaitForWrites(1));
    writer.SubmitFailure();
    writer.Submit("game 2");
    disk.Release();
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(disk.Written(), (std::vector<std::string>{"game 1", "game 2"}));
    EXPECT_EQ(disk.Reports(), (std::vector<std::pair<bool, int>>{{true, 0}, {true, 0}}));
}

TEST(AutosaveWriter, GoingAwayWritesWhatIsStillWaiting) {
    Disk disk;
    {
        AutosaveWriter writer(disk.Action());
        disk.Hold();
        writer.Submit("game 1");
        ASSERT_TRUE(disk.WaitForWrites(1));
        writer.Submit("game 2");
        disk.Release();
    }
    EXPECT_EQ(disk.Written(), (std::vector<std::string>{"game 1", "game 2"}));
    { AutosaveWriter unused(disk.Action()); }  // never started: nothing to wait for
    EXPECT_EQ(disk.Written().size(), 2u);
}

}  // namespace
}  // namespace velmoc
