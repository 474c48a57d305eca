// Fitting the saved window size and positions to the screen the program starts on. Positions
// and sizes are in twips, the unit of the settings file (15 to a pixel at 96 dots per inch).
#pragma once

#include <array>

#include "game/PlayOptions.h"

namespace velmoc {

struct Settings;

// The main window's area at factor 1 (640 x 480 pixels), the height used for the main window
// when it is fitted to the screen, and the area of the results window, in twips.
inline constexpr int kMainAreaWidth = 9600;
inline constexpr int kMainAreaHeight = 7200;
inline constexpr int kMainFitHeight = 6510;
inline constexpr int kInfoFitWidth = 2400;
inline constexpr int kInfoFitHeight = 3960;

// The window sizes the program offers, as factors of the main window's design size, in the
// order the settings dialog lists them: standard (640 wide), mini (320), 800, 1024 and 1280.
// Settings hold exactly these floats, so a factor can be compared with them exactly.
inline constexpr float kMiniWindowSize = 0.5f;
inline constexpr std::array<float, 5> kWindowSizes{kStandardWindowSize, kMiniWindowSize, 1.25f,
                                                   1.6f, 2.0f};

// The screen's size in twips.
struct ScreenTwips {
    int Width = 0;
    int Height = 0;
};

// The largest window-size factor at which the main window's area fits the screen: the smaller
// of its width over kMainAreaWidth and its height over kMainAreaHeight.
float LargestWindowSize(ScreenTwips screen);

// Fits the saved window size and the four positions to a screen.
void FitToScreen(Settings& s, ScreenTwips screen);

// Caps the saved window size so that the main window fits the screen. The fitting above is
// skipped when the reading stops early; this keeps an absurd factor from ever being laid out.
void LimitWindowSize(Settings& s, ScreenTwips screen);

}  // namespace velmoc
