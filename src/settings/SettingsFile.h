// The program's settings and where they live: the defaults and the settings file "velmoc.ini"
// (reading, writing, locating it). Standard library only, so that every reading rule can be
// tested without a window system; fitting the saved window to a screen is in ScreenFit.h.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/AtomicFile.h"
#include "game/PlayOptions.h"
#include "settings/ScreenFit.h"

namespace velmoc {

inline constexpr const char* kIniFileName = "velmoc.ini";
inline constexpr const char* kConfFileName = "velmoc.conf";
inline constexpr const char* kHelpFileName = "velmoc.hlp";
// The help document in English, looked up the same way when the interface speaks English.
inline constexpr const char* kEnglishHelpFileName = "velmoc_en.hlp";

inline constexpr float kDefaultWindowSize = kStandardWindowSize;
inline constexpr int kDefaultInfoLeft = 9600;

inline constexpr int kInt16Min = -32768;
inline constexpr int kInt16Max = 32767;

struct Settings {
    // What the settings file holds: the play options kept for the next start (their
    // PanelJudge is neither read nor written), the score board's flag and the window positions.
    PlayOptions Saved{};
    bool SavedScoreBoard = true;
    // Window positions in twips, screen coordinates; they exist once.
    int MainLeft = 0;
    int MainTop = 0;
    int InfoLeft = kDefaultInfoLeft;
    int InfoTop = 0;

    // What the program runs with. The main window copies the saved values in when it loads;
    // afterwards only the settings dialog and the panel judgement's menu item change them.
    PlayOptions Current{};
    bool ScoreBoard = true;

    // Current becomes Saved with panel judgement on, as at every start.
    void CopySavedToCurrent();
};

// Where the settings are read at start and written at exit, and where the help file is.
struct SettingsFiles {
    std::filesystem::path IniPath;   // written at exit
    std::filesystem::path ConfPath;  // the audience screen's own settings, beside IniPath
    std::filesystem::path ReadPath;  // read at start; IniPath unless a read-only copy stands in
    std::filesystem::path HelpPath;
    std::filesystem::path AutosaveFolder;  // where the running game is kept; empty: nowhere
};

// Chooses the settings file. The program's folder is used when its "velmoc.ini" can be
// written, or when there is none yet and the folder can be written, so a portable copy keeps
// its settings beside it. Otherwise the file lives in `userConfigDir`; a read-only
// "velmoc.ini" beside the program is then still read until the user's own file exists.
// `isWritable` tells whether a file or folder can be written (default: access(2)).
SettingsFiles LocateSettings(
    const std::filesystem::path& programDir, const std::filesystem::path& userConfigDir,
    const std::function<bool(const std::filesystem::path&)>& isWritable = {});

// The help file: "velmoc.hlp" (or `fileName`) in the program's folder, else the first of
// `dataDirs` that holds one (an installed copy), else the program's folder's name all the same,
// so that the help viewer can say which file it missed.
std::filesystem::path LocateHelp(const std::filesystem::path& programDir,
                                 const std::vector<std::filesystem::path>& dataDirs,
                                 const char* fileName = kHelpFileName);

// Reads settings text line by line into the saved values and the positions. Returns false
// when the reading stopped at a failure (no text at all, a flag that is neither True, False
// nor a number, a number beyond 16 bits); what earlier lines set is kept.
bool ReadSettings(std::string_view text, Settings& s);

// ReadSettings on the file, then FitToScreen when the whole file was read. Silent on failure.
void LoadSettings(const std::filesystem::path& path, Settings& s, ScreenTwips screen);

// The ten lines of the settings file, each ended by CR LF. Positions below 0 are written as 0.
std::string FormatSettings(const Settings& s);

// Sets negative positions to 0 and replaces the file at `path` with FormatSettings through
// AtomicFile (a symbolic link is followed, an old file's permissions are kept). Creates the
// folder when it is missing. Returns false, leaving any old file as it was, when that fails.
// `calls` lets tests fail the write, the sync or the rename.
bool SaveSettings(const std::filesystem::path& path, Settings& s, FileSystemCalls calls = {});

// A window coordinate in twips brought into the 16-bit range the file holds.
int ClampToInt16(long long value);

}  // namespace velmoc
