// The board painter probed at computed positions: panel centres hold the panel's colour, score
// boxes their player's, the letterbox the background, at several sizes and aspect ratios; a
// repaint of what changed gives the whole picture; the look it paints follows the engine as
// the main window's display does; the curtain.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <random>
#include <string>

#include "game/ColorTable.h"
#include "render/BoardImage.h"
#include "render/BoardLook.h"
#include "render/BoardPainter.h"
#include "support/CaseNames.h"
#include "support/ImageCompare.h"
#include "support/LookView.h"
#include "support/PlayedGame.h"
#include "support/RandomGame.h"

namespace velmoc::test {
namespace {

QColor Table(int value) {
    const std::uint32_t bgr = ColorTable()[static_cast<size_t>(value)].ColorRgb;
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

const QColor kLetterbox(0x12, 0x34, 0x56);
constexpr int kAttackPanel = PanelIndex(5);
constexpr int kAttackColor = 2;

// A board with a capture, a resting player, the answering player's box blinking grey and an
// attack chance's target blinking.
class BoardFixture {
  public:
    BoardFixture() : game_(QuietOptions()), look_(game_.s()) {
        game_.view.look = &look_;
        look_.Rebuild();
        game_.Take(2, 2);
        game_.Take(1, 1);
        game_.Take(1, 3);            // sandwiches Magenta's panel 2
        game_.Wrong(2);              // Magenta sits out
        game_.game.SelectPlayer(2);  // Yellow
        look_.FlashTick(0);          // Yellow's box in its grey phase
        look_.AttackBlink(kAttackPanel, kAttackColor, kAttackColor);
    }
    const GameState& s() const { return game_.s(); }
    const BoardPicture& Picture() const { return look_.Picture(); }

  private:
    GameOn<LookView> game_;
    BoardLook look_;
};

struct SizeCase {
    const char* name;
    int width;
    int height;
    bool status;
};
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

QImage Paint(const BoardPicture& picture, QSize size, const PictureFrame& frame) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    BoardPainter().Paint(painter, size, picture, frame);
    return image;
}

int CountColor(const QImage& image, const QRectF& area, const QColor& color) {
    int n = 0;
    const QRect r = area.toRect() & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) n += image.pixelColor(x, y) == color;
    }
    return n;
}

class PainterSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(PainterSizes, PanelsBoxesAndLetterboxAtComputedPositions) {
    const SizeCase& c = GetParam();
    BoardFixture board;
    const BoardPicture& picture = board.Picture();
    const QSize size(c.width, c.height);
    PictureFrame frame;
    frame.Background = kLetterbox;
    frame.ShowStatus = c.status;
    const QImage image = Paint(picture, size, frame);
    const PictureLayout layout = BoardPainter::Layout(size, c.status);

    // The picture fills one direction and is centred in the other.
    const QRectF content = layout.Content;
    EXPECT_TRUE(std::abs(content.width() - c.width) <= 1 ||
                std::abs(content.height() - c.height) <= 1);
    EXPECT_NEAR(content.left(), c.width - content.right(), 1.0);
    EXPECT_NEAR(content.top(), c.height - content.bottom(), 1.0);
    if (content.left() >= 2) {
        EXPECT_EQ(image.pixelColor(0, c.height / 2), kLetterbox);
        EXPECT_EQ(image.pixelColor(c.width - 1, c.height / 2), kLetterbox);
    }
    if (content.top() >= 2) {
        EXPECT_EQ(image.pixelColor(c.width / 2, 0), kLetterbox);
        EXPECT_EQ(image.pixelColor(c.width / 2, c.height - 1), kLetterbox);
    }

    for (int i = 0; i < picture.PanelCount; ++i) {
        SCOPED_TRACE("panel " + std::to_string(PanelNumber(i)));
        const QRectF r = BoardPainter::PanelRect(layout, picture, i);
        ASSERT_TRUE(content.contains(r));
        // Left of the labels, at the panel's height centre: the panel's own colour.
        const QPoint probe(static_cast<int>(r.left() + r.width() * 0.1),
                           static_cast<int>(r.center().y()));
        EXPECT_EQ(image.pixelColor(probe), picture.Panels[i].Background);
    }
    EXPECT_EQ(picture.Panels[0].Background, Table(1));
    EXPECT_EQ(picture.Panels[1].Background, Table(ColCalc(2, 0))) << "captured";
    EXPECT_NE(ColCalc(2, 0), 2);
    EXPECT_EQ(picture.Panels[kAttackPanel].Background, Table(kAttackColor));

    const PictureLayout& l = layout;
    for (int k = 0; k < picture.PlayerCount; ++k) {
        SCOPED_TRACE("player " + std::to_string(PlayerNumber(k)));
        const QRectF box = BoardPainter::ScoreBoxRect(l, k);
        const QPoint free(static_cast<int>(box.left() + box.width() * 0.1),
                          static_cast<int>(box.top() + box.height() * 0.75));
        EXPECT_EQ(image.pixelColor(free), picture.Players[k].Box);
        // The score's digits stand in its black area in light yellow.
        EXPECT_GT(CountColor(image, box, QColor(0xFF, 0xFF, 0x80)), 0);
    }
    EXPECT_EQ(picture.Players[0].Box, Table(1));
    EXPECT_EQ(picture.Players[1].Box, Table(kEmptyCell)) << "resting";
    EXPECT_EQ(picture.Players[2].Box, Table(kEmptyCell)) << "blinking, grey phase";
    // Magenta's rest marks in pale yellow.
    EXPECT_FALSE(picture.Players[1].Rest.isEmpty());
    const QRectF box2 = BoardPainter::ScoreBoxRect(l, 1);
    EXPECT_GT(CountColor(image, box2, QColor(0xFF, 0xFF, 0xC0)), 0);
    EXPECT_EQ(CountColor(image, BoardPainter::ScoreBoxRect(l, 0), QColor(0xFF, 0xFF, 0xC0)), 0);

    const QRectF status = BoardPainter::StatusRect(l);
    EXPECT_EQ(content.contains(status), c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Render, PainterSizes,
    testing::Values(SizeCase{"Hd1080", 1920, 1080, true}, SizeCase{"Hd720", 1280, 720, true},
                    SizeCase{"Uhd2160", 3840, 2160, true}, SizeCase{"Xga4by3", 1024, 768, true},
                    SizeCase{"Ultrawide", 2560, 1080, true}, SizeCase{"Portrait", 800, 1200, true},
                    SizeCase{"Hd1080NoStatus", 1920, 1080, false}),
    [](const testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

TEST(BoardPainter, TextIsLaidOutForTheTargetSize) {
    // The numbers' ink grows with the target: drawn in a font of its size, not scaled.
    BoardFixture board;
    const BoardPicture& picture = board.Picture();
    int inkHeight[2] = {};
    const QSize sizes[2] = {QSize(1280, 720), QSize(3840, 2160)};
    for (int n = 0; n < 2; ++n) {
        PictureFrame frame;
        const QImage image = Paint(picture, sizes[n], frame);
        const PictureLayout layout = BoardPainter::Layout(sizes[n], true);
        const int plain =
            PanelIndex(7);  // a panel without colour shows its number in its text colour
        ASSERT_FALSE(picture.Panels[plain].Coloured);
        const QRect r = BoardPainter::PanelRect(layout, picture, plain).toRect();
        int top = -1;
        int bottom = -1;
        for (int y = r.top() + 3; y < r.bottom() - 3; ++y) {
            for (int x = r.left() + 3; x < r.right() - 3; ++x) {
                if (image.pixelColor(x, y) != picture.Panels[plain].Background) {
                    if (top < 0) top = y;
                    bottom = y;
                    break;
                }
            }
        }
        ASSERT_GE(top, 0);
        inkHeight[n] = bottom - top + 1;
    }
    EXPECT_NEAR(inkHeight[1], inkHeight[0] * 3, 3);
}

// Through random games, repainting only the region that changed leaves exactly the picture a
// whole repaint gives: a change the region misses, or a panel or box painting outside its own
// pixels, shows here.
TEST(BoardPainter, RepaintingWhatChangedGivesTheWholePicture) {
    // Letterboxed at the sides and above and below.
    for (const QSize size : {QSize(1280, 600), QSize(900, 900)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        GameOn<LookView> game(QuietOptions());
        BoardLook look(game.s());
        game.view.look = &look;
        look.Rebuild();
        const PictureFrame frame;
        BoardPainter kept;
        BoardPainter whole;
        QImage shown(size, QImage::Format_RGB32);
        {
            QPainter p(&shown);
            kept.Paint(p, size, look.Picture(), frame);
        }
        BoardPicture before = look.Picture();
        std::mt19937 rng(20261213);
        int repaints = 0;
        for (const std::string& rules : SampleRuleStrings()) {
            game.game.AcceptRuleString(rules);
            for (int step = 0; step < 40 && !game.s().GameOver(); ++step) {
                if (step > 0) PlayRandomly(game.game, rng, 1);
                if (game.s().AnswerPlayer != kNoPlayer) look.FlashTick(step % 2);
                // The buzz order comes and goes at the right end of the status line.
                if (step % 5 == 0) {
                    look.ShowBuzzOrder(
                        step % 10 == 0
                            ? QString()
                            : QStringLiteral(u"早押し  ①シアン  ②マゼンタ +%1ms").arg(step));
                }
                const QRegion changed =
                    BoardPainter::ChangedRegion(size, frame.ShowStatus, before, look.Picture());
                before = look.Picture();
                if (changed.isEmpty()) continue;
                {
                    QPainter p(&shown);
                    kept.Paint(p, size, look.Picture(), frame, &changed);
                }
                ++repaints;
                QImage expected(size, QImage::Format_RGB32);
                {
                    QPainter p(&expected);
                    whole.Paint(p, size, look.Picture(), frame);
                }
                ASSERT_EQ(PictureDifference(shown, expected), "")
                    << "step " << step << " of " << rules;
            }
        }
        EXPECT_GT(repaints, 60);
    }
}

TEST(BoardPainter, CurtainShowsTheBackgroundAndTheTitleOrThePicture) {
    BoardFixture board;
    const QSize size(1280, 720);
    PictureFrame frame;
    frame.Background = kLetterbox;
    frame.Curtain = true;
    QImage image = Paint(board.Picture(), size, frame);
    const PictureLayout layout = BoardPainter::Layout(size, true);
    const QRectF panel = BoardPainter::PanelRect(layout, board.Picture(), 0);
    EXPECT_EQ(image.pixelColor(panel.center().toPoint()), kLetterbox) << "no board";
    EXPECT_GT(CountColor(image, QRectF(0, 0, 1280, 720), QColor(Qt::white)), 1000) << "title";

    frame.CurtainPicture = QImage(400, 100, QImage::Format_RGB32);
    frame.CurtainPicture.fill(QColor(200, 10, 10));
    image = Paint(board.Picture(), size, frame);
    EXPECT_EQ(image.pixelColor(640, 360), QColor(200, 10, 10));
    EXPECT_EQ(image.pixelColor(640, 10), kLetterbox) << "fitted, centred, letterboxed";
}

// The pictures' own PNG encoder is lossless: what a decoder reads back is every pixel painted,
// at the sizes a picture takes and at odd ones.
TEST(BoardImage, PngReadsBackPixelForPixel) {
    BoardFixture board;
    for (const QSize size : {QSize(1920, 1080), QSize(641, 357), QSize(16, 16), QSize(1, 1)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        const QImage painted = BoardImage(board.s(), "色を指定して下さい。", size);
        const QByteArray png = PngBytes(painted);
        ASSERT_FALSE(png.isEmpty());
        QImage decoded;
        ASSERT_TRUE(decoded.loadFromData(png, "PNG"));
        EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32),
                  painted.convertToFormat(QImage::Format_RGB32));
    }
    EXPECT_TRUE(PngBytes(QImage()).isEmpty());
}

TEST(BoardLook, FollowsTheEngineLikeTheMainWindow) {
    BoardFixture board;
    const BoardPicture& p = board.Picture();
    EXPECT_EQ(p.PanelCount, board.s().PanelCount);
    const std::string_view code = ColorTable()[static_cast<size_t>(ColCalc(2, 0))].ColorCode;
    EXPECT_EQ(p.Panels[1].Number, QString::fromUtf8(code.data(), static_cast<int>(code.size())));
    EXPECT_TRUE(p.Panels[1].Coloured);
    EXPECT_EQ(p.Panels[6].Number, QStringLiteral("7"));
    EXPECT_EQ(p.Players[0].Score, QString::number(board.s().Score[0]));
    EXPECT_EQ(p.Players[1].Rest.isEmpty(), board.s().RestCount[1] == 0);
    EXPECT_EQ(p.Players[2].Letter, QStringLiteral(u"Ｙ"));
}

TEST(BoardLook, CandidatesBlinkOnlyWhenShown) {
    for (bool shown : {true, false}) {
        GameOn<LookView> game(QuietOptions(true));
        BoardLook look(game.s());
        look.SetShowCandidates(shown);
        game.view.look = &look;
        look.Rebuild();
        game.game.SelectPlayer(0);
        game.game.ToggleCandidates(0);
        ASSERT_TRUE(game.s().ShowCandidates);
        look.FlashTick(1);
        int blinking = 0;
        for (int i = 0; i < game.s().PanelCount; ++i) {
            blinking += look.Picture().Panels[i].Text == Table(1);
        }
        EXPECT_EQ(blinking > 0, shown);
        EXPECT_EQ(look.Picture().Players[0].Box, Table(1));
        look.FlashTick(0);
        EXPECT_EQ(look.Picture().Players[0].Box, Table(kEmptyCell));
    }
}

}  // namespace
}  // namespace velmoc::test
