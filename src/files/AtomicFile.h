// Replacing a file so that it is never left half-written: the new contents go to a new file in
// the same folder, which is flushed to the disk and only then renamed over the old one. Until
// Commit succeeds the old file is untouched, whatever fails and even if the program dies.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

namespace velmoc {

// The system calls through which AtomicFile changes the disk. An empty member means the real
// call (write(2), fsync(2), rename(2) and their Windows counterparts); tests put failing ones in
// to interrupt a write at any byte, fill the disk or refuse the rename. They follow the real
// calls' contracts: -1 and errno on failure, and Write may write fewer bytes than asked.
struct FileSystemCalls {
    std::function<ssize_t(int fd, const void* data, std::size_t size)> Write{};
    std::function<int(int fd)> Sync{};
    std::function<int(const std::filesystem::path& from, const std::filesystem::path& to)> Rename{};
};

class AtomicFile {
  public:
    // `path` is the file to create or replace; a symbolic link is followed, so the file it
    // points to is replaced and the link stays.
    explicit AtomicFile(std::filesystem::path path, FileSystemCalls calls = {});
    // A new file that was not committed is closed and removed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the new file beside the target. It takes the old file's permissions when there
    // is one.
    bool Open();
    bool Write(std::string_view bytes);
    // Flushes and syncs the new file, renames it over the target and syncs the folder.
    bool Commit();

    const std::filesystem::path& TargetPath() const { return target_; }
    const std::filesystem::path& TempPath() const { return temp_; }

  private:
    void Discard();

    FileSystemCalls calls_;
    std::filesystem::path target_;
    std::filesystem::path temp_;
    int fd_ = -1;
    bool committed_ = false;
};

}  // namespace velmoc
