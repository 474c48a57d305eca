#include "files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace velmoc {

namespace {

constexpr int kNameAttempts = 100;
constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask
constexpr mode_t kPermissionBits = 07777;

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
    if (!calls_.Write) calls_.Write = ::write;
    if (!calls_.Sync) calls_.Sync = ::fsync;
    if (!calls_.Rename) calls_.Rename = std::rename;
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
        name += std::to_string(getpid());
        name += '-';
        name += std::to_string(tempCounter++);
        const std::string candidate = (folder / name).string();
        const int fd =
            open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        fd_ = fd;
        temp_ = candidate;
        struct stat old {};
        if (stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
            // Not fatal: the contents matter more than the permission bits.
            (void)fchmod(fd_, old.st_mode & kPermissionBits);
        }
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
    const bool closed = close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed) return false;
    if (calls_.Rename(temp_.c_str(), target_.c_str()) != 0) return false;
    committed_ = true;
    // The rename itself reaches the disk with the folder's entry; a failure here no longer
    // endangers the old contents, which are already replaced.
    const std::string folder = std::filesystem::path(target_).parent_path().string();
    const int dirFd =
        open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        (void)fsync(dirFd);
        close(dirFd);
    }
    return true;
}

void AtomicFile::Discard() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    if (!committed_ && !temp_.empty()) {
        unlink(temp_.c_str());
        temp_.clear();
    }
}

}  // namespace velmoc
