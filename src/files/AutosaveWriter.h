// A thread of its own for writing the autosave, so that the window never waits for the disk.
// The caller hands over the encoded game; the thread writes it. Only the newest game matters:
// bytes handed over while a write is on its way replace any bytes still waiting, and the game
// they replace is never written. Each write that was carried out is reported through a
// callback on the writer's thread, with the number of writes that have failed in a row.
//
//   AutosaveWriter writer([](const std::string& bytes) { return WriteFileAtomically(...); },
//                         [](bool ok, int failures) { ... });   // on the writer's thread
//   writer.Submit(bytes);    // returns at once
//   writer.Flush();          // returns when the newest bytes are written (or failed)
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace velmoc {

class AutosaveWriter {
  public:
    // Writes the bytes and says whether they reached the disk.
    using WriteAction = std::function<bool(const std::string& bytes)>;
    // After each write: whether it succeeded, and the failures in a row counting this one
    // (0 after a success). Called on the writer's thread, before Flush returns.
    using Report = std::function<void(bool ok, int failures)>;

    // The thread starts with the first Submit.
    explicit AutosaveWriter(WriteAction write, Report report = {});
    // Writes the bytes still waiting, then ends the thread: bytes that were handed over are
    // never thrown away, and a write is never cut off half-way.
    ~AutosaveWriter();
    AutosaveWriter(const AutosaveWriter&) = delete;
    AutosaveWriter& operator=(const AutosaveWriter&) = delete;

    // Queues these bytes for writing, in place of any that are still waiting.
    void Submit(std::string bytes);
    // Waits until no bytes are waiting and no write is on its way. Returns whether the last
    // write succeeded (true when nothing was ever written).
    bool Flush();
    // A game that could not be encoded (or may not be written): queued like bytes, and when its
    // turn comes reported as a failed write without touching the disk, so that the count of
    // failures in a row stays true and the file keeps the last game that was written.
    void SubmitFailure();

    // Failures in a row so far, the one being written excluded.
    int ConsecutiveFailures() const;
    // Games that were handed over but replaced before they were written (for tests and figures).
    int Dropped() const;

  private:
    struct Job {
        bool Writable = true;
        std::string Bytes;
    };

    void Queue(Job job);
    void Run();

    WriteAction write_;
    Report report_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // for the thread: bytes waiting, or the end
    std::condition_variable idle_;  // for Flush: nothing waiting and nothing being written
    std::optional<Job> pending_;
    bool writing_ = false;
    bool stop_ = false;
    bool lastOk_ = true;
    int failures_ = 0;
    int dropped_ = 0;
    std::thread thread_;
};

}  // namespace velmoc
