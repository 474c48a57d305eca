/*
 * Caps the saved window-size factor at what the screen can hold, then pulls the main and results
 * windows back so that each window's fitted area ends on the screen. FitToScreen calls
 * LimitWindowSize first, so the main window's extent is worked out with the capped factor. Both
 * functions return at once when either side of the screen is zero or negative.
 */
#include "settings/ScreenFit.h"

#include <algorithm>
#include <cmath>

#include "settings/SettingsFile.h"

namespace velmoc {

namespace {

int RoundHalfEven(float value) {
    // In the default rounding mode nearbyint rounds halves to the even neighbour: 2.5 gives 2 and
    // 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

float LargestWindowSize(ScreenTwips screen) {
    // Example: a 1920 x 1080 pixel screen is 28800 x 16200 twips, so byWidth is 3.0, byHeight is
    // 2.25, and the result is 2.25.
    const float byWidth = static_cast<float>(static_cast<double>(screen.Width) / kMainAreaWidth);
    const float byHeight = static_cast<float>(static_cast<double>(screen.Height) / kMainAreaHeight);
    return std::min(byWidth, byHeight);
}

void LimitWindowSize(Settings& s, ScreenTwips screen) {
    if (screen.Width <= 0 || screen.Height <= 0) return;
    // This can only lower the factor; a factor that already fits is kept as read.
    s.Saved.WindowSize = std::min(s.Saved.WindowSize, LargestWindowSize(screen));
}

void FitToScreen(Settings& s, ScreenTwips screen) {
    if (screen.Width <= 0 || screen.Height <= 0) return;
    LimitWindowSize(s, screen);
    const float width = static_cast<float>(screen.Width);
    const float height = static_cast<float>(screen.Height);
    const float mainWidth = kMainAreaWidth * s.Saved.WindowSize;
    const float mainHeight = kMainFitHeight * s.Saved.WindowSize;
    // Example: a screen 28800 twips wide at factor 2.0 gives mainWidth 19200; MainLeft 12000 would
    // end at 31200, so MainLeft becomes 9600.
    if (static_cast<float>(s.MainLeft) + mainWidth > width) {
        s.MainLeft = RoundHalfEven(width - mainWidth);
    }
    if (static_cast<float>(s.MainTop) + mainHeight > height) {
        s.MainTop = RoundHalfEven(height - mainHeight);
    }
    // The results window's area does not scale with the window-size factor.
    if (s.InfoLeft + kInfoFitWidth > screen.Width) s.InfoLeft = screen.Width - kInfoFitWidth;
    if (s.InfoTop + kInfoFitHeight > screen.Height) s.InfoTop = screen.Height - kInfoFitHeight;
    // This runs last, so a position set negative by the file, or by the steps above (a results
    // window on a screen narrower than kInfoFitWidth), ends at 0.
    for (int* p : {&s.MainLeft, &s.MainTop, &s.InfoLeft, &s.InfoTop}) *p = std::max(*p, 0);
}

}  // namespace velmoc
