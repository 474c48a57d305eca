// Fitting the saved window size and positions to the screen the program starts on. Positions
// and sizes are in twips, the unit of the settings file (15 to a pixel at 96 dots per inch).
#pragma once

namespace velmoc {

struct Settings;

// The main window's area at factor 1 (640 x 480 pixels), the height used for the main window
// when it is fitted to the screen, and the area of the results window, in twips.
inline constexpr int kMainAreaWidth = 9600;
inline constexpr int kMainAreaHeight = 7200;
inline constexpr int kMainFitHeight = 6510;
inline constexpr int kInfoFitWidth = 2400;
inline constexpr int kInfoFitHeight = 3960;

// The screen's size in twips.
struct ScreenTwips {
    int Width = 0;
    int Height = 0;
};

// Fits the saved window size and the four positions to a screen.
void FitToScreen(Settings& s, ScreenTwips screen);

// Caps the saved window size so that the main window fits the screen. The fitting above is
// skipped when the reading stops early; this keeps an absurd factor from ever being laid out.
void LimitWindowSize(Settings& s, ScreenTwips screen);

}  // namespace velmoc
