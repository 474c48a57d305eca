// The units every window is designed in, and the one place where they become pixels, fonts
// and colours: twips (15 to a pixel at 96 dots per inch), points (20 twips each), the two
// Japanese gothic fonts the design names, and colours written 0x00BBGGRR. The main window, the
// board editor and the dialogs all convert through here, so a design value gives the same
// pixels in every window.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>

#include "render/ColorTexts.h"  // ColorFromBgr

class QWidget;

namespace velmoc {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kTwipsPerPoint = 20;

// A design rectangle in twips: left and top within the parent, width and height. The main
// window multiplies its design values by the window-size factor, hence fractions.
struct TwipsRect {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
};

// Twips to whole pixels, rounded to the nearest, halves away from zero. Every control's place
// and size follows this rule; the design values give the designed pixels at every window
// size with it (1600 twips at factor 1 is 107 pixels, not 106).
int TwipsToPixels(double twips);
QRect ToPixels(const TwipsRect& r);

// Twips times a window-size factor, in whole pixels rounded down: the panel grid's pitches
// and offsets, so that every panel of a row has the same width and the grid does not drift.
// The factor stays a float, as the settings hold it (1200 × 1.6f ÷ 15 is 128, not 127).
int ScaledPixelsDown(double twips, float factor);

// Places `widget` at its design rectangle.
void Place(QWidget* widget, const TwipsRect& r);
// Names the control and places it at its design rectangle (twips, relative to its parent).
void Place(QWidget* widget, const char* objectName, int left, int top, int width, int height);

// The design's font names; InstallFontSubstitutes maps them to the IPA gothics.
QString ProportionalGothic();  // "ＭＳ Ｐゴシック"
QString FixedGothic();         // "ＭＳ ゴシック"

// Loads the fonts shipped in the program's "fonts" folder, if any, and maps the design's font
// names to IPAPGothic and IPAGothic, so Japanese text never shows as boxes on a system without
// the original fonts. Call once after the application exists.
void InstallFontSubstitutes();

// Windows and controls without a font of their own use kDefaultFontPoints; the dialogs' texts
// kDialogFontPoints.
inline constexpr double kDefaultFontPoints = 9.0;
inline constexpr double kDialogFontPoints = 9.75;

// A design font of `points` points, sized in pixels (points × 20 ÷ 15, rounded, at least 1),
// so that text keeps its proportion to the twip-based layout whatever resolution the screen
// reports.
QFont DesignFont(const QString& family, double points, bool bold = false, bool italic = false);

// The size in twips of the screen that `widget` stands on (the primary screen without one).
QSize ScreenSizeTwips(const QWidget* widget);

}  // namespace velmoc
