// The autosave store: where it lives, the mark of a run in progress, restoring after a crash
// or a kill, which games are worth asking about, the confirmed exit, setting an autosave aside,
// and another run of the program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>

#include "FilesTestSupport.h"
#include "files/AutosaveStore.h"
#include "files/GameFiles.h"
#include "support/ChildProcess.h"
#include "support/FileText.h"
#include "support/RuleStrings.h"
#include "support/TempDir.h"

namespace velmoc {
namespace {

namespace fs = std::filesystem;
using test::PlayedGame;

// The xdg and home values passed to UserDataFolder, where nullptr stands for an unset variable,
// and the folder expected from them.
struct FolderCase {
    const char* name;
    const char* xdg;
    const char* home;
    const char* expected;  // nullptr: the account's home folder
};

TEST(UserDataFolder, FromTheEnvironment) {
    const FolderCase cases[] = {
        {"XdgDataHome", "/data/me", "/home/me", "/data/me/velmoc"},
        {"XdgWithTrailingSlash", "/data/me/", "/home/me", "/data/me/velmoc"},
        {"NoXdg", nullptr, "/home/me", "/home/me/.local/share/velmoc"},
        {"EmptyXdg", "", "/home/me", "/home/me/.local/share/velmoc"},
        {"RelativeXdgIsIgnored", "data", "/home/me", "/home/me/.local/share/velmoc"},
        {"NoHome", nullptr, nullptr, nullptr},
        {"EmptyHome", nullptr, "", nullptr},
    };
    // The xdg value is used only when it is absolute and not empty; otherwise home plus
    // .local/share is used. Comparing after lexically_normal lets the trailing slash pass.
    for (const FolderCase& c : cases) {
        const fs::path folder = UserDataFolder(c.xdg, c.home);
        if (c.expected) {
            EXPECT_EQ(folder.lexically_normal(), fs::path(c.expected)) << c.name;
        } else {
            // With no usable home value, only the shape of the path is checked, an absolute path
            // ending in share/velmoc, because the account's home folder differs from machine to
            // machine.
            EXPECT_TRUE(folder.is_absolute()) << c.name;
            EXPECT_EQ(folder.filename(), "velmoc") << c.name;
            EXPECT_EQ(folder.parent_path().filename(), "share") << c.name;
        }
    }
}

class AutosaveStoreTest : public testing::Test {
  protected:
    std::vector<std::string> Names() const { return test::FolderNames(folder_); }
    // A game with some history, a streak, temporary rules and a name the replay lines
    // cannot hold.
    static void Play(PlayedGame& g) {
        // Undoing the through leaves a redo step in history, and the name "😀" fits only in the
        // trailer, so a restore has to bring back both.
        test::PlayExampleGame(g);
        g.game.Through();
        g.game.Undo();
        g.game.SetTemporaryRules(30, 1);
        g.game.SetPlayerName(1, "😀");
    }

    // Each test gets a fresh temporary root.
    test::TempDir root_{"velmoc-autosave"};
    // The store's folder lies two levels below the root and is not created here, so the store has
    // to create it.
    fs::path folder_ = root_ / "data" / "velmoc";  // not there yet
};

TEST_F(AutosaveStoreTest, FreshFolderAsksNothing) {
    // Constructing the store and asking NeedsRestore create nothing on disk.
    AutosaveStore store(folder_);
    EXPECT_FALSE(store.NeedsRestore());
    EXPECT_FALSE(fs::exists(folder_));
    // MarkRunning creates the folder and a "running" file holding the process id followed by a
    // newline.
    ASSERT_TRUE(store.MarkRunning());
    EXPECT_EQ(Names(), std::vector<std::string>{"running"});
    EXPECT_EQ(test::ReadBytes(store.RunningMarkPath()), std::to_string(getpid()) + "\n");
}

TEST_F(AutosaveStoreTest, RunThatEndedWithoutTheConfirmedExitIsRestored) {
    PlayedGame original;
    Play(original);
    {
        AutosaveStore store(folder_);
        ASSERT_TRUE(store.MarkRunning());
        ASSERT_TRUE(store.Save(original.game).Ok());
        // A store that marked the run itself never asks to restore its own autosave.
        EXPECT_FALSE(store.NeedsRestore());  // its own run
    }
    // The first store went away without MarkCleanExit, leaving its running mark and autosave, so a
    // new store asks to restore them.
    AutosaveStore next(folder_);
    ASSERT_TRUE(next.NeedsRestore());
    PlayedGame restored;
    const AutosaveRead read = next.Load(restored.game);
    ASSERT_TRUE(read.Result.Ok());
    // AutosaveExtras::Of reads the same four values directly from a game, for comparison with what
    // Load returned.
    EXPECT_EQ(read.Extras, AutosaveExtras::Of(original.game));
    EXPECT_EQ(test::AutosaveDump(restored.game), test::AutosaveDump(original.game));
    // Redo reaches the through that was undone.
    restored.game.Redo();
    original.game.Redo();
    EXPECT_EQ(test::AutosaveDump(restored.game), test::AutosaveDump(original.game));
    // Marking the new run takes over the folder, after which no restore is offered.
    ASSERT_TRUE(next.MarkRunning());
    EXPECT_FALSE(next.NeedsRestore());
}

TEST_F(AutosaveStoreTest, KilledRunIsRestored) {
    PlayedGame original;
    Play(original);
    // The child saves and then kills itself with SIGKILL, so no destructor or exit handler runs;
    // what is already on disk must be enough. The return of 2 is never reached.
    const int status = test::RunInChild([&] {
        AutosaveStore store(folder_);
        if (!store.MarkRunning() || !store.Save(original.game).Ok()) return 1;
        raise(SIGKILL);
        return 2;
    });
    // RunInChild reports a death by signal as the negated signal number.
    ASSERT_EQ(status, -SIGKILL);
    AutosaveStore next(folder_);
    ASSERT_TRUE(next.NeedsRestore());
    PlayedGame restored;
    ASSERT_TRUE(next.Load(restored.game).Result.Ok());
    EXPECT_EQ(test::AutosaveDump(restored.game), test::AutosaveDump(original.game));
}

// A change to a fresh game, and whether the autosave of the result should count as worth
// restoring.
struct WorthCase {
    const char* name;
    std::function<void(PlayedGame&)> change;
    bool worth;
};

// Worth restoring is whatever a fresh start does not show; an autosave equal to the fresh game
// is not, and one that cannot be read always is (the operator decides, and it is set aside).
TEST_F(AutosaveStoreTest, OnlyAGameThatDiffersFromAFreshStartIsWorthRestoring) {
    // ResetFreshGame shows that a reset fresh game still equals a fresh one, while AQuestionUndone
    // counts because the undone step stays in history for redo.
    const WorthCase cases[] = {
        {"FreshGame", [](PlayedGame&) {}, false},
        {"ResetFreshGame", [](PlayedGame& g) { g.game.ResetGame(); }, false},
        {"AQuestion", [](PlayedGame& g) { g.Take(1, 13); }, true},
        {"AThrough", [](PlayedGame& g) { g.game.Through(); }, true},
        {"AQuestionUndone",
         [](PlayedGame& g) {
             g.Take(1, 13);
             g.game.Undo();
         },
         true},
        {"AName", [](PlayedGame& g) { g.game.SetPlayerName(2, "黄"); }, true},
        {"TemporaryRules", [](PlayedGame& g) { g.game.SetTemporaryRules(30, 1); }, true},
        {"PanelJudgement", [](PlayedGame& g) { g.game.SetOptions(test::QuietOptions(true)); },
         true},
        {"ThroughStreak", [](PlayedGame& g) { g.game.SetThruStreak(2); }, true},
        {"ANewBoard",
         [](PlayedGame& g) {
             // Keeps the part of the rule string after the panels and puts a three-row board in
             // front of it.
             const std::string rules =
                 test::MapRules({"@@@", "@@@", "@@@"}, g.s().RuleString.substr(kMaxPanels));
             g.game.AcceptRuleString(rules);
         },
         true},
    };
    const PlayedGame fresh;
    for (const WorthCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so the stores never see each other's files.
        const fs::path folder = folder_ / c.name;
        PlayedGame g;
        c.change(g);
        {
            AutosaveStore store(folder);
            ASSERT_TRUE(store.MarkRunning());
            // Destroying the store at the end of this scope must leave the submitted game on disk,
            // because the next store reads it.
            ASSERT_TRUE(store.Submit(g.game).Ok());
        }
        AutosaveStore next(folder);
        EXPECT_TRUE(next.NeedsRestore());
        EXPECT_EQ(next.WorthRestoring(fresh.game), c.worth);
        // Cross-check: any autosave judged not worth restoring must dump the same as the fresh
        // game.
        EXPECT_TRUE(next.WorthRestoring(fresh.game) ||
                    test::AutosaveDump(g.game) == test::AutosaveDump(fresh.game));
    }
    // No run is marked here; WorthRestoring is true with no autosave at all, and true again once
    // the saved file fails its check.
    AutosaveStore store(folder_ / "Damaged");
    EXPECT_TRUE(store.WorthRestoring(fresh.game)) << "missing";
    ASSERT_TRUE(store.Save(fresh.game).Ok());
    std::string bytes = test::ReadBytes(store.AutosavePath());
    // Flipping the low bit of the middle byte breaks the check line's match.
    bytes[bytes.size() / 2] ^= 1;
    std::ofstream(store.AutosavePath(), std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_TRUE(store.WorthRestoring(fresh.game)) << "damaged";
}

TEST_F(AutosaveStoreTest, ConfirmedExitAsksNothingAndKeepsTheLastGame) {
    PlayedGame original;
    Play(original);
    {
        AutosaveStore store(folder_);
        ASSERT_TRUE(store.MarkRunning());
        ASSERT_TRUE(store.Save(original.game).Ok());
        const std::string saved = test::ReadBytes(store.AutosavePath());
        // MarkCleanExit removes the running mark and moves the autosave to last-game.vrp with
        // identical bytes.
        ASSERT_TRUE(store.MarkCleanExit());
        EXPECT_EQ(Names(), std::vector<std::string>{"last-game.vrp"});
        EXPECT_EQ(test::ReadBytes(store.LastGamePath()), saved);
    }
    AutosaveStore next(folder_);
    EXPECT_FALSE(next.NeedsRestore());
    // The last game opens as a replay file.
    PlayedGame opened;
    // last-game.vrp is read with the replay reader, which brings back the history position and the
    // redo count.
    ASSERT_TRUE(GameFiles::LoadReplay(opened.game, next.LastGamePath().string()).Ok());
    EXPECT_EQ(opened.s().SnapshotIndex, original.s().SnapshotIndex);
    EXPECT_EQ(opened.s().RedoCount, original.s().RedoCount);
}

TEST_F(AutosaveStoreTest, RunThatDiedBeforeItsFirstSaveHasNothingToRestore) {
    PlayedGame g;
    {
        AutosaveStore first(folder_);
        ASSERT_TRUE(first.MarkRunning());
        ASSERT_TRUE(first.Save(g.game).Ok());
        ASSERT_TRUE(first.MarkCleanExit());
    }
    { ASSERT_TRUE(AutosaveStore(folder_).MarkRunning()); }  // and the program dies
    EXPECT_FALSE(AutosaveStore(folder_).NeedsRestore());
}

TEST_F(AutosaveStoreTest, AnotherRunOwnsTheFolder) {
    PlayedGame mine;
    PlayedGame theirs;
    Play(theirs);
    // running stays alive for the whole test, so its mark belongs to a live run.
    AutosaveStore running(folder_);
    ASSERT_TRUE(running.MarkRunning());
    ASSERT_TRUE(running.Save(theirs.game).Ok());
    const std::string saved = test::ReadBytes(running.AutosavePath());

    AutosaveStore second(folder_);
    // A second store facing a live run's mark offers no restore, cannot mark itself, fails Save
    // with CannotWrite, and gets true from MarkCleanExit while the other run's files stay
    // untouched.
    EXPECT_FALSE(second.NeedsRestore());
    EXPECT_FALSE(second.MarkRunning());
    EXPECT_EQ(second.Save(mine.game).Error, FileError::CannotWrite);
    EXPECT_TRUE(second.MarkCleanExit());
    EXPECT_EQ(test::ReadBytes(running.AutosavePath()), saved);
    EXPECT_EQ(Names(), (std::vector<std::string>{"autosave.vrp", "running"}));
}

// The local time zone set for one test.
class TimeZone {
  public:
    // Sets TZ and calls tzset so that local-time conversions in this process use the zone; the
    // destructor restores the old value or unsets TZ.
    explicit TimeZone(const char* zone) {
        const char* old = std::getenv("TZ");
        if (old) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    // Empty when TZ was unset before.
    std::optional<std::string> old_;
};

TEST_F(AutosaveStoreTest, DeclinedRestoreSetsTheAutosaveAsideWithItsDate) {
    // UTC makes the name derived from the file's time the same on every machine.
    const TimeZone utc("UTC");

    PlayedGame g;
    Play(g);
    AutosaveStore store(folder_);
    // No autosave exists yet, so there is nothing to move.
    EXPECT_EQ(store.SetAside(), std::nullopt);  // nothing to set aside
    std::vector<std::string> expected;
    // The second pass has the same time, so its name gets "-2" instead of overwriting the first
    // copy.
    for (const char* name : {"autosave-20240501-213015.vrp", "autosave-20240501-213015-2.vrp"}) {
        ASSERT_TRUE(store.Save(g.game).Ok());
        const std::string saved = test::ReadBytes(store.AutosavePath());
        // Access and modification times are both set to one instant, and SetAside names the copy
        // from that time as autosave-YYYYMMDD-HHMMSS.vrp.
        const timespec times[2] = {{1714599015, 0}, {1714599015, 0}};  // 2024-05-01 21:30:15
        ASSERT_EQ(utimensat(AT_FDCWD, store.AutosavePath().c_str(), times, 0), 0);
        const std::optional<fs::path> aside = store.SetAside();
        ASSERT_TRUE(aside.has_value());
        EXPECT_EQ(*aside, folder_ / name);
        EXPECT_EQ(test::ReadBytes(*aside), saved);
        // The autosave is moved, not copied.
        EXPECT_FALSE(fs::exists(store.AutosavePath()));
        expected.push_back(name);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(), expected);
}

TEST_F(AutosaveStoreTest, DamagedAutosaveIsRefusedAndCanBeSetAside) {
    { ASSERT_TRUE(AutosaveStore(folder_).MarkRunning()); }
    // A replay header line alone, with no trailer and no check line, stands in the autosave's
    // place after a run that never exited.
    std::ofstream(folder_ / "autosave.vrp", std::ios::binary)
        << "velmoc reappearance file ver3.07\r\n";
    AutosaveStore store(folder_);
    ASSERT_TRUE(store.NeedsRestore());
    PlayedGame g;
    test::PlayExampleGame(g);
    const std::string before = test::AutosaveDump(g.game);
    // The damaged file is refused with WrongFormat and the game is left exactly as it was.
    EXPECT_EQ(store.Load(g.game).Result.Error, FileError::WrongFormat);
    EXPECT_EQ(test::AutosaveDump(g.game), before);
    // Setting the file aside removes it, so no restore is offered afterwards.
    ASSERT_TRUE(store.SetAside().has_value());
    EXPECT_FALSE(store.NeedsRestore());
}

TEST_F(AutosaveStoreTest, MissingAutosaveCannotBeRead) {
    AutosaveStore store(folder_);
    PlayedGame g;
    // With neither the folder nor the file present, Load reports CannotRead.
    EXPECT_EQ(store.Load(g.game).Result.Error, FileError::CannotRead);
}

TEST_F(AutosaveStoreTest, MarkingARunRemovesWritesThatACrashInterrupted) {
    fs::create_directories(folder_);
    // Only files named .autosave.vrp.tmp-… count as interrupted writes and are deleted by
    // MarkRunning; other temporary files and set-aside autosaves stay.
    for (const char* name : {".autosave.vrp.tmp-4242-0", ".autosave.vrp.tmp-4242-1",
                             ".notes.tmp-1-0", "autosave-20240501-213015.vrp"}) {
        std::ofstream(folder_ / name) << "x";
    }
    AutosaveStore store(folder_);
    ASSERT_TRUE(store.MarkRunning());
    EXPECT_EQ(Names(), (std::vector<std::string>{".notes.tmp-1-0", "autosave-20240501-213015.vrp",
                                                 "running"}));
}

TEST_F(AutosaveStoreTest, FailedSavesAreCountedUntilOneSucceeds) {
    bool fail = true;
    FileSystemCalls calls;
    // Sync fails with EIO while fail is set and calls the real fsync afterwards.
    calls.Sync = [&fail](int fd) -> int {
        if (!fail) return fsync(fd);
        errno = EIO;
        return -1;
    };
    // The store performs its file system calls through `calls`, so the failing Sync reaches Save.
    AutosaveStore store(folder_, calls);
    PlayedGame g;
    EXPECT_EQ(store.Save(g.game).Error, FileError::CannotWrite);
    EXPECT_EQ(store.Save(g.game).Error, FileError::CannotWrite);
    // Failures in a row are counted, and one success resets the count to zero.
    EXPECT_EQ(store.ConsecutiveFailures(), 2);
    fail = false;
    EXPECT_TRUE(store.Save(g.game).Ok());
    EXPECT_EQ(store.ConsecutiveFailures(), 0);
}

}  // namespace
}  // namespace velmoc
