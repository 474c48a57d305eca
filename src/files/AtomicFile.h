// Replacing a file so that it is never left half-written: the new contents go to a new file in
// the same folder, which is flushed to the disk and only then renamed over the old one. Until
// Commit succeeds the old file is untouched, whatever fails and even if the program dies.
#pragma once

#include <string>
#include <string_view>

namespace velmoc {

class AtomicFile {
  public:
    // `path` is the file to create or replace; a symbolic link is followed, so the file it
    // points to is replaced and the link stays.
    explicit AtomicFile(std::string path);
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

    const std::string& TargetPath() const { return target_; }
    const std::string& TempPath() const { return temp_; }

  private:
    void Discard();

    std::string target_;
    std::string temp_;
    int fd_ = -1;
    bool committed_ = false;
};

}  // namespace velmoc
