// The look of single widgets: background and text colours through the palette, and a font
// made smaller until a text fits the part of a label that can be seen.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace velmoc {

void SetBackground(QWidget* widget, const QColor& color);
void SetTextColor(QWidget* widget, const QColor& color);
QColor Background(const QWidget* widget);
QColor TextColor(const QWidget* widget);

// The part of `label` that shows on the screen, in its own coordinates: its contents less
// whatever lies outside its parent's contents (a label may stand partly under its parent's
// border).
QRect VisibleContents(const QLabel& label);

// Where `text` would stand if `label` drew it in `font`, with the label's alignment in its
// contents: the box its advance takes, and its ink.
struct TextPlace {
    QRect Layout;
    QRect Ink;
};
TextPlace PlaceText(const QLabel& label, const QFont& font, const QString& text);

// Whether `text` drawn by `label` in `font` fits across: its advance within the label's
// contents and its ink within VisibleContents, from left to right. Only the width counts: a
// label's text may run past its bottom, as the design's large digits do.
bool FitsAcross(const QLabel& label, const QFont& font, const QString& text);

// `font` (sized in pixels) at the largest pixel size, not above its own, for which FitsAcross
// holds; the font itself when it fits already, never smaller than one pixel.
QFont FontToFit(const QLabel& label, QFont font, const QString& text);

}  // namespace velmoc
