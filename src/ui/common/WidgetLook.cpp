/*
 * Palette helpers set and read a widget's window and text colours. The fitting routine works in
 * layers: PlaceText measures where text would stand, VisibleContents clips the label to its
 * parent, FitsAcross combines both, and FontToFit searches pixel sizes with FitsAcross.
 */
#include "ui/common/WidgetLook.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QWidget>
#include <algorithm>

namespace velmoc {

void SetBackground(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    if (palette.color(QPalette::Window) == color && widget->autoFillBackground()) return;
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void SetTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    // Both checks are needed: an inherited colour that merely matches is still set, so the widget
    // keeps its own brush when its parent's palette changes.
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

QRect VisibleContents(const QLabel& label) {
    QRect visible = label.contentsRect();
    if (const QWidget* parent = label.parentWidget()) {
        // The parent's contents are in parent coordinates, and shifting by minus the label's
        // position brings them into the label's. A label at (10, 4) with parent contents (2, 2,
        // 100, 50) gets (-8, -2, 100, 50).
        visible &= parent->contentsRect().translated(-label.pos());
    }
    return visible;
}

TextPlace PlaceText(const QLabel& label, const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    const QRect layout =
        metrics.boundingRect(label.contentsRect(), static_cast<int>(label.alignment()), text);
    const QRect ink =
        metrics.tightBoundingRect(text).translated(layout.left(), layout.top() + metrics.ascent());
    return {layout, ink};
}

bool FitsAcross(const QLabel& label, const QFont& font, const QString& text) {
    const QRect contents = label.contentsRect();
    const QRect visible = VisibleContents(label);
    const TextPlace place = PlaceText(label, font, text);
    return place.Layout.left() >= contents.left() && place.Layout.right() <= contents.right() &&
           place.Ink.left() >= visible.left() && place.Ink.right() <= visible.right();
}

QFont FontToFit(const QLabel& label, QFont font, const QString& text) {
    const int size = font.pixelSize();
    if (size <= 0 || FitsAcross(label, font, text)) return font;
    // Every size tried loads the font anew, which takes a while: start where the text's width,
    // scaled with the size, meets the label's, then step to the largest size that fits.
    const int width = QFontMetrics(font).horizontalAdvance(text);
    // Size 20, visible width 100, text width 150: the estimate is 20 * 100 / 150 = 13, kept within
    // 1 to 19 since 20 already failed.
    int fitted = width > 0 ? std::clamp(size * VisibleContents(label).width() / width, 1, size - 1)
                           : size - 1;
    const auto fits = [&](int pixels) {
        font.setPixelSize(pixels);
        return FitsAcross(label, font, text);
    };
    // Upward the search stops below `size`. Downward it ends on the first size under the estimate
    // that fits: 13 and 12 failing with 11 fitting gives 11, and 1 when none fits.
    if (fits(fitted)) {
        while (fitted + 1 < size && fits(fitted + 1)) ++fitted;
    } else {
        while (fitted > 1 && !fits(fitted - 1)) --fitted;
        fitted = std::max(fitted - 1, 1);
    }
    font.setPixelSize(fitted);
    return font;
}

}  // namespace velmoc
