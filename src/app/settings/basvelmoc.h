// The program's settings and where they live: the defaults, the settings file "velmoc.ini"
// (reading, writing, locating it), and the fitting of saved sizes and positions to the screen.
// Standard library only, so that every reading rule can be tested without a window system.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace velmoc {

inline constexpr const char* kIniFileName = "velmoc.ini";
inline constexpr const char* kHelpFileName = "velmoc.hlp";

inline constexpr int kTwipsPerPixel = 15;
// The main window's area at factor 1 (640 x 480 pixels), the height used for the main window
// when it is fitted to the screen, and the area of the results window.
inline constexpr int kMainAreaWidth = 9600;
inline constexpr int kMainAreaHeight = 7200;
inline constexpr int kMainFitHeight = 6510;
inline constexpr int kInfoFitWidth = 2400;
inline constexpr int kInfoFitHeight = 3960;

inline constexpr int kDefaultSpeed = 1;
inline constexpr int kMinSpeed = 1;
inline constexpr int kMaxSpeed = 3;
inline constexpr float kDefaultWindowSize = 1.0f;
inline constexpr int kDefaultInfoLeft = 9600;

inline constexpr int kInt16Min = -32768;
inline constexpr int kInt16Max = 32767;

struct Settings {
    // What the settings file holds.
    bool SavedSoundON = true;
    bool SavedDialog = true;
    bool SavedScoreBoard = true;
    int SavedSpeed = kDefaultSpeed;
    float SavedWindowSize = kDefaultWindowSize;
    // Window positions in twips, screen coordinates; they exist once.
    int MainLeft = 0;
    int MainTop = 0;
    int InfoLeft = kDefaultInfoLeft;
    int InfoTop = 0;

    // What the program runs with. The main window copies the saved values in when it loads;
    // afterwards only the settings dialog changes them.
    bool SoundON = true;
    bool Dialog = true;
    bool ScoreBoard = true;
    int Speed = kDefaultSpeed;
    float WindowSize = kDefaultWindowSize;
    bool PanelJudge = true;  // never saved: on at every start

    void CopySavedToCurrent();
};

// The screen's size in twips.
struct ScreenTwips {
    int Width = 0;
    int Height = 0;
};

// Where the settings are read at start and written at exit, and where the help file is.
struct SettingsFiles {
    std::filesystem::path IniPath;   // written at exit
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

// The help file: "velmoc.hlp" in the program's folder, else the first of `dataDirs` that holds
// one (an installed copy), else the program's folder's name all the same, so that the help
// viewer can say which file it missed.
std::filesystem::path LocateHelp(const std::filesystem::path& programDir,
                                 const std::vector<std::filesystem::path>& dataDirs);

// Reads settings text line by line into the saved values and the positions. Returns false
// when the reading stopped at a failure (no text at all, a flag that is neither True, False
// nor a number, a number beyond 16 bits); what earlier lines set is kept.
bool ReadSettings(std::string_view text, Settings& s);

// Fits the saved window size and the four positions to a screen.
void FitToScreen(Settings& s, ScreenTwips screen);

// Caps the saved window size so that the main window fits the screen. The fitting above is
// skipped when the reading stops early; this keeps an absurd factor from ever being laid out.
void LimitWindowSize(Settings& s, ScreenTwips screen);

// ReadSettings on the file, then FitToScreen when the whole file was read. Silent on failure.
void LoadSettings(const std::filesystem::path& path, Settings& s, ScreenTwips screen);

// The ten lines of the settings file, each ended by CR LF. Positions below 0 are written as 0.
std::string FormatSettings(const Settings& s);

// Sets negative positions to 0 and replaces the file at `path` atomically with
// FormatSettings (a new file beside it, then a rename). Creates the folder when it is
// missing. Returns false, leaving any old file as it was, when that fails.
bool SaveSettings(const std::filesystem::path& path, Settings& s);

// A window coordinate in twips brought into the 16-bit range the file holds.
int ClampToInt16(long long value);

// Whether a window system can be reached: a DISPLAY or WAYLAND_DISPLAY, or a Qt platform
// chosen explicitly. Empty texts count as unset.
bool HasDisplay(const char* display, const char* waylandDisplay, const char* qtPlatform);

// The one line the program prints when it has no display to open its window on.
std::string NoDisplayMessage();

}  // namespace velmoc
