#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <ostream>
#include <stop_token>
#include <string>
#include <thread>

#include "WavFile.h"
#include "sound/SoundPlayer.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace velmoc {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace std::string_literals;
using testing::ReadRawSamples;
using testing::WriteBytes;
using testing::WriteTone;

// SDL_mixer may report the end of a chunk up to one device buffer (about 23 ms) before the
// last sample is heard; allow that and a little more when checking a synchronous cue's length.
constexpr double kEarlyEnd = 0.05;
// A sample louder than this is sound, not silence or rounding.
constexpr int kAudible = 1000;
// Far more than any driver here takes to open; only a hung one reaches it.
constexpr auto kDeviceTimeout = std::chrono::seconds(10);

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::size_t CountAudible(const std::vector<std::int16_t>& samples) {
    return std::size_t(std::count_if(samples.begin(), samples.end(),
                                     [](std::int16_t s) { return std::abs(s) > kAudible; }));
}

// Holds the player's thread just before it opens the device, until the test lets it go or the
// player is destroyed.
class DeviceGate {
  public:
    SoundPlayerOptions Options(bool openOnFirstCue = true) {
        SoundPlayerOptions options;
        options.openOnFirstCue = openOnFirstCue;
        options.beforeOpen = [this](std::stop_token stop) {
            std::unique_lock lock(mutex_);
            entered_ = true;
            changed_.notify_all();
            changed_.wait(lock, stop, [this] { return open_; });
        };
        return options;
    }
    void Release() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // True once the player's thread has reached the device opening.
    bool Entered() const {
        const std::lock_guard lock(mutex_);
        return entered_;
    }
    bool AwaitEntered() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kDeviceTimeout, [this] { return entered_; });
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    bool entered_ = false;
    bool open_ = false;
};

// Each test gets its own folder of tiny WAVs and plays on SDL's disk driver, which writes the
// mixed output to a raw file in real time.
class SoundPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(folder_);
        UseDriver("disk");
        setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    }

    void TearDown() override { player_.reset(); }

    static void UseDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }

    SoundPlayer& Player(SoundPlayerOptions options = {}) {
        if (!player_) {
            player_ = std::make_unique<SoundPlayer>(
                std::vector<fs::path>{folder_}, [this] { ++beeps_; }, std::move(options));
        }
        return *player_;
    }

    // A player whose device stays closed until gate_.Release().
    SoundPlayer& HeldPlayer(bool openOnFirstCue = true) {
        return Player(gate_.Options(openOnFirstCue));
    }

    void WaitWhilePlaying() {
        const auto start = std::chrono::steady_clock::now();
        while (Player().IsPlaying() && SecondsSince(start) < 10.0) {
            std::this_thread::sleep_for(10ms);
        }
    }

    // Closes the device, which flushes the disk driver's file, and returns what was played.
    std::vector<std::int16_t> CloseAndReadOutput() {
        player_.reset();
        return ReadRawSamples(output_);
    }

    test::TempDir temp_{"velmoc-sound"};
    fs::path root_ = temp_.path();
    fs::path folder_ = root_ / "sounds";
    fs::path output_ = root_ / "output.raw";
    // Rung on the player's thread for a cue that fails after the device came up.
    std::atomic<int> beeps_ = 0;
    DeviceGate gate_;
    std::unique_ptr<SoundPlayer> player_;
};

struct SyncCase {
    const char* name;
    double seconds;
    double amplitude;
    int rate;
    bool audible;
};
void PrintTo(const SyncCase& c, std::ostream* os) {
    *os << c.name;
}

class SyncPlayTest : public SoundPlayerTest, public ::testing::WithParamInterface<SyncCase> {};

// A synchronous cue returns only after its length, and what reached the device is the cue:
// a tone is heard, a silent file (the control) leaves the output silent.
TEST_P(SyncPlayTest, ReturnsAfterTheSoundAndWritesItsSamples) {
    const SyncCase& c = GetParam();
    WriteTone(folder_ / "cue.wav", c.seconds, c.amplitude, c.rate);

    const auto start = std::chrono::steady_clock::now();
    Player().Play("cue.wav", SoundMode::Sync);
    const double took = SecondsSince(start);

    EXPECT_GE(took, c.seconds - kEarlyEnd);
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_EQ(Player().DriverName(), "disk");
    EXPECT_EQ(beeps_, 0);
    const std::vector<std::int16_t> output = CloseAndReadOutput();
    ASSERT_FALSE(output.empty());
    if (c.audible) {
        // Stereo output: two samples a frame; a sine spends about two thirds of its time above
        // the threshold at this amplitude.
        EXPECT_GT(CountAudible(output), std::size_t(c.seconds * 44100));
    } else {
        EXPECT_EQ(CountAudible(output), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cues, SyncPlayTest,
                         ::testing::Values(SyncCase{"Tone", 0.3, 0.5, 44100, true},
                                           SyncCase{"ToneResampled", 0.3, 0.5, 22050, true},
                                           SyncCase{"Silence", 0.2, 0.0, 44100, false}),
                         test::CaseName());

TEST_F(SoundPlayerTest, AsyncReturnsWhileTheSoundPlaysOnAndItEndsByItself) {
    WriteTone(folder_ / "cue.wav", 0.4, 0.5);

    Player().Play("cue.wav", SoundMode::Async);
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_EQ(Player().PlayingFile(), folder_ / "cue.wav");

    const auto start = std::chrono::steady_clock::now();
    while (Player().IsPlaying() && SecondsSince(start) < 10.0) std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_GT(CountAudible(CloseAndReadOutput()), 0u);
}

TEST_F(SoundPlayerTest, NewSoundReplacesOneStillPlaying) {
    WriteTone(folder_ / "long.wav", 3.0, 0.5);
    WriteTone(folder_ / "short.wav", 0.1, 0.5, 44100, 880.0);

    Player().Play("long.wav", SoundMode::Async);
    ASSERT_EQ(Player().PlayingFile(), folder_ / "long.wav");
    Player().Play("short.wav", SoundMode::Async);
    EXPECT_EQ(Player().PlayingFile(), folder_ / "short.wav");

    // After a synchronous cue nothing is left playing: the long sound did not come back.
    Player().Play("short.wav", SoundMode::Sync);
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_EQ(beeps_, 0);
}

// A cue that cannot be found or read gives the beep, stops what was playing and never waits.
struct FailureCase {
    const char* name;
    const char* fileName;
    SoundMode mode;
};
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class FailurePlayTest : public SoundPlayerTest, public ::testing::WithParamInterface<FailureCase> {
  protected:
    void SetUp() override {
        SoundPlayerTest::SetUp();
        WriteTone(folder_ / "long.wav", 3.0, 0.5);
        WriteBytes(folder_ / "garbage.wav", "RIFF\x10\0\0\0WAVEjunkjunkjunk"s);
        WriteBytes(folder_ / "text.wav", "not a sound at all\n");
        WriteBytes(folder_ / "empty.wav", "");
        fs::create_directory(folder_ / "folder.wav");
        WriteTone(root_ / "outside.wav", 0.2, 0.5);
        fs::create_directory(folder_ / "sub");
        WriteTone(folder_ / "sub" / "inner.wav", 0.2, 0.5);
    }
};

TEST_P(FailurePlayTest, BeepsAndStopsTheSound) {
    const FailureCase& c = GetParam();
    Player().Play("long.wav", SoundMode::Async);
    ASSERT_TRUE(Player().WaitUntilReady(kDeviceTimeout));
    ASSERT_TRUE(Player().IsPlaying());

    Player().Play(c.fileName, c.mode);

    EXPECT_EQ(beeps_, 1);
    EXPECT_FALSE(Player().IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailurePlayTest,
    ::testing::Values(FailureCase{"MissingAsync", "absent.wav", SoundMode::Async},
                      FailureCase{"MissingSync", "absent.wav", SoundMode::Sync},
                      FailureCase{"WrongCase", "LONG.wav", SoundMode::Async},
                      FailureCase{"BrokenHeader", "garbage.wav", SoundMode::Sync},
                      FailureCase{"NotASound", "text.wav", SoundMode::Sync},
                      FailureCase{"EmptyFile", "empty.wav", SoundMode::Async},
                      FailureCase{"AFolder", "folder.wav", SoundMode::Sync},
                      FailureCase{"ParentFolder", "../outside.wav", SoundMode::Sync},
                      FailureCase{"SubFolder", "sub/inner.wav", SoundMode::Sync},
                      FailureCase{"WindowsSeparator", "sub\\inner.wav", SoundMode::Sync},
                      FailureCase{"EmptyName", "", SoundMode::Async}),
    test::CaseName());

TEST_F(SoundPlayerTest, MissingFileBeepsWithoutOpeningTheDevice) {
    Player().Play("absent.wav", SoundMode::Sync);
    EXPECT_EQ(beeps_, 1);
    EXPECT_EQ(Player().DriverName(), "");
}

TEST(SoundPlayerNames, OnlyBareFileNamesAreAccepted) {
    for (const char* name : {"Velmostart.wav", "Push1.wav", "Push2.wav", "Push3.wav", "miss.wav",
                             "Thinking.wav", "Acpre.wav", "Acbell.wav", "Atchance.wav",
                             "Westbell.wav", "no-extension", ".hidden.wav"}) {
        EXPECT_TRUE(SoundPlayer::IsBareFileName(name)) << name;
    }
    for (const char* name : {"", ".", "..", "../Push1.wav", "sub/Push1.wav", "/tmp/Push1.wav",
                             "sub/../Push1.wav", "sub\\Push1.wav", "..Push1.wav"}) {
        EXPECT_FALSE(SoundPlayer::IsBareFileName(name)) << name;
    }
    EXPECT_FALSE(SoundPlayer::IsBareFileName(std::string_view("Push1.wav\0/x", 12)));
}

TEST_F(SoundPlayerTest, AbsolutePathIsRefusedEvenWhenTheFileExists) {
    WriteTone(root_ / "outside.wav", 0.2, 0.5);
    const std::string absolute = (root_ / "outside.wav").string();
    EXPECT_EQ(Player().Find(absolute), std::nullopt);
    Player().Play(absolute, SoundMode::Sync);
    EXPECT_EQ(beeps_, 1);
}

struct LookupCase {
    const char* name;
    bool inFirst;
    bool inSecond;
    int expectedFolder;  // 0 first, 1 second, -1 not found
};
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.name;
}

class LookupTest : public SoundPlayerTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LookupTest, FirstFolderHoldingTheFileWins) {
    const LookupCase& c = GetParam();
    const fs::path folders[] = {root_ / "program", root_ / "installed"};
    for (const fs::path& folder : folders) fs::create_directories(folder);
    if (c.inFirst) WriteTone(folders[0] / "cue.wav", 0.05, 0.5);
    if (c.inSecond) WriteTone(folders[1] / "cue.wav", 0.05, 0.5);

    // Empty and missing folders in the list are passed over.
    SoundPlayer player({fs::path(), root_ / "missing", folders[0], folders[1]});
    const std::optional<fs::path> found = player.Find("cue.wav");
    if (c.expectedFolder < 0) {
        EXPECT_EQ(found, std::nullopt);
    } else {
        EXPECT_EQ(found, folders[c.expectedFolder] / "cue.wav");
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, LookupTest,
                         ::testing::Values(LookupCase{"OnlyFirst", true, false, 0},
                                           LookupCase{"OnlySecond", false, true, 1},
                                           LookupCase{"Both", true, true, 0},
                                           LookupCase{"Neither", false, false, -1}),
                         test::CaseName());

TEST_F(SoundPlayerTest, RepeatedCueIsNotReadFromDiskAgain) {
    WriteTone(folder_ / "cue.wav", 0.3, 0.5);
    Player().Play("cue.wav", SoundMode::Async);
    ASSERT_TRUE(Player().WaitUntilReady(kDeviceTimeout));
    Player().Stop();
    EXPECT_FALSE(Player().IsPlaying());

    WriteBytes(folder_ / "cue.wav", "overwritten");
    Player().Play("cue.wav", SoundMode::Async);
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_EQ(beeps_, 0);
}

// Without a usable driver the player falls back to the silent one, which still takes each
// synchronous cue's time; the next player chooses its driver afresh.
TEST_F(SoundPlayerTest, FallsBackToTheSilentDriverThatStillTakesTheTime) {
    UseDriver("no-such-driver");
    WriteTone(folder_ / "cue.wav", 0.3, 0.5);

    const auto start = std::chrono::steady_clock::now();
    Player().Play("cue.wav", SoundMode::Sync);
    EXPECT_GE(SecondsSince(start), 0.3 - kEarlyEnd);
    EXPECT_EQ(Player().DriverName(), "dummy");
    EXPECT_EQ(beeps_, 0);
    player_.reset();

    UseDriver("disk");
    Player().Play("cue.wav", SoundMode::Async);
    ASSERT_TRUE(Player().WaitUntilReady(kDeviceTimeout));
    EXPECT_EQ(Player().DriverName(), "disk");
}

// The program must stay stoppable by SIGINT and SIGTERM once the audio device is open.
TEST_F(SoundPlayerTest, LeavesTheTerminationSignalsAlone) {
    WriteTone(folder_ / "cue.wav", 0.05, 0.5);
    Player().Play("cue.wav", SoundMode::Sync);
    for (int signal : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << "signal " << signal;
    }
}

TEST_F(SoundPlayerTest, SetBeepReplacesTheBeep) {
    int replaced = 0;
    Player().SetBeep([&replaced] { ++replaced; });
    Player().Play("absent.wav", SoundMode::Async);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(beeps_, 0);
}

// The device opens on the player's thread. Held closed by the gate, it cannot have played
// anything, so what the output holds afterwards was played once the device came up.

TEST_F(SoundPlayerTest, CueAskedForBeforeTheDeviceIsUpPlaysWhenItComesUp) {
    WriteTone(folder_ / "start.wav", 0.3, 0.5);

    HeldPlayer().Play("start.wav", SoundMode::Async);
    ASSERT_TRUE(gate_.AwaitEntered());
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_EQ(Player().PlayingFile(), folder_ / "start.wav");
    EXPECT_EQ(Player().DriverName(), "");

    gate_.Release();
    ASSERT_TRUE(Player().WaitUntilReady(kDeviceTimeout));
    EXPECT_EQ(Player().DriverName(), "disk");
    WaitWhilePlaying();
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_EQ(beeps_, 0);
    // The whole cue, as a synchronous one would have played it.
    EXPECT_GT(CountAudible(CloseAndReadOutput()), std::size_t(0.3 * 44100));
}

// Every request returns while the device is held closed; only the newest one is played.
TEST_F(SoundPlayerTest, BurstOfCuesWhileTheDeviceOpensPlaysOnlyTheNewest) {
    WriteTone(folder_ / "long.wav", 3.0, 0.5);
    WriteTone(folder_ / "other.wav", 3.0, 0.5, 44100, 660.0);
    WriteTone(folder_ / "short.wav", 0.2, 0.5, 44100, 880.0);

    HeldPlayer();
    for (int i = 0; i < 50; ++i) {
        Player().Play(i % 2 == 0 ? "long.wav" : "other.wav", SoundMode::Async);
        if (i == 10) Player().Stop();
    }
    Player().Play("short.wav", SoundMode::Async);
    EXPECT_EQ(Player().PlayingFile(), folder_ / "short.wav");
    EXPECT_EQ(Player().DriverName(), "");

    gate_.Release();
    ASSERT_TRUE(Player().WaitUntilReady(kDeviceTimeout));
    WaitWhilePlaying();
    EXPECT_EQ(beeps_, 0);
    const std::size_t audible = CountAudible(CloseAndReadOutput());
    EXPECT_GT(audible, 0u);
    // Not even a buffer of the three-second cues: stereo, 0.2 s, plus one 1024-frame buffer.
    EXPECT_LT(audible, std::size_t(2 * (0.2 * 44100 + 1024)));
}

TEST_F(SoundPlayerTest, SynchronousCueWaitsForTheDeviceThenTakesItsLength) {
    WriteTone(folder_ / "cue.wav", 0.3, 0.5);
    HeldPlayer();
    std::jthread opener([this] {
        if (gate_.AwaitEntered()) gate_.Release();
    });

    const auto start = std::chrono::steady_clock::now();
    Player().Play("cue.wav", SoundMode::Sync);
    const double took = SecondsSince(start);
    opener.join();

    EXPECT_GE(took, 0.3 - kEarlyEnd);
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_EQ(Player().DriverName(), "disk");
    EXPECT_GT(CountAudible(CloseAndReadOutput()), std::size_t(0.3 * 44100));
}

// Until `done` holds, at most `limit`.
template <typename Done>
bool WaitFor(Done done, std::chrono::milliseconds limit) {
    const auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (std::chrono::steady_clock::now() - start > limit) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// After a silence the player frees its cues and closes the device; the next cue opens it again
// on the player's thread and plays, an asynchronous one at once, a synchronous one after
// waiting for the device and then for its own length.
TEST_F(SoundPlayerTest, ReleasesTheDeviceAfterASilenceAndOpensItForTheNextCue) {
    WriteTone(folder_ / "cue.wav", 0.3, 0.5);
    for (const SoundMode mode : {SoundMode::Async, SoundMode::Sync}) {
        SCOPED_TRACE(mode == SoundMode::Sync ? "sync" : "async");
        SoundPlayerOptions options;
        options.releaseAfterSilence = 200ms;
        SoundPlayer& player = Player(std::move(options));
        ASSERT_TRUE(player.WaitUntilReady(kDeviceTimeout));
        const auto released = [&player] { return !player.DeviceOpen(); };
        ASSERT_TRUE(WaitFor(released, 5000ms));
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(player.PlayingFile(), std::nullopt);

        const auto start = std::chrono::steady_clock::now();
        player.Play("cue.wav", mode);
        if (mode == SoundMode::Sync) {
            EXPECT_GE(SecondsSince(start), 0.3 - kEarlyEnd);
        } else {
            EXPECT_TRUE(player.IsPlaying());
            WaitWhilePlaying();
        }
        EXPECT_TRUE(player.DeviceOpen());
        EXPECT_EQ(player.DriverName(), "disk");
        EXPECT_EQ(beeps_, 0);
        // The disk driver starts its file anew when the device opens again: the cue is in it.
        EXPECT_GT(CountAudible(CloseAndReadOutput()), std::size_t(0.3 * 44100));
    }
}

// A device that does not come up within its bound drops the synchronous cue and the one
// waiting before it: neither is heard when the device comes up later.
TEST_F(SoundPlayerTest, SynchronousCueGivesUpOnADeviceThatDoesNotComeUp) {
    WriteTone(folder_ / "start.wav", 0.3, 0.5);
    WriteTone(folder_ / "bell.wav", 0.3, 0.5);

    HeldPlayer().Play("start.wav", SoundMode::Async);
    Player().Play("bell.wav", SoundMode::Sync);
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_EQ(Player().DriverName(), "");
    EXPECT_EQ(beeps_, 0);

    gate_.Release();
    ASSERT_TRUE(Player().WaitUntilReady(kDeviceTimeout));
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_EQ(CountAudible(CloseAndReadOutput()), 0u);
}

// The main window opens the device itself once it has been painted; cues asked for earlier
// wait for that, except a synchronous one, which opens it.
TEST_F(SoundPlayerTest, WithoutOpenOnFirstCueOnlyStartOrASynchronousCueOpensTheDevice) {
    WriteTone(folder_ / "start.wav", 0.3, 0.5);

    HeldPlayer(false).Play("start.wav", SoundMode::Async);
    EXPECT_TRUE(Player().IsPlaying());
    player_.reset();
    // The destructor waits for the player's thread, which passes the gate first if it runs.
    EXPECT_FALSE(gate_.Entered());
    EXPECT_EQ(CountAudible(ReadRawSamples(output_)), 0u);

    gate_.Release();
    HeldPlayer(false).Play("start.wav", SoundMode::Async);
    Player().Start();
    ASSERT_TRUE(Player().WaitUntilReady(kDeviceTimeout));
    WaitWhilePlaying();
    EXPECT_GT(CountAudible(CloseAndReadOutput()), std::size_t(0.3 * 44100));

    const auto start = std::chrono::steady_clock::now();
    HeldPlayer(false).Play("start.wav", SoundMode::Sync);
    EXPECT_GE(SecondsSince(start), 0.3 - kEarlyEnd);
    EXPECT_EQ(Player().DriverName(), "disk");
}

// Failures found on the player's thread beep there: a file unreadable once the device is up,
// or a cue heard before whose file has gone since.
TEST_F(SoundPlayerTest, CueThatFailsOnThePlayersThreadBeepsThere) {
    WriteBytes(folder_ / "broken.wav", "not a sound at all\n");
    WriteTone(folder_ / "cue.wav", 3.0, 0.5);

    HeldPlayer().Play("broken.wav", SoundMode::Async);
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_EQ(beeps_, 0);
    gate_.Release();
    ASSERT_TRUE(Player().WaitUntilReady(kDeviceTimeout));
    WaitWhilePlaying();
    EXPECT_EQ(beeps_, 1);

    Player().Play("cue.wav", SoundMode::Async);
    fs::remove(folder_ / "cue.wav");
    Player().Play("cue.wav", SoundMode::Async);
    WaitWhilePlaying();
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_EQ(beeps_, 2);
}

TEST_F(SoundPlayerTest, DestroyedWhileTheDeviceIsHeldNeitherOpensNorPlays) {
    WriteTone(folder_ / "start.wav", 0.3, 0.5);
    HeldPlayer().Play("start.wav", SoundMode::Async);
    ASSERT_TRUE(gate_.AwaitEntered());

    player_.reset();  // never released: the destructor lets the gate go

    EXPECT_FALSE(fs::exists(output_));
    EXPECT_EQ(beeps_, 0);
}

TEST_F(SoundPlayerTest, DestroyedWhileACueIsPlayingStopsIt) {
    WriteTone(folder_ / "long.wav", 3.0, 0.5);
    Player().Play("long.wav", SoundMode::Async);
    ASSERT_TRUE(Player().WaitUntilReady(kDeviceTimeout));
    ASSERT_TRUE(Player().IsPlaying());

    const std::size_t audible = CountAudible(CloseAndReadOutput());
    EXPECT_LT(audible, std::size_t(3.0 * 44100));
    EXPECT_EQ(beeps_, 0);
}

TEST(SoundPlayerFolders, ProgramFolderFirstAndTheBuildCuesLast) {
    const std::vector<fs::path> folders = SoundPlayer::DefaultFolders();
    ASSERT_GE(folders.size(), 2u);
    EXPECT_EQ(folders.front(), SoundPlayer::ProgramFolder().lexically_normal());
    EXPECT_TRUE(fs::exists(SoundPlayer::ProgramFolder() / "sound_tests"));
    EXPECT_EQ(folders.back(), fs::path(VELMOC_BUILD_SOUNDS_DIR).lexically_normal());

    // A build tree finds the generated cues through the default folders.
    const SoundPlayer player(folders);
    EXPECT_EQ(player.Find("Acbell.wav"), folders.back() / "Acbell.wav");
}

}  // namespace
}  // namespace velmoc
