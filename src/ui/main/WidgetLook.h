// Units, colours and fonts of the main window: twips to pixels, 0xBBGGRR colours, and the
// two Japanese gothic fonts the window is designed with.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <cstdint>

#include "ui/common/DesignUnits.h"
#include "ui/main/MainGeometry.h"

class QWidget;
class QLabel;

namespace velmoc {

// A design font of `points` points, sized in pixels for 15 twips a pixel (96 per inch), so
// text keeps its size against the layout whatever the screen reports as its resolution.
QFont DesignFont(const QString& family, double points, bool bold = false);

// Twips to whole pixels, rounded to the nearest.
int Px(double twips);
QRect ToPixels(const TwipsRect& r);
void Place(QWidget* widget, const TwipsRect& r);

// A 0x00BBGGRR colour.
QColor ToQColor(std::uint32_t bgr);

void SetBackground(QWidget* widget, const QColor& color);
void SetTextColor(QWidget* widget, const QColor& color);
QColor Background(const QWidget* widget);
QColor TextColor(const QWidget* widget);

}  // namespace velmoc
