/*
 * Provides the disk calls and the data folder through POSIX: plain open, rename, unlink and fsync,
 * flock locks for a run's mark, and the account's home from the user database.
 */
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "files/AutosaveStore.h"
#include "files/Disk.h"

namespace velmoc {

namespace disk {

namespace {

constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kMarkMode = 0644;

}  // namespace

long ProcessId() {
    return static_cast<long>(getpid());
}

int CreateNew(const std::filesystem::path& path) {
    // O_EXCL makes creation fail when any file already has the name, so a leftover file is never
    // reused.
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
}

void CopyPermissions(int fd, const std::filesystem::path& from) {
    struct stat old {};
    if (stat(from.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        // Not fatal: the contents matter more than the permission bits.
        (void)fchmod(fd, old.st_mode & kPermissionBits);
    }
}

ssize_t Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int Sync(int fd) {
    return ::fsync(fd);
}

int Close(int fd) {
    return ::close(fd);
}

bool Replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    // rename replaces an existing target in one step within a file system.
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool Remove(const std::filesystem::path& path) {
    // A missing file counts as removed.
    return unlink(path.c_str()) == 0 || errno == ENOENT;
}

void SyncFolder(const std::filesystem::path& folder) {
    // An empty path means the current folder, as a relative file's name has no folder part.
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)fsync(fd);
    close(fd);
}

std::optional<std::tm> LocalChangeTime(const std::filesystem::path& path) {
    struct stat st {};
    // lstat reads a symbolic link's own time rather than its target's.
    if (lstat(path.c_str(), &st) != 0) return std::nullopt;
    std::tm local{};
    const std::time_t changed = st.st_mtime;
    if (localtime_r(&changed, &local) == nullptr) return std::nullopt;
    return local;
}

int OpenMark(const std::filesystem::path& path) {
    return open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kMarkMode);
}

LockResult TryLockMark(int fd) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return LockResult::Taken;
    return errno == EWOULDBLOCK ? LockResult::HeldElsewhere : LockResult::Failed;
}

bool MarkHeldElsewhere(const std::filesystem::path& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // A shared lock fails only while an exclusive one is held. Any other error, or a file that
    // cannot be opened, counts as not held.
    const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

bool Overwrite(int fd, std::string_view text) {
    // Truncating first keeps a shorter text from leaving old bytes behind; pwrite writes at offset
    // zero without moving the descriptor's position.
    return ftruncate(fd, 0) == 0 && pwrite(fd, text.data(), text.size(), 0) >= 0;
}

bool CanWrite(const std::filesystem::path& path) {
    return access(path.c_str(), W_OK) == 0;
}

std::filesystem::path AccountHome() {
    const passwd* account = getpwuid(getuid());
    if (account == nullptr || account->pw_dir == nullptr) return {};
    return account->pw_dir;
}

}  // namespace disk

std::filesystem::path UserDataFolder() {
    return UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace velmoc
