// Paints a BoardPicture into any QPainter at any size: the board and the score boxes in the
// main window's proportions, scaled as one to the largest size that fits and centred on the
// background (letterbox), with the status line below when it is shown. Text is laid out in
// fonts of the target's size, never scaled as a bitmap, so it stays sharp on a 4K screen.
#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QRegion>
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

    // Where two pictures differ in a target of `size`: the panels, score boxes and status line
    // that changed, or the whole target when the board's shape did. Empty when nothing shows
    // a difference.
    static QRegion ChangedRegion(QSize size, bool showStatus, const BoardPicture& before,
                                 const BoardPicture& after);

    // Paints the target of `size` (from 0,0): background, then the curtain or the board. With
    // `area`, only what lies in it is painted, and every pixel of it exactly as a whole paint
    // would leave it.
    void Paint(QPainter& painter, QSize size, const BoardPicture& picture,
               const PictureFrame& frame, const QRegion* area = nullptr);

    // The bytes of the pictures of text kept for reuse (for the benchmarks).
    qsizetype CachedTextBytes() const { return textBytes_; }

  private:
    // A text in one font and colour laid out in its box, kept as a picture: large glyphs are
    // filled as outlines on every draw, which costs far more than copying their pixels.
    struct TextKey {
        QString Text;
        int Font = 0;
        QRgb Color = 0;
        int Flags = 0;
        QRectF Box;  // the layout box, relative to the clip's corner
        QSize Clip;  // the area the text may cover
        bool operator==(const TextKey&) const = default;
    };
    friend size_t qHash(const TextKey& key, size_t seed) noexcept;
    struct TextPicture {
        QPoint Offset;  // from the clip's corner, in target pixels
        QImage Image;
    };
    struct Fonts {
        double Scale = -1;
        QFont Number;
        QFont Name;
        QFont Label;
        QFont Rest;
        QFont Score;
        QFont Status;
    };
    enum FontRole { kNumberFont, kNameFont, kLabelFont, kRestFont, kScoreFont, kStatusFont };
    const Fonts& FontsFor(double scale);
    const QFont& FontOf(FontRole role) const;
    void ClearTexts();
    // Draws `text` laid out in `box` with `flags`, nothing of it outside `clip` (whole pixels).
    void DrawText(QPainter& painter, FontRole font, const QColor& color, const QRectF& box,
                  int flags, const QString& text, const QRectF& clip);
    void PaintBoard(QPainter& painter, const PictureLayout& layout, const BoardPicture& picture,
                    bool showStatus, const QRegion* area);
    void PaintPanel(QPainter& painter, const PictureLayout& layout, const BoardPicture& picture,
                    int panel);
    void PaintPlayer(QPainter& painter, const PictureLayout& layout, const PlayerPicture& player,
                     int k);
    void PaintStatus(QPainter& painter, const PictureLayout& layout, const QString& status,
                     const QString& buzz);
    void PaintCurtain(QPainter& painter, QSize size, const PictureFrame& frame);

    Fonts fonts_;
    qreal pixelRatio_ = 1;
    QHash<TextKey, TextPicture> texts_;
    qsizetype textBytes_ = 0;
};

}  // namespace velmoc
