#include "files/AutosaveStore.h"

#include <ctime>
#include <string>
#include <utility>

#include "files/Disk.h"
#include "files/FileBytes.h"

namespace velmoc {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolderName = "velmoc";
constexpr const char* kAsidePrefix = "autosave-";
constexpr const char* kAsideExtension = ".vrp";
constexpr const char* kAsideTimeFormat = "%Y%m%d-%H%M%S";
constexpr std::size_t kTimeTextSize = 32;
constexpr int kMaxAsideNames = 1000;  // autosaves set aside within the same second

bool IsSet(const char* text) {
    return text != nullptr && *text != '\0';
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

fs::path UserDataFolder(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is invalid and is ignored, as the XDG base directory rules say.
    if (IsSet(xdgDataHome) && xdgDataHome[0] == '/') return fs::path(xdgDataHome) / kAppFolderName;
    fs::path base;
    if (IsSet(home)) {
        base = home;
    } else if (fs::path account = disk::AccountHome(); !account.empty()) {
        base = std::move(account);
    } else {
        base = fs::temp_directory_path();
    }
    return base / ".local" / "share" / kAppFolderName;
}

AutosaveStore::AutosaveStore(fs::path folder, FileSystemCalls calls, Report report)
    : folder_(std::move(folder)), calls_(std::move(calls)) {
    AutosaveWriter::Report onWrite;
    if (report) {
        onWrite = [report = std::move(report)](bool ok, int failures) {
            FileResult result;
            if (!ok) result.Error = FileError::CannotWrite;
            report(result, failures);
        };
    }
    writer_ = std::make_unique<AutosaveWriter>(
        [this](const std::string& bytes) { return Write(bytes); }, std::move(onWrite));
}

AutosaveStore::~AutosaveStore() {
    // The write on its way ends before the mark is let go: once it is, the next run may take
    // the folder over and remove new files it finds there.
    writer_.reset();
    ReleaseMark();
}

bool AutosaveStore::NeedsRestore() const {
    Flush();
    if (markFd_ >= 0 || !Exists(RunningMarkPath()) || !Exists(AutosavePath())) return false;
    // A run that is still going on holds the lock; a run that died has dropped it.
    return !disk::MarkHeldElsewhere(RunningMarkPath());
}

bool AutosaveStore::WorthRestoring(const Game& fresh) const {
    Flush();
    const std::optional<std::string> bytes = ReadFileBytes(AutosavePath(), kMaxAutosaveFileBytes);
    if (!bytes) return true;
    const EncodedFile file = AutosaveFile::Write(fresh);
    return !file.Result.Ok() || *bytes != file.Bytes;
}

AutosaveRead AutosaveStore::Load(Game& game) const {
    Flush();
    const std::optional<std::string> bytes = ReadFileBytes(AutosavePath(), kMaxAutosaveFileBytes);
    if (!bytes) {
        AutosaveRead read;
        read.Result.Error = FileError::CannotRead;
        return read;
    }
    return AutosaveFile::Load(game, *bytes);
}

std::optional<fs::path> AutosaveStore::SetAside() {
    Flush();
    const fs::path autosave = AutosavePath();
    const std::optional<std::tm> changed = disk::LocalChangeTime(autosave);
    char text[kTimeTextSize] = {};
    if (!changed || std::strftime(text, sizeof text, kAsideTimeFormat, &*changed) == 0) {
        return std::nullopt;
    }
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        std::string name = kAsidePrefix;
        name += text;
        if (n > 1) {
            name += '-';
            name += std::to_string(n);
        }
        name += kAsideExtension;
        const fs::path aside = folder_ / name;
        if (Exists(aside)) continue;
        if (!disk::Replace(autosave, aside)) return std::nullopt;
        SyncFolder();
        return aside;
    }
    return std::nullopt;
}

bool AutosaveStore::MarkRunning() {
    if (markFd_ >= 0) return true;
    Flush();  // a write of this store is never taken for one a crash interrupted
    if (!EnsureFolder()) return false;
    const int fd = disk::OpenMark(RunningMarkPath());
    if (fd < 0) return false;
    if (const disk::LockResult lock = disk::TryLockMark(fd); lock != disk::LockResult::Taken) {
        otherRun_ = lock == disk::LockResult::HeldElsewhere;
        disk::Close(fd);
        return false;
    }
    otherRun_ = false;
    markFd_ = fd;
    // The process number is for people looking at the folder; the lock is what counts. The
    // writer's thread makes the mark durable before this run's first autosave, so that the
    // window does not wait for the disk at start and a crash still finds the mark beside any
    // game this run wrote.
    const std::string pid = std::to_string(disk::ProcessId()) + "\n";
    markSynced_ = !disk::Overwrite(fd, pid);
    RemoveInterruptedWrites();
    return true;
}

FileResult AutosaveStore::Submit(const Game& game) {
    FileResult result;
    if (otherRun_) {
        result.Error = FileError::CannotWrite;
        writer_->SubmitFailure();
        return result;
    }
    EncodedFile file = AutosaveFile::Write(game);
    if (!file.Result.Ok()) {
        writer_->SubmitFailure();
        return file.Result;
    }
    writer_->Submit(std::move(file.Bytes));
    return result;
}

bool AutosaveStore::Flush() const {
    return writer_->Flush();
}

FileResult AutosaveStore::Save(const Game& game) {
    FileResult result = Submit(game);
    if (!Flush() && result.Ok()) result.Error = FileError::CannotWrite;
    return result;
}

bool AutosaveStore::MarkCleanExit() {
    if (otherRun_) return true;  // the autosave and the mark are the other run's
    Flush();  // the newest game becomes the last game, and nothing is written after the rename
    bool ok = true;
    if (Exists(AutosavePath())) {
        ok = disk::Replace(AutosavePath(), LastGamePath());
    }
    if (!disk::Remove(RunningMarkPath())) ok = false;
    SyncFolder();
    ReleaseMark();
    return ok;
}

bool AutosaveStore::Write(const std::string& bytes) {
    if (!markSynced_ && markFd_ >= 0) {
        (void)disk::Sync(markFd_);
        SyncFolder();
        markSynced_ = true;
    }
    return EnsureFolder() && WriteFileAtomically(AutosavePath(), bytes, calls_);
}

bool AutosaveStore::EnsureFolder() const {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    return fs::is_directory(folder_, ec);
}

void AutosaveStore::SyncFolder() const {
    disk::SyncFolder(folder_);
}

void AutosaveStore::RemoveInterruptedWrites() const {
    // AtomicFile's new files are named ".<target>.tmp-<pid>-<n>". Only the run holding the
    // mark writes here, so any such file is left over from a run that died mid-write.
    // Compared in the system's own form of names: other files there may have any name.
    const fs::path::string_type prefix =
        fs::path(std::string(".") + kAutosaveFileName + ".tmp-").native();
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ec)) {
        if (entry.path().filename().native().starts_with(prefix)) fs::remove(entry.path(), ec);
    }
}

void AutosaveStore::ReleaseMark() {
    if (markFd_ < 0) return;
    disk::Close(markFd_);  // drops the lock
    markFd_ = -1;
}

}  // namespace velmoc
