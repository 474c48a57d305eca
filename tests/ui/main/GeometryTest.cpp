// The grid and the window at the five sizes, in pixels of 15 twips.
#include <QFontMetrics>
#include <QImage>

#include "MainWindowFixture.h"
#include "ui/common/DesignUnits.h"
#include "ui/main/MainGeometry.h"

namespace velmoc::test {
namespace {

struct GridCase {
    int n;
    int cellWidth;
    int cellHeight;
    int gapX;
    int gapY;
};

TEST(ComputeGrid, SquareBoardsOfEverySize) {
    const GridCase cases[] = {
        {1, 6000, 4800, 0, 0}, {2, 3000, 2400, 0, 0}, {3, 1980, 1590, 30, 15},
        {4, 1500, 1200, 0, 0}, {5, 1200, 960, 0, 0},  {6, 990, 780, 30, 60},
        {7, 840, 660, 60, 90}, {8, 750, 600, 0, 0},   {9, 660, 510, 30, 105},
    };
    for (const GridCase& c : cases) {
        const GridGeometry g = ComputeGrid(c.n, c.n);
        EXPECT_EQ(g.CellWidth, c.cellWidth) << c.n;
        EXPECT_EQ(g.CellHeight, c.cellHeight) << c.n;
        EXPECT_EQ(g.BoardOffsetX, 150 + c.gapX) << c.n;
        EXPECT_EQ(g.BoardOffsetY, c.gapY) << c.n;
    }
}

TEST(ComputeGrid, NarrowDirectionCentredInTheSquare) {
    const GridGeometry tall = ComputeGrid(3, 5);
    EXPECT_EQ(tall.BoardOffsetX, 150 + 1200);
    EXPECT_EQ(tall.BoardOffsetY, 0);
    const GridGeometry wide = ComputeGrid(5, 3);
    EXPECT_EQ(wide.BoardOffsetX, 150);
    EXPECT_EQ(wide.BoardOffsetY, 960);
}

TEST(SnapGrid, PitchesRoundDownToWholePixels) {
    const GridGeometry standard = ComputeGrid(5, 5);
    const PixelGrid at16 = SnapGrid(standard, 1.6f);
    EXPECT_EQ(at16.PitchX, 128) << "1200 x 1.6 / 15 as a float factor is 128, not 127";
    EXPECT_EQ(at16.PitchY, 102);
    const PixelGrid at125 = SnapGrid(standard, 1.25f);
    EXPECT_EQ(at125.OffsetX, 12);
    EXPECT_EQ(at125.PitchX, 100);
    EXPECT_EQ(at125.PitchY, 80);
}

class LayoutTest : public MainWindowTest {
  protected:
    void StartAt(float f) {
        Settings s;
        s.Saved.WindowSize = f;
        Start(s);
    }
    // Panel `number` as the operator counts them.
    QRect Panel(int number) { return C().panelFrames[PanelIndex(number)]->geometry(); }
};

TEST_F(LayoutTest, StandardBoardAtFactor1) {
    StartAt(1.0f);
    EXPECT_EQ(W().LayoutFactor(), 1.0f);
    for (int i = 1; i <= 25; ++i) {
        const int col = (i - 1) % 5;
        const int row = (i - 1) / 5;
        EXPECT_EQ(Panel(i), QRect(10 + 80 * col, 64 * row, 81, 65)) << "panel " << i;
    }
    for (int i = 25; i < kMaxPanels; ++i) EXPECT_FALSE(C().panelFrames[i]->isVisible()) << i;
    // An empty panel's number sits low; the colour name below the middle.
    EXPECT_EQ(C().panelNumberLabels[0]->geometry(), QRect(0, 18, 80, 32));
    EXPECT_EQ(C().panelColorLabels[0]->geometry(), QRect(0, 38, 80, 32));
    EXPECT_EQ(C().panelNumberLabels[0]->font().pixelSize(), 24);
    EXPECT_EQ(C().panelColorLabels[0]->font().pixelSize(), 12);
    // Score boxes at (6240, 0), (6240, 1600), (6240, 3200), each 3180 x 1615.
    EXPECT_EQ(C().scoreBoxes[0]->geometry(), QRect(416, 0, 212, 108));
    EXPECT_EQ(C().scoreBoxes[1]->geometry(), QRect(416, 107, 212, 108));
    EXPECT_EQ(C().scoreBoxes[2]->geometry(), QRect(416, 213, 212, 108));
    EXPECT_EQ(C().scoreFrames[0]->geometry(), QRect(98, 36, 106, 63));
    EXPECT_EQ(C().scoreLabels[0]->geometry(), QRect(-2, -3, 106, 59));
    EXPECT_TRUE(C().scoreLabels[0]->font().bold());
    // The design's 48 pt bold is 64 pixels; three digits of it are wider than the box, so the
    // label takes the largest size that fits (ScoreTextFitsItsBoxAtEverySize).
    EXPECT_EQ(DesignFont(ProportionalGothic(), ScoreBoxGeometry(0, 1.0f).ScoreFontPoints, true)
                  .pixelSize(),
              64);
    EXPECT_LE(C().scoreLabels[0]->font().pixelSize(), 64);
    // The design places of the status line, the number entry and the buttons.
    EXPECT_EQ(C().statusLabel->geometry(), QRect(8, 336, 622, 17));
    EXPECT_EQ(C().typedPanelCaption->geometry(), QRect(8, 360, 57, 25));
    EXPECT_EQ(C().typedPanelLabel->geometry(), QRect(72, 360, 33, 25));
    EXPECT_EQ(C().throughButton->geometry(), QRect(240, 360, 65, 25));
    EXPECT_EQ(C().jingleButton->geometry(), QRect(320, 360, 73, 25));
    EXPECT_EQ(C().cancelButton->geometry(), QRect(408, 360, 49, 25));
    EXPECT_EQ(C().wrongButton->geometry(), QRect(464, 360, 57, 25));
    EXPECT_EQ(C().backButton->geometry(), QRect(528, 360, 49, 25));
    EXPECT_EQ(C().forwardButton->geometry(), QRect(576, 360, 49, 25));
    // The design client area, 9510 x 6135 twips.
    EXPECT_EQ(C().Surface->size(), QSize(634, 409));
}

TEST_F(LayoutTest, StandardBoardAtFactorHalfTakesTwoButtonRows) {
    StartAt(0.5f);
    EXPECT_EQ(W().LayoutFactor(), 0.5f);
    // Pitches 40 x 32, panels 615 x 495 twips, the grid 75 twips from the left.
    EXPECT_EQ(Panel(1), QRect(5, 0, 41, 33));
    EXPECT_EQ(Panel(7), QRect(45, 32, 41, 33));
    EXPECT_EQ(Panel(25), QRect(165, 128, 41, 33));
    EXPECT_FALSE(C().scoreLabels[0]->font().bold());
    EXPECT_EQ(
        DesignFont(ProportionalGothic(), ScoreBoxGeometry(0, 0.5f).ScoreFontPoints).pixelSize(),
        32);
    EXPECT_LE(C().scoreLabels[0]->font().pixelSize(), 32);
    EXPECT_EQ(C().scoreBoxes[1]->geometry(), QRect(208, 53, 106, 54));
    EXPECT_EQ(C().statusLabel->geometry(), QRect(4, 168, 311, 17));
    // First row: the number entry, through, cancel, wrong; second: jingle, undo, redo.
    EXPECT_EQ(C().typedPanelCaption->pos(), QPoint(8, 192));
    EXPECT_EQ(C().typedPanelLabel->pos(), QPoint(72, 192));
    EXPECT_EQ(C().throughButton->pos(), QPoint(128, 192));
    EXPECT_EQ(C().cancelButton->pos(), QPoint(200, 192));
    EXPECT_EQ(C().wrongButton->pos(), QPoint(256, 192));
    EXPECT_EQ(C().jingleButton->pos(), QPoint(128, 224));
    EXPECT_EQ(C().backButton->pos(), QPoint(216, 224));
    EXPECT_EQ(C().forwardButton->pos(), QPoint(264, 224));
    EXPECT_EQ(C().throughButton->size(), QSize(65, 25)) << "buttons keep their design size";
    // 510 twips taller than the formula's height at factor 0.5 without the second row.
    EXPECT_EQ(C().Surface->size(), QSize(317, 275));
}

TEST_F(LayoutTest, OneRowAnchoredRightAtLargerFactors) {
    StartAt(2.0f);
    EXPECT_EQ(C().throughButton->pos(), QPoint(880, 696));
    EXPECT_EQ(C().forwardButton->pos(), QPoint(1216, 696));
    EXPECT_EQ(Panel(2), QRect(20 + 160, 0, 161, 129));
    EXPECT_EQ(C().typedPanelLabel->pos(), QPoint(72, 696)) << "the entry keeps its left";
}

TEST_F(LayoutTest, EveryControlFitsTheClientAreaAtEverySize) {
    for (float f : kWindowSizes) {
        SCOPED_TRACE(f);
        StartAt(f);
        const QRect area = C().Surface->rect();
        for (QWidget* w : C().Surface->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisibleTo(C().Surface)) continue;
            EXPECT_TRUE(area.contains(w->geometry())) << w->objectName().toStdString();
        }
        EXPECT_TRUE(area.contains(C().typedPanelLabel->geometry()));
        EXPECT_EQ(C().Surface->size(), ToPixels(ClientArea(f)).size());
        window_.reset();
    }
}

// Whether `text` in `font`, drawn as the score label draws it (its alignment in its contents),
// stays inside the label and, with its ink, inside the part of the label that its score area
// shows within its border.
bool ScoreFits(const QLabel& score, const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    const QRect contents = score.contentsRect();
    const QRect layout = metrics.boundingRect(contents, static_cast<int>(score.alignment()), text);
    const QRect ink =
        metrics.tightBoundingRect(text).translated(layout.left(), layout.top() + metrics.ascent());
    const QRect shown = score.parentWidget()->contentsRect().translated(-score.pos()) & contents;
    return metrics.horizontalAdvance(text) <= contents.width() && layout.left() >= 0 &&
           layout.right() < score.width() && ink.left() >= shown.left() &&
           ink.right() <= shown.right();
}

// The first score from 0 to 999 that does not fit, or -1.
int FirstMisfit(const QLabel& score, const QFont& font) {
    for (int n = 0; n <= 999; ++n) {
        if (!ScoreFits(score, font, QString::number(n))) return n;
    }
    return -1;
}

// The two columns of the score area's frame, as an image.
QImage FrameColumns(QWidget* area) {
    const QImage image = area->grab().toImage();
    QImage columns(2, image.height(), image.format());
    for (int y = 0; y < image.height(); ++y) {
        columns.setPixel(0, y, image.pixel(0, y));
        columns.setPixel(1, y, image.pixel(image.width() - 1, y));
    }
    return columns;
}

TEST_F(LayoutTest, ScoreTextFitsItsBoxAtEverySize) {
    for (float f : kWindowSizes) {
        SCOPED_TRACE(f);
        StartAt(f);
        const ScoreBoxRects design = ScoreBoxGeometry(0, f);
        const QFont designed =
            DesignFont(ProportionalGothic(), design.ScoreFontPoints, design.ScoreBold);
        const QLabel& score = *C().scoreLabels[0];
        const QFont font = score.font();
        EXPECT_EQ(font.family(), designed.family());
        EXPECT_EQ(font.bold(), designed.bold());
        EXPECT_LE(font.pixelSize(), designed.pixelSize());
        EXPECT_EQ(FirstMisfit(score, font), -1) << font.pixelSize() << " pixels";
        EXPECT_TRUE(ScoreFits(score, font, QStringLiteral("999")));
        // Never smaller than needed: the designed size where it fits, else one pixel more
        // would cut some score.
        if (font.pixelSize() < designed.pixelSize()) {
            QFont larger = font;
            larger.setPixelSize(font.pixelSize() + 1);
            EXPECT_NE(FirstMisfit(score, larger), -1) << font.pixelSize() << " pixels";
        }
        for (int player = 1; player < kPlayerCount; ++player) {
            EXPECT_EQ(C().scoreLabels[player]->font(), font) << player;
            EXPECT_EQ(C().scoreLabels[player]->geometry(), score.geometry()) << player;
        }
        // Drawn, the digits leave the border of their area as it is.
        QWidget* area = C().scoreFrames[0];
        C().scoreLabels[0]->setText(QString());
        const QImage empty = FrameColumns(area);
        C().scoreLabels[0]->setText(QStringLiteral("999"));
        EXPECT_TRUE(FrameColumns(area) == empty);
        window_.reset();
    }
}

TEST_F(LayoutTest, TallBoardIsCentredAndSmallerBoardsHideTheRest) {
    StartAt(1.0f);
    W().game().AcceptRuleString(MapRules({"", "", "@@@@@@@@@"}, kPlainFields));
    W().game().AcceptRuleString(std::string(kMaxPanels, '@') + kPlainFields);
    ASSERT_EQ(S().PanelCount, 81);
    // 9 x 9: pitches 660 x 510 twips, offsets 150 + 30 and 105.
    EXPECT_EQ(W().Grid().CellWidth, 660);
    EXPECT_EQ(Panel(1), QRect(12, 7, 45, 35));
    EXPECT_EQ(Panel(81), QRect(12 + 44 * 8, 7 + 34 * 8, 45, 35));

    // 3 columns by 5 rows, placed in columns 4..6 and rows 2..6 of the map.
    W().game().AcceptRuleString(
        MapRules({"", "[[[@@@", "[[[@@@", "[[[@@@", "[[[@@@", "[[[@@@"}, kPlainFields));
    ASSERT_EQ(S().PanelCount, 15);
    EXPECT_EQ(Panel(1), QRect(90, 0, 81, 65)) << "moved right by 1200 twips";
    EXPECT_EQ(Panel(15), QRect(90 + 160, 256, 81, 65));
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(C().panelFrames[i]->isVisible()) << i;
    for (int i = 15; i < kMaxPanels; ++i) EXPECT_FALSE(C().panelFrames[i]->isVisible()) << i;
}

TEST_F(LayoutTest, TheActiveSizeChangesNothing) {
    StartAt(1.25f);
    C().panelFrames[0]->move(0, 0);
    W().ApplyWindowSize();
    EXPECT_EQ(Panel(1).topLeft(), QPoint(0, 0)) << "nothing is moved for the same factor";
    settings_.Current.WindowSize = 1.6f;
    W().ApplyWindowSize();
    EXPECT_EQ(W().LayoutFactor(), 1.6f);
    EXPECT_EQ(Panel(2).topLeft(), QPoint(16 + 128, 0));
}

}  // namespace
}  // namespace velmoc::test
