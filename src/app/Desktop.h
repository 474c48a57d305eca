// What the program asks of the desktop it starts on, one file for each platform beside this
// one (DesktopPosix.cpp, DesktopWindows.cpp).
#pragma once

#include <filesystem>

namespace velmoc {

// Whether there is a window system to open the window on: a DISPLAY, a WAYLAND_DISPLAY or a Qt
// platform chosen explicitly on Linux (HasDisplay); always on Windows.
bool DisplayAvailable();

// Where the settings go when the program's own folder cannot be written: ~/.config/velmoc (or
// XDG_CONFIG_HOME's) on Linux, %APPDATA%\Velmoc on Windows, beside the autosave.
std::filesystem::path UserSettingsFolder();

}  // namespace velmoc
