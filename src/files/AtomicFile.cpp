#include "files/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

#include "files/Disk.h"

namespace velmoc {

namespace {

constexpr int kNameAttempts = 100;

std::atomic<unsigned> tempCounter{0};

std::filesystem::path ResolveLink(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    std::filesystem::path real = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : real;
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path path, FileSystemCalls calls)
    : calls_(std::move(calls)), target_(ResolveLink(path)) {
    if (!calls_.Write) calls_.Write = disk::Write;
    if (!calls_.Sync) calls_.Sync = disk::Sync;
    if (!calls_.Rename) {
        calls_.Rename = [](const std::filesystem::path& from, const std::filesystem::path& to) {
            return disk::Replace(from, to) ? 0 : -1;
        };
    }
}

AtomicFile::~AtomicFile() {
    Discard();
}

bool AtomicFile::Open() {
    if (fd_ >= 0 || committed_) return false;
    const std::filesystem::path folder = target_.parent_path();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        // Joined as paths, so the target's name stays exact on every system. The suffix is
        // appended piece by piece: "literal" + std::string trips a false -Wrestrict of GCC 12.
        std::string suffix = ".tmp-";
        suffix += std::to_string(disk::ProcessId());
        suffix += '-';
        suffix += std::to_string(tempCounter++);
        std::filesystem::path name = ".";
        name += target_.filename();
        name += suffix;
        const std::filesystem::path candidate = folder / name;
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
    if (calls_.Rename(temp_, target_) != 0) return false;
    committed_ = true;
    // The rename itself reaches the disk with the folder's entry; a failure here no longer
    // endangers the old contents, which are already replaced.
    disk::SyncFolder(target_.parent_path());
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
