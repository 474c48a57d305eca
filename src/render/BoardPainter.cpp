#include "render/BoardPainter.h"

#include <QFontMetricsF>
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

struct BoxPart {
    double Left, Top, Width, Height;
};
constexpr BoxPart kLetter{60, 60, 435, 435};
constexpr BoxPart kName{495, 60, 2530, 435};
constexpr BoxPart kRest{600, 540, 840, 435};
constexpr BoxPart kScoreArea{1470, kScoreBoxHeight - 1060, 1590, 950};
constexpr BoxPart kScoreText{-30, -45, 1590, 885};  // within the score area

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kShadow(128, 128, 128);
const QColor kRestText(0xFF, 0xFF, 0xC0);
const QColor kScoreColor(0xFF, 0xFF, 0x80);
const QColor kStatusBack(0x20, 0x20, 0x20);

QFont Gothic(bool fixed, double pixels, bool bold = false) {
    // The design's names first (the program maps them to the IPA gothics), then those.
    QFont font;
    if (fixed) {
        font.setFamilies({QStringLiteral(u"ＭＳ ゴシック"), QStringLiteral("IPAGothic")});
    } else {
        font.setFamilies({QStringLiteral(u"ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")});
    }
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

int Border(double scale) {
    return std::max(1, static_cast<int>(std::lround(kBorderTwips * scale * 0.5)));
}

// A sunken frame: shadow along the top and left, light along the bottom and right.
void DrawSunken(QPainter& p, const QRectF& r, int width) {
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
    return l.Map(parent.x() + part.Left, parent.y() + part.Top, part.Width, part.Height);
}

}  // namespace

QRectF PictureLayout::Map(double left, double top, double width, double height) const {
    const double x0 = std::round(Origin.x() + left * Scale);
    const double y0 = std::round(Origin.y() + top * Scale);
    const double x1 = std::round(Origin.x() + (left + width) * Scale);
    const double y1 = std::round(Origin.y() + (top + height) * Scale);
    return QRectF(x0, y0, x1 - x0, y1 - y0);
}

PictureLayout BoardPainter::Layout(QSize size, bool showStatus) {
    const double height = showStatus ? kHeightWithStatus : kHeightWithoutStatus;
    PictureLayout l;
    l.Scale = std::max(0.0, std::min(size.width() / kDesignWidth, size.height() / height));
    const double w = kDesignWidth * l.Scale;
    const double h = height * l.Scale;
    l.Origin = QPointF(std::round((size.width() - w) / 2), std::round((size.height() - h) / 2));
    l.Content = QRectF(l.Origin, QSizeF(w, h));
    return l;
}

QRectF BoardPainter::PanelRect(const PictureLayout& l, const BoardPicture& picture, int panel) {
    const GridGeometry g = ComputeGrid(picture.BoardCols, picture.BoardRows);
    const PanelPicture& p = picture.Panels[static_cast<size_t>(panel)];
    return l.Map(g.BoardOffsetX + static_cast<double>(g.CellWidth) * p.Col,
                 kTopMargin + g.BoardOffsetY + static_cast<double>(g.CellHeight) * p.Row,
                 g.CellWidth, g.CellHeight);
}

QRectF BoardPainter::ScoreBoxRect(const PictureLayout& l, int player) {
    return l.Map(kScoreBoxLeft, kTopMargin + kScoreBoxTop + (player - 1) * kScoreBoxHeight,
                 kScoreBoxWidth, kScoreBoxHeight);
}

QRectF BoardPainter::StatusRect(const PictureLayout& l) {
    return l.Map(kStatusLeft, kTopMargin + kBoardAreaHeight + kStatusGap, kStatusWidth,
                 kStatusHeight);
}

const BoardPainter::Fonts& BoardPainter::FontsFor(double scale) {
    if (fonts_.Scale == scale) return fonts_;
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
    const double room = (kScoreArea.Width - 2 * kBorderTwips) * scale;
    double widest = 0;
    const QFontMetricsF metrics(score);
    for (char16_t d = u'0'; d <= u'9'; ++d) {
        widest = std::max(widest, metrics.horizontalAdvance(QString(3, QChar(d))));
    }
    if (widest > room && widest > 0) {
        score.setPixelSize(
            std::max(1, static_cast<int>(std::floor(score.pixelSize() * room / widest))));
    }
    fonts_.Score = score;
    return fonts_;
}

void BoardPainter::Paint(QPainter& painter, QSize size, const BoardPicture& picture,
                         const PictureFrame& frame) {
    painter.fillRect(QRect(QPoint(0, 0), size), frame.Background);
    if (frame.Curtain) {
        PaintCurtain(painter, size, frame);
        return;
    }
    const PictureLayout layout = Layout(size, frame.ShowStatus);
    if (layout.Scale <= 0) return;
    PaintBoard(painter, layout, picture, frame.ShowStatus);
}

void BoardPainter::PaintBoard(QPainter& p, const PictureLayout& l, const BoardPicture& picture,
                              bool showStatus) {
    const Fonts& f = FontsFor(l.Scale);
    const int border = Border(l.Scale);
    const GridGeometry g = ComputeGrid(picture.BoardCols, picture.BoardRows);
    const double s = l.Scale;

    for (int i = 1; i <= picture.PanelCount; ++i) {
        const PanelPicture& panel = picture.Panels[static_cast<size_t>(i)];
        const QRectF r = PanelRect(l, picture, i);
        p.fillRect(r, panel.Background);
        DrawBox(p, r, border, kBlack);
        const double lift = panel.Coloured ? kNumberLiftColoured : kNumberLiftPlain;
        const QRectF number(r.left(), std::round(r.top() + (g.CellHeight - lift) / 2 * s),
                            r.width(), kNumberLabelHeight * s);
        p.setFont(f.Number);
        p.setPen(panel.Text);
        p.drawText(number, Qt::AlignHCenter | Qt::AlignTop, panel.Number);
        if (!panel.Name.isEmpty()) {
            const QRectF name(r.left(),
                              std::round(r.top() + (g.CellHeight + kNameLabelDrop) / 2 * s),
                              r.width(), kNumberLabelHeight * s);
            p.setFont(f.Name);
            p.setPen(panel.NameText);
            p.drawText(name, Qt::AlignHCenter | Qt::AlignTop, panel.Name);
        }
    }

    const double inset = border;
    for (int k = 1; k <= picture.PlayerCount; ++k) {
        const PlayerPicture& player = picture.Players[static_cast<size_t>(k)];
        const QRectF box = ScoreBoxRect(l, k);
        const QPointF corner(kScoreBoxLeft, kTopMargin + kScoreBoxTop + (k - 1) * kScoreBoxHeight);
        const QPointF areaCorner = corner + QPointF(kScoreArea.Left, kScoreArea.Top);
        p.fillRect(box, player.Box);
        DrawSunken(p, box, border);

        const QRectF letter = Part(l, corner, kLetter);
        const QRectF name = Part(l, corner, kName);
        const QRectF rest = Part(l, corner, kRest);
        for (const QRectF& r : {letter, name, rest}) {
            p.fillRect(r, kBlack);
            DrawSunken(p, r, border);
        }
        const QRectF area = Part(l, corner, kScoreArea);
        p.fillRect(area, kBlack);
        DrawSunken(p, area, border);

        p.setFont(f.Label);
        p.setPen(kWhite);
        p.drawText(letter.adjusted(inset, inset, -inset, -inset), Qt::AlignHCenter | Qt::AlignTop,
                   player.Letter);
        const QRectF nameText = name.adjusted(inset, inset, -inset, -inset);
        p.drawText(
            nameText, Qt::AlignLeft | Qt::AlignTop,
            QFontMetricsF(f.Label).elidedText(player.Name, Qt::ElideRight, nameText.width()));
        p.setFont(f.Rest);
        p.setPen(kRestText);
        p.drawText(rest.adjusted(inset, inset, -inset, -inset), Qt::AlignLeft | Qt::AlignTop,
                   player.Rest);

        p.save();
        p.setClipRect(area.adjusted(inset, inset, -inset, -inset));
        p.setFont(f.Score);
        p.setPen(kScoreColor);
        p.drawText(Part(l, areaCorner, kScoreText), Qt::AlignHCenter | Qt::AlignTop, player.Score);
        p.restore();
    }

    if (showStatus) {
        const QRectF status = StatusRect(l);
        p.fillRect(status, kStatusBack);
        DrawSunken(p, status, border);
        const QRectF text = status.adjusted(inset * 3, inset, -inset * 3, -inset);
        p.setFont(f.Status);
        p.setPen(kWhite);
        p.drawText(
            text, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(f.Status).elidedText(picture.Status, Qt::ElideRight, text.width()));
    }
}

void BoardPainter::PaintCurtain(QPainter& p, QSize size, const PictureFrame& frame) {
    const QRectF all(QPointF(0, 0), QSizeF(size));
    if (!frame.CurtainPicture.isNull()) {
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
    p.setFont(Gothic(false, std::min(size.height() / 6.0, size.width() / 8.0), true));
    p.setPen(ink);
    p.drawText(all, Qt::AlignCenter, frame.CurtainTitle);
}

}  // namespace velmoc
