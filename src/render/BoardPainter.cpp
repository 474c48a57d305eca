/*
 * Draws a BoardPicture at any size. Layout fits the main window's design, in twips, into the
 * target, scaled evenly and centred, and Map rounds each design rectangle to whole pixels. Paint
 * fills the background, then draws either the curtain or the panels, the score boxes and the
 * status line. ChangedRegion compares two pictures so that only the parts that differ need
 * repainting. Each text is rendered once into an image kept in texts_, and both the fonts and that
 * cache are rebuilt when the scale or the device pixel ratio changes.
 */
#include "render/BoardPainter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "render/BoardGeometry.h"

namespace velmoc {

namespace {

// The picture in the main window's design units: its client width, the board area with a
// margin above and below, and the status line under it when shown.
constexpr double kDesignWidth = 9510;
constexpr double kTopMargin = 90;
constexpr double kBottomMargin = 90;
constexpr double kStatusGap = 150;
constexpr double kStatusHeight = 330;
constexpr double kStatusLeft = 120;
constexpr double kStatusWidth = 9330;
// 90 + 4800 + 90 = 4980 twips, or 5460 with the 150 gap and the 330 status line.
constexpr double kHeightWithoutStatus = kTopMargin + kBoardAreaHeight + kBottomMargin;
constexpr double kHeightWithStatus = kHeightWithoutStatus + kStatusGap + kStatusHeight;

constexpr double kTwipsPerPoint = 20;
constexpr double kBorderTwips = 15;  // one pixel of the design

// The labels of a panel and a score box, in twips, as the main window places them.
constexpr double kNumberLabelHeight = 480;
constexpr double kNumberLiftColoured = 720;
constexpr double kNumberLiftPlain = 420;
constexpr double kNameLabelDrop = 180;
constexpr double kNumberPoints = 18;
constexpr double kNamePoints = 9;
constexpr double kLabelPoints = 18;
constexpr double kScorePoints = 48;
constexpr double kStatusPoints = 14;

// The cache is emptied once it holds this many texts or 48 << 20 = 50331648 bytes of images.
constexpr qsizetype kMaxCachedTexts = 1024;
constexpr qsizetype kMaxCachedTextBytes = qsizetype{48} << 20;

struct BoxPart {
    double Left, Top, Width, Height;
};
constexpr BoxPart kLetter{60, 60, 435, 435};
constexpr BoxPart kName{495, 60, 2530, 435};
constexpr BoxPart kRest{600, 540, 840, 435};
// 1600 - 1060 puts the score area's top at 540, level with the rest marks.
constexpr BoxPart kScoreArea{1470, kScoreBoxHeight - 1060, 1590, 950};
constexpr BoxPart kScoreText{-30, -45, 1590, 885};  // within the score area

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kShadow(128, 128, 128);
const QColor kRestText(0xFF, 0xFF, 0xC0);
const QColor kScoreColor(0xFF, 0xFF, 0x80);
const QColor kStatusBack(0x20, 0x20, 0x20);
const QColor kBuzzColor(0xff, 0xd0, 0x40);
// The most of the status line that the buzz order takes.
constexpr double kBuzzShare = 0.65;

QFont Gothic(bool fixed, double pixels, bool bold = false) {
    // The design's names first (the program maps them to the IPA gothics), then those.
    QFont font;
    if (fixed) {
        // Qt tries the families in order, so the IPA fonts serve where the first names are
        // missing.
        font.setFamilies({QStringLiteral(u"ＭＳ ゴシック"), QStringLiteral("IPAGothic")});
    } else {
        font.setFamilies({QStringLiteral(u"ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")});
    }
    // Pixel size is kept at least 1, since a tiny scale could round it to 0.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

int Border(double scale) {
    // Half of 15 twips at this scale, at least one pixel. At scale 0.2 that is lround(1.5) = 2.
    return std::max(1, static_cast<int>(std::lround(kBorderTwips * scale * 0.5)));
}

// A sunken frame: shadow along the top and left, light along the bottom and right.
void DrawSunken(QPainter& p, const QRectF& r, int width) {
    // The white edges are filled last, so they cover the shadow where the two meet at the
    // top-right and bottom-left corners.
    p.fillRect(QRectF(r.left(), r.top(), r.width(), width), kShadow);
    p.fillRect(QRectF(r.left(), r.top(), width, r.height()), kShadow);
    p.fillRect(QRectF(r.left(), r.bottom() - width, r.width(), width), kWhite);
    p.fillRect(QRectF(r.right() - width, r.top(), width, r.height()), kWhite);
}

void DrawBox(QPainter& p, const QRectF& r, int width, const QColor& line) {
    p.fillRect(QRectF(r.left(), r.top(), r.width(), width), line);
    p.fillRect(QRectF(r.left(), r.bottom() - width, r.width(), width), line);
    p.fillRect(QRectF(r.left(), r.top(), width, r.height()), line);
    p.fillRect(QRectF(r.right() - width, r.top(), width, r.height()), line);
}

// A part placed relative to its parent's design corner (twips).
QRectF Part(const PictureLayout& l, QPointF parent, const BoxPart& part) {
    // The part's offset is added in twips before mapping, so rounding happens once, on absolute
    // coordinates.
    return l.Map(parent.x() + part.Left, parent.y() + part.Top, part.Width, part.Height);
}

}  // namespace

QRectF PictureLayout::Map(double left, double top, double width, double height) const {
    // Each edge is rounded on its own instead of origin and size together, so neighbouring
    // rectangles share an edge without gaps or overlap.
    const double x0 = std::round(Origin.x() + left * Scale);
    const double y0 = std::round(Origin.y() + top * Scale);
    const double x1 = std::round(Origin.x() + (left + width) * Scale);
    const double y1 = std::round(Origin.y() + (top + height) * Scale);
    return QRectF(x0, y0, x1 - x0, y1 - y0);
}

PictureLayout BoardPainter::Layout(QSize size, bool showStatus) {
    const double height = showStatus ? kHeightWithStatus : kHeightWithoutStatus;
    PictureLayout l;
    // For 1920 x 1080 with the status line, 1920 / 9510 = 0.2019 and 1080 / 5460 = 0.1978. Height
    // wins: w is about 1881, and the origin is (19, 0).
    l.Scale = std::max(0.0, std::min(size.width() / kDesignWidth, size.height() / height));
    const double w = kDesignWidth * l.Scale;
    const double h = height * l.Scale;
    l.Origin = QPointF(std::round((size.width() - w) / 2), std::round((size.height() - h) / 2));
    l.Content = QRectF(l.Origin, QSizeF(w, h));
    return l;
}

QRectF BoardPainter::PanelRect(const PictureLayout& l, const BoardPicture& picture, int panel) {
    // The grid is recomputed from the picture's own columns and rows each time, and the top margin
    // is added below.
    const GridGeometry g = ComputeGrid(picture.BoardCols, picture.BoardRows);
    const PanelPicture& p = picture.Panels[static_cast<size_t>(panel)];
    return l.Map(g.BoardOffsetX + static_cast<double>(g.CellWidth) * p.Col,
                 kTopMargin + g.BoardOffsetY + static_cast<double>(g.CellHeight) * p.Row,
                 g.CellWidth, g.CellHeight);
}

QRectF BoardPainter::ScoreBoxRect(const PictureLayout& l, int player) {
    // Boxes stack downwards: player k starts 90 + 1600k twips from the top.
    return l.Map(kScoreBoxLeft, kTopMargin + kScoreBoxTop + player * kScoreBoxHeight,
                 kScoreBoxWidth, kScoreBoxHeight);
}

QRectF BoardPainter::StatusRect(const PictureLayout& l) {
    return l.Map(kStatusLeft, kTopMargin + kBoardAreaHeight + kStatusGap, kStatusWidth,
                 kStatusHeight);
}

const BoardPainter::Fonts& BoardPainter::FontsFor(double scale) {
    // The cached images were drawn with the old fonts, so they are dropped before the fonts are
    // replaced.
    if (fonts_.Scale == scale) return fonts_;
    ClearTexts();
    // At scale 0.2 a point is 4 pixels, so an 18-point number is 72 pixels.
    const double pt = kTwipsPerPoint * scale;  // pixels per point
    fonts_.Scale = scale;
    fonts_.Number = Gothic(true, kNumberPoints * pt);
    fonts_.Name = Gothic(true, kNamePoints * pt);
    fonts_.Label = Gothic(true, kLabelPoints * pt);
    fonts_.Rest = Gothic(false, kLabelPoints * pt);
    fonts_.Status = Gothic(false, kStatusPoints * pt);
    // The design's digits are wider than their box: the score's font shrinks until three of
    // the widest digits fit inside the frame.
    QFont score = Gothic(false, kScorePoints * pt, true);
    // At scale 0.2, room is (1590 - 30) x 0.2 = 312 pixels. If the widest triple measured 400 at
    // 192 pixels, the font becomes floor(192 x 312 / 400) = 149.
    const double room = (kScoreArea.Width - 2 * kBorderTwips) * scale;
    double widest = 0;
    const QFontMetricsF metrics(score);
    for (char16_t d = u'0'; d <= u'9'; ++d) {
        widest = std::max(widest, metrics.horizontalAdvance(QString(3, QChar(d))));
    }
    // The check on widest > 0 keeps the ratio from dividing by zero.
    if (widest > room && widest > 0) {
        score.setPixelSize(
            std::max(1, static_cast<int>(std::floor(score.pixelSize() * room / widest))));
    }
    fonts_.Score = score;
    return fonts_;
}

size_t qHash(const BoardPainter::TextKey& key, size_t seed) noexcept {
    // The box enters by its four coordinates and the clip by its size, the same fields DrawText
    // puts into the key.
    return qHashMulti(seed, key.Text, key.Font, key.Color, key.Flags, key.Box.x(), key.Box.y(),
                      key.Box.width(), key.Box.height(), key.Clip.width(), key.Clip.height());
}

const QFont& BoardPainter::FontOf(FontRole role) const {
    switch (role) {
        case kNumberFont:
            return fonts_.Number;
        case kNameFont:
            return fonts_.Name;
        case kLabelFont:
            return fonts_.Label;
        case kRestFont:
            return fonts_.Rest;
        case kScoreFont:
            return fonts_.Score;
        case kStatusFont:
            // kStatusFont, and any value not listed, gives the status font.
            break;
    }
    return fonts_.Status;
}

void BoardPainter::ClearTexts() {
    texts_.clear();
    textBytes_ = 0;
}

void BoardPainter::DrawText(QPainter& p, FontRole font, const QColor& color, const QRectF& box,
                            int flags, const QString& text, const QRectF& clip) {
    // Nothing is drawn or cached for empty text or an empty clip.
    if (text.isEmpty() || clip.isEmpty()) return;
    const QPointF corner = clip.topLeft();
    // The box is stored relative to the clip's corner, so the same text in another rectangle of
    // the same size reuses one image.
    TextKey key{text, font, color.rgba(), flags, box.translated(-corner), clip.size().toSize()};
    auto found = texts_.constFind(key);
    if (found == texts_.constEnd()) {
        // A board shows a few hundred texts at most (about 15 MB of them at 3840 x 2160); a
        // long evening of changing status lines and scores starts the collection afresh now
        // and then.
        if (texts_.size() >= kMaxCachedTexts || textBytes_ >= kMaxCachedTextBytes) ClearTexts();
        const QFont& f = FontOf(font);
        // The laid-out text with room for ink beyond the advances, inside the clip.
        const QRect laid = QFontMetricsF(f).boundingRect(key.Box, flags, text).toAlignedRect();
        // A 72-pixel font gets 2 + 9 = 11 pixels of margin.
        const int margin = 2 + f.pixelSize() / 8;
        const QRect area =
            laid.adjusted(-margin, -margin, margin, margin) & QRect(QPoint(0, 0), key.Clip);
        TextPicture picture;
        picture.Offset = area.topLeft();
        if (!area.isEmpty()) {
            // The image is allocated in device pixels, while its device pixel ratio lets drawing
            // and placement stay in logical units.
            picture.Image = QImage(area.size() * pixelRatio_, QImage::Format_ARGB32_Premultiplied);
            picture.Image.setDevicePixelRatio(pixelRatio_);
            picture.Image.fill(Qt::transparent);
            QPainter ink(&picture.Image);
            ink.setFont(f);
            ink.setPen(color);
            ink.translate(-area.topLeft());
            ink.drawText(key.Box, flags, text);
        }
        // An empty area is cached too, as a null image of 0 bytes, so it is not laid out again.
        textBytes_ += picture.Image.sizeInBytes();
        found = texts_.insert(key, picture);
    }
    if (!found->Image.isNull()) p.drawImage(corner + found->Offset, found->Image);
}

QRegion BoardPainter::ChangedRegion(QSize size, bool showStatus, const BoardPicture& before,
                                    const BoardPicture& after) {
    const QRect all(QPoint(0, 0), size);
    // A different shape moves everything, so the whole picture counts as changed.
    if (before.BoardCols != after.BoardCols || before.BoardRows != after.BoardRows ||
        before.PanelCount != after.PanelCount || before.PlayerCount != after.PlayerCount) {
        return all;
    }
    const PictureLayout l = Layout(size, showStatus);
    // At scale 0 nothing is painted, so nothing changes.
    if (l.Scale <= 0) return {};
    QRegion changed;
    for (int i = 0; i < after.PanelCount; ++i) {
        const PanelPicture& a = before.Panels[static_cast<size_t>(i)];
        const PanelPicture& b = after.Panels[static_cast<size_t>(i)];
        // A panel that moved invalidates the layout, so the whole picture is repainted.
        if (a.Col != b.Col || a.Row != b.Row) return all;
        if (!(a == b)) changed += PanelRect(l, after, i).toAlignedRect();
    }
    for (int k = 0; k < after.PlayerCount; ++k) {
        if (!(before.Players[static_cast<size_t>(k)] == after.Players[static_cast<size_t>(k)])) {
            changed += ScoreBoxRect(l, k).toAlignedRect();
        }
    }
    // The status line only counts when it is shown.
    if (showStatus && (before.Status != after.Status || before.Buzz != after.Buzz)) {
        changed += StatusRect(l).toAlignedRect();
    }
    return changed;
}

void BoardPainter::Paint(QPainter& painter, QSize size, const BoardPicture& picture,
                         const PictureFrame& frame, const QRegion* area) {
    // Without a device, a ratio of 1 is assumed.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    // Cached images were rendered at the old ratio, so they cannot be reused.
    if (ratio != pixelRatio_) {
        pixelRatio_ = ratio;
        ClearTexts();
    }
    // save and restore keep the clip and any pen or font changes from reaching the caller's
    // painter.
    painter.save();
    if (area) painter.setClipRegion(*area, Qt::IntersectClip);
    painter.fillRect(QRect(QPoint(0, 0), size), frame.Background);
    if (frame.Curtain) {
        PaintCurtain(painter, size, frame);
    } else {
        const PictureLayout layout = Layout(size, frame.ShowStatus);
        if (layout.Scale > 0) PaintBoard(painter, layout, picture, frame.ShowStatus, area);
    }
    painter.restore();
}

void BoardPainter::PaintBoard(QPainter& p, const PictureLayout& l, const BoardPicture& picture,
                              bool showStatus, const QRegion* area) {
    // Called for its effect on fonts_; DrawText and the elision below read fonts_ directly.
    FontsFor(l.Scale);
    // Nothing overlaps: each panel, box and the status line owns its pixels, so painting only
    // those in the area leaves the same picture as painting them all.
    const auto wanted = [area](const QRectF& r) {
        // Without an area every part is painted.
        return !area || area->intersects(r.toAlignedRect());
    };
    for (int i = 0; i < picture.PanelCount; ++i) {
        if (wanted(PanelRect(l, picture, i))) PaintPanel(p, l, picture, i);
    }
    for (int k = 0; k < picture.PlayerCount; ++k) {
        if (wanted(ScoreBoxRect(l, k))) {
            PaintPlayer(p, l, picture.Players[static_cast<size_t>(k)], k);
        }
    }
    if (showStatus && wanted(StatusRect(l))) PaintStatus(p, l, picture.Status, picture.Buzz);
}

void BoardPainter::PaintPanel(QPainter& p, const PictureLayout& l, const BoardPicture& picture,
                              int i) {
    const PanelPicture& panel = picture.Panels[static_cast<size_t>(i)];
    const GridGeometry g = ComputeGrid(picture.BoardCols, picture.BoardRows);
    const double s = l.Scale;
    const int border = Border(s);
    const QRectF r = PanelRect(l, picture, i);
    p.fillRect(r, panel.Background);
    DrawBox(p, r, border, kBlack);
    // The labels stay inside their panel, as the main window's labels do.
    const double lift = panel.Coloured ? kNumberLiftColoured : kNumberLiftPlain;
    // With cells 960 twips high, a coloured panel's number starts (960 - 720) / 2 = 120 twips
    // down, and a plain one's starts at 270.
    const QRectF number(r.left(), std::round(r.top() + (g.CellHeight - lift) / 2 * s), r.width(),
                        kNumberLabelHeight * s);
    DrawText(p, kNumberFont, panel.Text, number, Qt::AlignHCenter | Qt::AlignTop, panel.Number, r);
    if (!panel.Name.isEmpty()) {
        // The name starts (960 + 180) / 2 = 570 twips below the panel's top.
        const QRectF name(r.left(), std::round(r.top() + (g.CellHeight + kNameLabelDrop) / 2 * s),
                          r.width(), kNumberLabelHeight * s);
        DrawText(p, kNameFont, panel.NameText, name, Qt::AlignHCenter | Qt::AlignTop, panel.Name,
                 r);
    }
}

void BoardPainter::PaintPlayer(QPainter& p, const PictureLayout& l, const PlayerPicture& player,
                               int k) {
    const int border = Border(l.Scale);
    // Texts sit one border width inside their sunken frames.
    const double inset = border;
    const QRectF box = ScoreBoxRect(l, k);
    // The box's corner stays in twips so that Part can place the inner parts before rounding.
    const QPointF corner(kScoreBoxLeft, kTopMargin + kScoreBoxTop + k * kScoreBoxHeight);
    const QPointF areaCorner = corner + QPointF(kScoreArea.Left, kScoreArea.Top);
    p.fillRect(box, player.Box);
    DrawSunken(p, box, border);

    const QRectF letter = Part(l, corner, kLetter);
    const QRectF name = Part(l, corner, kName);
    const QRectF rest = Part(l, corner, kRest);
    const QRectF area = Part(l, corner, kScoreArea);
    for (const QRectF& r : {letter, name, rest, area}) {
        p.fillRect(r, kBlack);
        DrawSunken(p, r, border);
    }

    const auto inside = [inset](const QRectF& r) {
        return r.adjusted(inset, inset, -inset, -inset);
    };
    DrawText(p, kLabelFont, kWhite, inside(letter), Qt::AlignHCenter | Qt::AlignTop, player.Letter,
             inside(letter));
    const QRectF nameText = inside(name);
    // A long name is cut at the right with an ellipsis to fit the label's width.
    DrawText(p, kLabelFont, kWhite, nameText, Qt::AlignLeft | Qt::AlignTop,
             QFontMetricsF(fonts_.Label).elidedText(player.Name, Qt::ElideRight, nameText.width()),
             nameText);
    DrawText(p, kRestFont, kRestText, inside(rest), Qt::AlignLeft | Qt::AlignTop, player.Rest,
             inside(rest));
    // The score's box is offset from the score area's corner, but it is clipped to the area's
    // inside.
    DrawText(p, kScoreFont, kScoreColor, Part(l, areaCorner, kScoreText),
             Qt::AlignHCenter | Qt::AlignTop, player.Score, inside(area));
}

void BoardPainter::PaintStatus(QPainter& p, const PictureLayout& l, const QString& status,
                               const QString& buzz) {
    const int border = Border(l.Scale);
    const double inset = border;
    const QRectF box = StatusRect(l);
    p.fillRect(box, kStatusBack);
    DrawSunken(p, box, border);
    // The text keeps three border widths from the sides, while its clip keeps only one.
    QRectF text = box.adjusted(inset * 3, inset, -inset * 3, -inset);
    const QRectF clip = box.adjusted(inset, inset, -inset, -inset);
    if (!buzz.isEmpty()) {
        // The buzz order keeps its place at the right, the first buzzes before the later
        // ones; the status text gives way to it.
        const QFontMetricsF metrics(fonts_.Status);
        // The order may take at most 65% of the width. Eliding at the right keeps the earliest
        // buzzes visible.
        const QString order = metrics.elidedText(buzz, Qt::ElideRight, text.width() * kBuzzShare);
        DrawText(p, kStatusFont, kBuzzColor, text, Qt::AlignRight | Qt::AlignVCenter, order, clip);
        // The status text then ends six border widths left of the buzz order.
        text.setRight(text.right() - metrics.horizontalAdvance(order) - inset * 6);
    }
    DrawText(p, kStatusFont, kWhite, text, Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetricsF(fonts_.Status).elidedText(status, Qt::ElideRight, text.width()), clip);
}

void BoardPainter::PaintCurtain(QPainter& p, QSize size, const PictureFrame& frame) {
    const QRectF all(QPointF(0, 0), QSizeF(size));
    if (!frame.CurtainPicture.isNull()) {
        // The picture is scaled to fit the target while keeping its proportions, then centred.
        const QSizeF fitted = QSizeF(frame.CurtainPicture.size()).scaled(size, Qt::KeepAspectRatio);
        const QRectF target(QPointF(std::round((size.width() - fitted.width()) / 2),
                                    std::round((size.height() - fitted.height()) / 2)),
                            fitted);
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, frame.CurtainPicture);
        p.restore();
        return;
    }
    // The title in white on a dark background, in black on a light one.
    const QColor ink = frame.Background.lightness() < 128 ? kWhite : kBlack;
    // The title's size is the smaller of height / 6 and width / 8; at 1920 x 1080 that is min(180,
    // 240) = 180 pixels.
    p.setFont(Gothic(false, std::min(size.height() / 6.0, size.width() / 8.0), true));
    p.setPen(ink);
    p.drawText(all, Qt::AlignCenter, frame.CurtainTitle);
}

}  // namespace velmoc
