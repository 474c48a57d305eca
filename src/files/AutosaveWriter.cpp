/*
 * Runs one writer thread, started lazily, over a single waiting slot: Queue puts a job in pending_
 * under mutex_, Run takes it, writes it with the lock released, then records and reports the
 * result, and Flush and the destructor wait on the flags Run clears.
 */
#include "files/AutosaveWriter.h"

#include <utility>

namespace velmoc {

AutosaveWriter::AutosaveWriter(WriteAction write, Report report)
    : write_(std::move(write)), report_(std::move(report)) {}

AutosaveWriter::~AutosaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void AutosaveWriter::Submit(std::string bytes) {
    Queue({true, std::move(bytes)});
}

void AutosaveWriter::SubmitFailure() {
    Queue({false, {}});
}

void AutosaveWriter::Queue(Job job) {
    {
        std::lock_guard lock(mutex_);
        // A job still waiting is overwritten, never written, and counted as dropped.
        if (pending_) ++dropped_;
        pending_ = std::move(job);
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

bool AutosaveWriter::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !writing_; });
    return lastOk_;
}

int AutosaveWriter::ConsecutiveFailures() const {
    std::lock_guard lock(mutex_);
    return failures_;
}

int AutosaveWriter::Dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void AutosaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // The bytes still waiting are written even when the end has been asked for.
        wake_.wait(lock, [this] { return pending_ || stop_; });
        if (!pending_) return;
        Job job = std::move(*pending_);
        pending_.reset();
        writing_ = true;
        // The lock is released during the disk write so that Submit and the counters never wait on
        // the disk, while writing_ keeps Flush waiting.
        lock.unlock();

        const bool ok = job.Writable && write_(job.Bytes);

        lock.lock();
        lastOk_ = ok;
        failures_ = ok ? 0 : failures_ + 1;
        const int failures = failures_;
        if (report_) {
            // The callback runs unlocked so that it may call ConsecutiveFailures or Submit without
            // deadlock; writing_ stays true until it returns.
            lock.unlock();
            report_(ok, failures);
            lock.lock();
        }
        writing_ = false;
        idle_.notify_all();
    }
}

}  // namespace velmoc
