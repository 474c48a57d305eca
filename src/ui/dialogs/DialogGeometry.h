// Shared helpers of the dialogs: twips to pixels, placing a control by its design rectangle,
// the two Japanese gothic fonts, and the screen's size in twips.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

class QWidget;

namespace velmoc::dialogs {

inline constexpr int kTwipsPerPixel = 15;

// The font names the program asks for; the application maps them to installed fonts with
// QFont::insertSubstitution.
inline QString PGothic() {
    return QStringLiteral("ＭＳ Ｐゴシック");
}  // proportional
inline QString Gothic() {
    return QStringLiteral("ＭＳ ゴシック");
}  // fixed pitch

// Windows without a font of their own use this size in points.
inline constexpr double kDefaultFontPoints = 9.0;
inline constexpr double kDialogFontPoints = 9.75;

// Nearest whole pixel.
int TwipsToPixels(int twips);

// Names the control and places it at its design rectangle (twips, relative to its parent).
void Place(QWidget* widget, const char* objectName, int left, int top, int width, int height);

// A font sized in pixels from points (20 twips a point), so that text keeps its proportion to
// the twip-based layout whatever the screen's reported resolution.
QFont DialogFont(const QString& family, double points, bool bold = false, bool italic = false);

// The size in twips of the screen that `widget` stands on (the primary screen without one).
QSize ScreenSizeTwips(const QWidget* widget);

}  // namespace velmoc::dialogs
