// Where the running game is kept between its changes, so that a crash, a power cut or a kill
// finds a whole game on the disk: the autosave file in the per-user data folder, the mark that
// a run is in progress, and what happens to both at start and at the confirmed exit.
//
// The folder holds:
//   autosave.vrp            the running game (AutosaveFile), replaced after every change
//   running                 present while a run is in progress, and locked by that run
//   last-game.vrp           the game of the last run that ended through the confirmed exit
//   autosave-YYYYMMDD-HHMMSS.vrp
//                           autosaves set aside, named by the time of their last change
// Every .vrp file there opens as a replay file.
//
// The game is encoded on the caller's thread and written on a writer thread of the store's own
// (AutosaveWriter), newest game first: Submit returns at once. Everything that reads, moves or
// hands over the folder (NeedsRestore, WorthRestoring, Load, SetAside, MarkRunning,
// MarkCleanExit, the destructor) first waits for the write on its way, so each sees the newest
// game that was handed over.
//
// The main window's part:
//   AutosaveStore store(UserDataFolder(), {}, report);   // report: on the writer's thread
//   if (store.NeedsRestore() && store.WorthRestoring(freshGame)) {
//                                              // asks "前回のゲームを復元しますか？"
//       OK:     if (!store.Load(game).Result.Ok()) { tell the operator; store.SetAside(); }
//               else take Extras.PanelJudge into the menu
//       Cancel: store.SetAside();               // a new game runs already
//   }
//   store.MarkRunning();
//   after every change of the game:  store.Submit(game)   (tell the operator when it fails)
//   at the confirmed exit:           store.MarkCleanExit();
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "files/AtomicFile.h"
#include "files/AutosaveFile.h"
#include "files/AutosaveWriter.h"
#include "files/FileResult.h"
#include "game/Game.h"

namespace velmoc {

inline constexpr const char* kAutosaveFileName = "autosave.vrp";
inline constexpr const char* kRunningMarkName = "running";
inline constexpr const char* kLastGameFileName = "last-game.vrp";

// The program's folder for its own data: $XDG_DATA_HOME/velmoc when that is an absolute path,
// else <home>/.local/share/velmoc. An empty home gives the account's home folder.
std::filesystem::path UserDataFolder(const char* xdgDataHome, const char* home);
// The same from the environment.
std::filesystem::path UserDataFolder();

class AutosaveStore {
  public:
    // After each write of the writer thread: its result and the writes that failed in a row
    // (0 after a success). Called on the writer's thread.
    using Report = std::function<void(const FileResult& result, int failures)>;

    // Nothing is touched until a command runs; the folder is created when first needed.
    // `calls` replaces the system calls of the autosave writes (tests only); they are called
    // on the writer's thread.
    explicit AutosaveStore(std::filesystem::path folder, FileSystemCalls calls = {},
                           Report report = {});
    // Finishes the write on its way, then releases the run's mark without removing it: a run
    // that ends without MarkCleanExit counts as one that did not end cleanly.
    ~AutosaveStore();
    AutosaveStore(const AutosaveStore&) = delete;
    AutosaveStore& operator=(const AutosaveStore&) = delete;

    // Whether the last run ended without the confirmed exit and left a game to bring back.
    // False when no autosave exists, when the last run ended cleanly, when another run of
    // the program is still going on, and after this store's MarkRunning.
    bool NeedsRestore() const;

    // Whether the autosave holds anything that `fresh`, the game a new start shows, does not.
    // False only when the autosave is byte for byte the file `fresh` would write: restoring
    // it would bring back exactly the game that is already there. True when it differs in
    // anything (a question, an undone one kept for redo, the board, the names, the rules, an
    // option) and when it cannot be read, so a game that might be wanted is always asked for.
    bool WorthRestoring(const Game& fresh) const;

    // Brings the autosaved game back exactly (AutosaveFile::Load). On failure the game is as
    // it was; CannotRead when the file cannot be read, WrongFormat when it is damaged.
    AutosaveRead Load(Game& game) const;

    // Moves the autosave out of the way, renamed with the date and time of its last change
    // (and "-2", "-3" … if that name is taken). Returns the new path; nullopt when there was
    // no autosave or it could not be moved (it then stays where it was).
    std::optional<std::filesystem::path> SetAside();

    // Marks this run as in progress and holds the mark's lock until the store goes away.
    // Leftovers of autosave writes that a crash interrupted are removed. False when another
    // run of the program holds the mark: its game is in the folder, so this store then
    // never writes the autosave.
    bool MarkRunning();

    // Encodes the game now and hands it to the writer thread, which replaces the autosave
    // atomically: on any failure the previous autosave stands as it was. Returns at once; the
    // write's result comes through the report. The result here is only an encoding failure
    // (UnwritableValue) or CannotWrite when another run owns the folder; both are also
    // reported as failed writes in their turn.
    FileResult Submit(const Game& game);
    // Waits for the write on its way. Whether the last write succeeded.
    bool Flush() const;
    // Submit and Flush: the whole game written atomically before this returns. CannotWrite on
    // a full disk, an unwritable folder, or another run owning the folder.
    FileResult Save(const Game& game);
    // Writes that failed since the last one that succeeded, as of the last finished write;
    // the main window tells the operator when this becomes 1.
    int ConsecutiveFailures() const { return writer_->ConsecutiveFailures(); }
    // Games handed over but replaced by a newer one before their turn came.
    int DroppedWrites() const { return writer_->Dropped(); }

    // The confirmed exit: the autosave becomes last-game.vrp and the run's mark goes away, so
    // the next start asks nothing. False when either step failed.
    bool MarkCleanExit();

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path AutosavePath() const { return folder_ / kAutosaveFileName; }
    std::filesystem::path RunningMarkPath() const { return folder_ / kRunningMarkName; }
    std::filesystem::path LastGamePath() const { return folder_ / kLastGameFileName; }

  private:
    // On the writer's thread.
    bool Write(const std::string& bytes);
    bool EnsureFolder() const;
    void SyncFolder() const;
    void RemoveInterruptedWrites() const;
    void ReleaseMark();

    std::filesystem::path folder_;
    FileSystemCalls calls_;
    int markFd_ = -1;
    std::atomic<bool> markSynced_ = true;  // the mark's contents and name are on the disk
    bool otherRun_ = false;
    std::unique_ptr<AutosaveWriter> writer_;  // last: its thread uses the members above
};

}  // namespace velmoc
