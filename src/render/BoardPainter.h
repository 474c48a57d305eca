// Paints a BoardPicture into any QPainter at any size: the board and the score boxes in the
// main window's proportions, scaled as one to the largest size that fits and centred on the
// background (letterbox), with the status line below when it is shown. Text is laid out in
// fonts of the target's size, never scaled as a bitmap, so it stays sharp on a 4K screen.
#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSize>

#include "render/BoardPicture.h"

class QPainter;

namespace velmoc {

// Where the picture stands in a target: pixels per twip of the main window's design at its
// standard size, and the design's origin in the target.
struct PictureLayout {
    double Scale = 0;
    QPointF Origin;
    QRectF Content;  // the picture's area; the letterbox is the rest of the target

    // A design rectangle (twips) in target pixels, its edges rounded to whole pixels so that
    // neighbours share their edges and nothing blurs.
    QRectF Map(double left, double top, double width, double height) const;
};

class BoardPainter {
  public:
    // The layout of the picture in a target of `size`.
    static PictureLayout Layout(QSize size, bool showStatus);
    // Where panel `panel`, score box `player` and the status line stand.
    static QRectF PanelRect(const PictureLayout& layout, const BoardPicture& picture, int panel);
    static QRectF ScoreBoxRect(const PictureLayout& layout, int player);
    static QRectF StatusRect(const PictureLayout& layout);

    // Paints the whole target of `size` (from 0,0): background, then the curtain or the board.
    void Paint(QPainter& painter, QSize size, const BoardPicture& picture,
               const PictureFrame& frame);

  private:
    struct Fonts {
        double Scale = -1;
        QFont Number;
        QFont Name;
        QFont Label;
        QFont Rest;
        QFont Score;
        QFont Status;
    };
    const Fonts& FontsFor(double scale);
    void PaintBoard(QPainter& painter, const PictureLayout& layout, const BoardPicture& picture,
                    bool showStatus);
    void PaintCurtain(QPainter& painter, QSize size, const PictureFrame& frame);

    Fonts fonts_;
};

}  // namespace velmoc
