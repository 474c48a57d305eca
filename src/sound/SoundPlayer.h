// Plays the game's sound cues: WAV files named by bare file name, looked up in a list of
// folders, played on SDL2_mixer. A new cue replaces one still playing; a synchronous cue
// returns when it has ended; a cue that cannot be found or read gives the beep instead.
// Nothing here reports an error: a failing cue is heard as the beep, or not at all.
//
// The audio device is opened, and the cues of SoundCues.h decoded, on a thread of the
// player's own, so that nobody calling Play waits for the device: an asynchronous cue only
// leaves a request for that thread (the newest request replaces one not yet carried out), and
// one asked for before the device is up plays when it comes up. A synchronous cue waits for the
// device (at most two seconds), then for its own end.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameView.h"

namespace velmoc {

struct SoundPlayerOptions {
    // True: the first cue that needs the device opens it. False: only Start() or a synchronous
    // cue does; asynchronous cues asked for before then wait (the newest of them plays).
    bool openOnFirstCue = true;
    // Runs on the player's thread just before it opens the device. A seam for tests, which
    // block in it to keep the device from coming up. The player's destructor requests a stop
    // on the token and waits for it to return; the device is then not opened.
    std::function<void(std::stop_token)> beforeOpen;
    // After this long without a cue (0: never), the player frees the cues and closes the
    // device, so that no audio thread runs while the program idles; the next cue opens it again
    // on the player's thread (an asynchronous cue plays once it is up, a synchronous one waits
    // for it as at the start).
    std::chrono::milliseconds releaseAfterSilence{0};
};

class SoundPlayer {
  public:
    using Beep = std::function<void()>;

    // Searches `folders` in order. `beep` stands for the platform's default sound; an empty
    // function means TerminalBeep. The beep is rung on the caller's thread, except for a cue
    // asked for before the device was up (or found gone since) that turns out unplayable:
    // that one rings on the player's thread, so `beep` must be safe to call from any thread.
    explicit SoundPlayer(std::vector<std::filesystem::path> folders, Beep beep = {},
                         SoundPlayerOptions options = {});
    // Stops the sound and closes the device; no cue plays once it has returned.
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Opens the device and decodes the cues on the player's thread; returns at once. Only
    // the first call does anything.
    void Start();
    // Starts, then waits until the device is open and the cues are decoded. False when it
    // could not be opened at all (not even on the silent driver) or `timeout` ran out first.
    bool WaitUntilReady(std::chrono::milliseconds timeout);

    // Halts whatever is playing, then plays `fileName`. Async returns at once; Sync returns
    // when the sound has ended and handles no event meanwhile.
    void Play(std::string_view fileName, SoundMode mode);
    // Plays the file of `cue` (SoundCues.h).
    void Play(SoundCue cue, SoundMode mode);
    // Halts the current sound, if any, and drops a cue still waiting for the device.
    void Stop();
    // True while a cue is audible (or, on the silent driver, would be), or asked for and
    // about to be.
    bool IsPlaying() const;
    // The full path of the cue now playing (or about to), if one is.
    std::optional<std::filesystem::path> PlayingFile() const;

    // The file a cue name resolves to: the first folder holding a regular file of that name.
    // Names that are empty or carry a directory are refused.
    std::optional<std::filesystem::path> Find(std::string_view fileName) const;
    void SetBeep(Beep beep);
    // The SDL audio driver in use ("dummy" after a fallback); empty until the device is up or
    // when no device could be opened at all.
    std::string DriverName() const;
    // Whether the device is open now (not yet, released after a silence, or none at all).
    bool DeviceOpen() const;

    // A cue name is a plain file name: not empty, no '/', no '\\', not "." or "..".
    static bool IsBareFileName(std::string_view fileName);
    // The program's folder, then the installed sounds folder (beside the program's
    // ../share/velmoc/sounds and the configured install prefix), then the build tree's
    // generated cues. Folders that do not exist are kept; they are simply never matched.
    static std::vector<std::filesystem::path> DefaultFolders();
    // The folder of the running executable (from /proc/self/exe); empty if unknown.
    static std::filesystem::path ProgramFolder();
    // Rings the terminal bell on stderr.
    static void TerminalBeep();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velmoc
