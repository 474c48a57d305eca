// Plays the game's sound cues: WAV files named by bare file name, looked up in a list of
// folders, played on SDL2_mixer. A new cue replaces one still playing; a synchronous cue
// returns when it has ended; a cue that cannot be found or read gives the beep instead.
// Nothing here reports an error: a failing cue is heard as the beep, or not at all.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameView.h"

namespace velmoc {

class SoundPlayer {
  public:
    using Beep = std::function<void()>;

    // Searches `folders` in order. The audio device is opened on the first cue that needs it.
    // `beep` stands for the platform's default sound; an empty function means TerminalBeep.
    explicit SoundPlayer(std::vector<std::filesystem::path> folders, Beep beep = {});
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Halts whatever is playing, then plays `fileName`. Async returns at once; Sync returns
    // when the sound has ended and handles no event meanwhile.
    void Play(std::string_view fileName, SoundMode mode);
    // Plays the file of `cue` (SoundCues.h).
    void Play(SoundCue cue, SoundMode mode);
    // Halts the current sound, if any.
    void Stop();
    // True while a cue is audible (or, on the silent driver, would be).
    bool IsPlaying() const;
    // The full path of the cue now playing, if one is.
    std::optional<std::filesystem::path> PlayingFile() const;

    // The file a cue name resolves to: the first folder holding a regular file of that name.
    // Names that are empty or carry a directory are refused.
    std::optional<std::filesystem::path> Find(std::string_view fileName) const;
    void SetBeep(Beep beep);
    // The SDL audio driver in use ("dummy" after a fallback); empty before the first cue or
    // when no device could be opened at all.
    std::string DriverName() const;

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
