/*
 * Converts design twips to pixels at a fixed 15 twips a pixel, and pixels back to twips for the
 * screen size, so layouts and fonts scale together.
 */
#include "ui/dialogs/DialogGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace velmoc::dialogs {

namespace {
constexpr double kTwipsPerPoint = 20.0;
}

int TwipsToPixels(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

void Place(QWidget* widget, const char* objectName, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(objectName));
    widget->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                        TwipsToPixels(height));
}

QFont DialogFont(const QString& family, double points, bool bold, bool italic) {
    QFont font(family);
    // 9 points are 180 twips, and 180 / 15 = 12 pixels; 9.75 points give 13.
    font.setPixelSize(static_cast<int>(std::lround(points * kTwipsPerPoint / kTwipsPerPixel)));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QSize ScreenSizeTwips(const QWidget* widget) {
    // A null widget, or one not on a screen, falls back to the primary screen; with no screen at
    // all the size is empty.
    const QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {};
    return screen->geometry().size() * kTwipsPerPixel;
}

}  // namespace velmoc::dialogs
