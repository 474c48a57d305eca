// Whether the program has a window system to open its window on, checked before Qt starts
// (a Qt program without a display aborts).
#pragma once

#include <string>

namespace velmoc {

// A DISPLAY or WAYLAND_DISPLAY, or a Qt platform chosen explicitly. Empty texts count as unset.
inline bool HasDisplay(const char* display, const char* waylandDisplay, const char* qtPlatform) {
    const auto set = [](const char* v) { return v != nullptr && *v != '\0'; };
    return set(display) || set(waylandDisplay) || set(qtPlatform);
}

// The one line the program prints when it has no display to open its window on.
inline std::string NoDisplayMessage() {
    return "velmoc: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset); "
           "start it under a virtual display: xvfb-run -a bash scripts/run.sh";
}

}  // namespace velmoc
