// The few calls on the disk that differ between POSIX systems and Windows, for AtomicFile and
// AutosaveStore. DiskPosix.cpp and DiskWindows.cpp each give them for one platform.
//
// Paths are std::filesystem paths, which hold a file's name exactly on every system: the POSIX
// calls take their bytes, the Windows calls their UTF-16 through the wide functions, so no name
// passes through the ANSI code page. Calls that fail return -1 or false and leave the reason in
// errno.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>

namespace velmoc::disk {

// The process's number, for names of new files and for people looking at a folder.
long ProcessId();

// Creates `path` for writing only; fails with EEXIST when it exists. A file descriptor or -1.
int CreateNew(const std::filesystem::path& path);
// Gives the new file `fd` the permission bits of `from` when that is a regular file (POSIX;
// Windows files carry no such bits).
void CopyPermissions(int fd, const std::filesystem::path& from);
ssize_t Write(int fd, const void* data, std::size_t size);
// Pushes the file's contents to the disk.
int Sync(int fd);
int Close(int fd);
// Renames `from` over `to`, replacing `to` when it exists, as one step on the disk.
bool Replace(const std::filesystem::path& from, const std::filesystem::path& to);
// Removes the file; true also when there was none.
bool Remove(const std::filesystem::path& path);
// Makes the folder's entries (new names, renames) durable where the system needs that.
void SyncFolder(const std::filesystem::path& folder);

// When the file was last changed, in local time; nothing when that cannot be read.
std::optional<std::tm> LocalChangeTime(const std::filesystem::path& path);

// A run's mark: a file opened for reading and writing (created when missing) that stays
// removable while open, and the lock on it that the system lets go when the process ends.
int OpenMark(const std::filesystem::path& path);
enum class LockResult { Taken, HeldElsewhere, Failed };
LockResult TryLockMark(int fd);
// Whether another process holds the lock of the mark at `path`.
bool MarkHeldElsewhere(const std::filesystem::path& path);
// Replaces the whole contents of the open file with `text`.
bool Overwrite(int fd, std::string_view text);

// Whether the program may write the file or create files in the folder at `path`.
bool CanWrite(const std::filesystem::path& path);

// The home folder of the account the program runs under, from the system's user database;
// empty when there is none (and on Windows, where the data folder comes from %APPDATA%).
std::filesystem::path AccountHome();

}  // namespace velmoc::disk
