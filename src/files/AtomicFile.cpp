#include "files/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <utility>

#include "files/Disk.h"

namespace velmoc {

namespace {

constexpr int kNameAttempts = 100;

std::atomic<unsigned> tempCounter{0};

std::string ResolveLink(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    const std::filesystem::path real = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : real.string();
}

}  // namespace

AtomicFile::AtomicFile(std::string path, FileSystemCalls calls)
    : calls_(std::move(calls)), target_(ResolveLink(path)) {
    if (!calls_.Write) calls_.Write = disk::Write;
    if (!calls_.Sync) calls_.Sync = disk::Sync;
    if (!calls_.Rename)
        calls_.Rename = [](const char* from, const char* to) { return disk::Replace(from, to); };
}

AtomicFile::~AtomicFile() {
    Discard();
}

bool AtomicFile::Open() {
    if (fd_ >= 0 || committed_) return false;
    const std::filesystem::path target(target_);
    const std::filesystem::path folder = target.parent_path();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        // Appended piece by piece: "literal" + std::string trips a false -Wrestrict of GCC 12.
        std::string name = ".";
        name += target.filename().string();
        name += ".tmp-";
        name += std::to_string(disk::ProcessId());
        name += '-';
        name += std::to_string(tempCounter++);
        const std::string candidate = (folder / name).string();
        const int fd = disk::CreateNew(candidate);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        fd_ = fd;
        temp_ = candidate;
        disk::CopyPermissions(fd_, target_);
        return true;
    }
    return false;
}

bool AtomicFile::Write(std::string_view bytes) {
    if (fd_ < 0) return false;
    while (!bytes.empty()) {
        const ssize_t n = calls_.Write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write that takes nothing would loop for ever; the disk is as good as full.
        if (n == 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool AtomicFile::Commit() {
    if (fd_ < 0) return false;
    const bool synced = calls_.Sync(fd_) == 0;
    const bool closed = disk::Close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed) return false;
    if (calls_.Rename(temp_.c_str(), target_.c_str()) != 0) return false;
    committed_ = true;
    // The rename itself reaches the disk with the folder's entry; a failure here no longer
    // endangers the old contents, which are already replaced.
    disk::SyncFolder(std::filesystem::path(target_).parent_path());
    return true;
}

void AtomicFile::Discard() {
    if (fd_ >= 0) {
        disk::Close(fd_);
        fd_ = -1;
    }
    if (!committed_ && !temp_.empty()) {
        disk::Remove(temp_);
        temp_.clear();
    }
}

}  // namespace velmoc
