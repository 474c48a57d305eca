/*
 * Helpers that turn design units into Qt values: point sizes into pixel fonts, twips into rounded
 * pixel rectangles and 0xBBGGRR values into QColor, plus reading and setting the Window and
 * WindowText palette roles of widgets.
 */
#include "ui/main/WidgetLook.h"

#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "ui/common/DesignUnits.h"

namespace velmoc {

namespace {
constexpr double kPixelsPerPoint = 96.0 / 72.0;
}

QFont DesignFont(const QString& family, double points, bool bold) {
    QFont font(family);
    // 9 points give 9 × 96 / 72 = 12 pixels; the result is at least 1, since a pixel size must be
    // positive.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * kPixelsPerPoint))));
    font.setBold(bold);
    return font;
}

int Px(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

QRect ToPixels(const TwipsRect& r) {
    return {Px(r.Left), Px(r.Top), Px(r.Width), Px(r.Height)};
}

void Place(QWidget* widget, const TwipsRect& r) {
    widget->setGeometry(ToPixels(r));
}

QColor ToQColor(std::uint32_t bgr) {
    // Red is the low byte: 0x00FF8000 gives red 0, green 0x80 and blue 0xFF.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

void SetBackground(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    // Skips setPalette when nothing would change; auto-fill is needed for the Window colour to be
    // painted at all.
    if (palette.color(QPalette::Window) == color && widget->autoFillBackground()) return;
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void SetTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    // A colour that is equal but only inherited, not set on the widget itself, is still set here.
    if (palette.color(QPalette::WindowText) == color &&
        palette.isBrushSet(QPalette::Active, QPalette::WindowText)) {
        return;
    }
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

QColor Background(const QWidget* widget) {
    return widget->palette().color(QPalette::Window);
}
QColor TextColor(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

}  // namespace velmoc
