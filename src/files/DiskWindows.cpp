/*
 * Windows forms of the disk calls used by the file code: descriptor I/O through the C runtime,
 * replacement by MoveFileExW, and a mark file whose one-byte lock shows whether another process
 * holds it. Failing Win32 calls set errno through SetErrnoFromSystem, so callers can test errno as
 * on POSIX. OpenMark gives the descriptor that TryLockMark locks and Overwrite rewrites.
 * MarkHeldElsewhere opens the same path on its own handle to probe that lock.
 */
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "files/AutosaveStore.h"
#include "files/Disk.h"

namespace velmoc {

namespace disk {

namespace {

// The mark is locked one byte far beyond its end, so that its text stays readable.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;

constexpr const wchar_t* kAppFolderName = L"Velmoc";

// Must run straight after the failing Win32 call, before GetLastError can change. Any code not
// listed becomes EACCES.
void SetErrnoFromSystem() {
    switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            errno = ENOENT;
            break;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            errno = EEXIST;
            break;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            errno = ENOSPC;
            break;
        default:
            errno = EACCES;
            break;
    }
}

HANDLE OpenShared(const std::filesystem::path& path, DWORD access, DWORD disposition) {
    // Sharing read, write and delete lets several handles stay open on one file at once, such as
    // the probe in MarkHeldElsewhere while the mark is held.
    return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

OVERLAPPED LockPlace() {
    OVERLAPPED place{};
    place.OffsetHigh = kLockOffsetHigh;
    return place;
}

}  // namespace

long ProcessId() {
    return static_cast<long>(GetCurrentProcessId());
}

int CreateNew(const std::filesystem::path& path) {
    // _O_EXCL makes the open fail when the file already exists, and _O_NOINHERIT keeps the
    // descriptor out of child processes. Returns -1 with errno set on failure.
    return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
}

void CopyPermissions(int, const std::filesystem::path&) {}

ssize_t Write(int fd, const void* data, std::size_t size) {
    // _write takes an unsigned count, so a size above INT_MAX is cut to INT_MAX and only that much
    // is written in one call.
    return _write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

int Sync(int fd) {
    return _commit(fd);
}

int Close(int fd) {
    return _close(fd);
}

bool Replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    // MOVEFILE_WRITE_THROUGH makes the call return only after the move has been flushed to disk.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    SetErrnoFromSystem();
    return false;
}

bool Remove(const std::filesystem::path& path) {
    if (DeleteFileW(path.c_str())) return true;
    SetErrnoFromSystem();
    return errno == ENOENT;
}

// NTFS journals its folders' entries, and the renames are written through.
void SyncFolder(const std::filesystem::path&) {}

std::optional<std::tm> LocalChangeTime(const std::filesystem::path& path) {
    struct _stat64 st {};
    if (_wstat64(path.c_str(), &st) != 0) return std::nullopt;
    std::tm local{};
    const __time64_t changed = st.st_mtime;
    if (_localtime64_s(&local, &changed) != 0) return std::nullopt;
    return local;
}

int OpenMark(const std::filesystem::path& path) {
    const HANDLE file = OpenShared(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
    if (file == INVALID_HANDLE_VALUE) {
        SetErrnoFromSystem();
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
    // Once _open_osfhandle succeeds, the descriptor owns the handle and closing it closes both;
    // only on failure must the handle be closed here.
    if (fd < 0) CloseHandle(file);
    return fd;
}

LockResult TryLockMark(int fd) {
    const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    OVERLAPPED place = LockPlace();
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &place)) {
        return LockResult::Taken;
    }
    // A lock violation means another handle holds the byte; any other error is reported separately
    // as Failed.
    return GetLastError() == ERROR_LOCK_VIOLATION ? LockResult::HeldElsewhere : LockResult::Failed;
}

bool MarkHeldElsewhere(const std::filesystem::path& path) {
    const HANDLE file = OpenShared(path, GENERIC_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return false;
    OVERLAPPED place = LockPlace();
    // Without LOCKFILE_EXCLUSIVE_LOCK this asks for a shared lock, which fails with a lock
    // violation only while an exclusive lock is held on that byte.
    const bool held = !LockFileEx(file, LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &place) &&
                      GetLastError() == ERROR_LOCK_VIOLATION;
    if (!held) {
        place = LockPlace();
        UnlockFileEx(file, 0, 1, 0, &place);
    }
    CloseHandle(file);
    return held;
}

bool Overwrite(int fd, std::string_view text) {
    return _chsize_s(fd, 0) == 0 && _lseeki64(fd, 0, SEEK_SET) == 0 &&
           _write(fd, text.data(), static_cast<unsigned>(text.size())) >= 0;
}

bool CanWrite(const std::filesystem::path& path) {
    // The folder's access rights decide (a folder under Program Files is read-only for the
    // user without being marked so): a file is created there and removed again.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        const std::filesystem::path probe =
            path / (L".velmoc-write-test-" + std::to_wstring(GetCurrentProcessId()));
        const HANDLE file =
            CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        CloseHandle(file);
        return true;
    }
    const HANDLE file = OpenShared(path, GENERIC_WRITE, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

std::filesystem::path AccountHome() {
    return {};
}

}  // namespace disk

std::filesystem::path UserDataFolder() {
    const wchar_t* appData = _wgetenv(L"APPDATA");
    // An unset or empty APPDATA falls back to the temporary folder; temp_directory_path throws
    // when that cannot be found.
    const std::filesystem::path base = appData != nullptr && *appData != L'\0'
                                           ? std::filesystem::path(appData)
                                           : std::filesystem::temp_directory_path();
    return base / disk::kAppFolderName;
}

}  // namespace velmoc
