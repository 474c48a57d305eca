/*
 * Converts design values in twips and points into pixels, places widgets by design rectangles, and
 * prepares the fonts the design names. Every conversion divides by kTwipsPerPixel. TwipsToPixels
 * rounds to the nearest pixel while ScaledPixelsDown rounds down, and both Place overloads go
 * through ToPixels.
 */
#include "ui/common/DesignUnits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace velmoc {

int TwipsToPixels(double twips) {
    // Halves go away from zero: 7.5 twips is 0.5 pixel and gives 1, and -7.5 gives -1.
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

QRect ToPixels(const TwipsRect& r) {
    return {TwipsToPixels(r.Left), TwipsToPixels(r.Top), TwipsToPixels(r.Width),
            TwipsToPixels(r.Height)};
}

int ScaledPixelsDown(double twips, float factor) {
    // Dropping the fraction differs from TwipsToPixels: 100 twips at 1.3f is 8.67 pixels and gives
    // 8, where rounding would give 9.
    return static_cast<int>(std::floor(twips * static_cast<double>(factor) / kTwipsPerPixel));
}

void Place(QWidget* widget, const TwipsRect& r) {
    widget->setGeometry(ToPixels(r));
}

void Place(QWidget* widget, const char* objectName, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(objectName));
    // Whole design numbers pass through the same rounding as the main window's fractional ones.
    Place(widget, TwipsRect{static_cast<double>(left), static_cast<double>(top),
                            static_cast<double>(width), static_cast<double>(height)});
}

QString ProportionalGothic() {
    return QStringLiteral(u"ＭＳ Ｐゴシック");
}
QString FixedGothic() {
    return QStringLiteral(u"ＭＳ ゴシック");
}

void InstallFontSubstitutes() {
    // Fonts shipped beside the program (the Windows build's IPA fonts, for a Windows without
    // Japanese fonts) join the system's; the design's own fonts still come first where present.
    const QDir shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& name :
         shipped.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files)) {
        // Each font found in the folder is registered for this process only, and an empty or
        // missing folder adds nothing.
        QFontDatabase::addApplicationFont(shipped.filePath(name));
    }
    QFont::insertSubstitution(ProportionalGothic(), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(FixedGothic(), QStringLiteral("IPAGothic"));
}

QFont DesignFont(const QString& family, double points, bool bold, bool italic) {
    QFont font(family);
    // Points become twips (×20), then pixels (÷15): 9 points is 180 twips or 12 pixels, and 9.75
    // points is 13 pixels.
    const double pixels = points * kTwipsPerPoint / kTwipsPerPixel;
    // The floor of 1 keeps tiny sizes usable: 0.3 points is 0.4 pixel, which rounds to 0 and is
    // raised to 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QSize ScreenSizeTwips(const QWidget* widget) {
    const QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {};
    // The screen's pixel size is multiplied by 15. With no screen at all, an empty QSize is
    // returned.
    return screen->geometry().size() * kTwipsPerPixel;
}

}  // namespace velmoc
