/*
 * These tests check the non-modal results window against a started game: its design, its counts
 * refreshed through InfoRef after moves, undo and redo, names shown as plain text, and its
 * position in twips. On Open the window is placed from a twip point, and on closing it reports
 * where it stood through the Closed signal. Hiding it, or pressing Esc, does not close it.
 */
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "DialogTestSupport.h"
#include "game/Game.h"
#include "ui/dialogs/ResultsWindow.h"

namespace velmoc::test {
namespace {

// A missing label gives an empty string, while Child has already recorded the failure.
std::string Text(const QWidget& window, const std::string& name) {
    QLabel* label = Child<QLabel>(window, name.c_str());
    return label != nullptr ? label->text().toStdString() : std::string();
}

// What the window shows, compared as a whole.
struct Shown {
    // Both arrays are indexed by player number from 1, so element 0 stays empty.
    std::string NowQ, Thru, RestP;
    std::array<std::string, kPlayerCount + 1> SK, GT;
    bool operator==(const Shown&) const = default;
};

// Used by gtest to print a Shown when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    out << "questions " << s.NowQ << ", throughs " << s.Thru << ", remaining " << s.RestP;
    for (int p = 1; p <= kPlayerCount; ++p) out << ", " << s.SK[p] << "/" << s.GT[p];
    return out;
}

Shown Read(const ResultsWindow& window) {
    Shown s{Text(window, "lblNowQ"), Text(window, "lblThru"), Text(window, "lblRestP"), {}, {}};
    for (int p = 1; p <= kPlayerCount; ++p) {
        s.SK[p] = Text(window, "lblSK(" + std::to_string(p) + ")");
        s.GT[p] = Text(window, "lblGT(" + std::to_string(p) + ")");
    }
    return s;
}

// A panel that the selected player may take now, or -1.
int BestCandidate(const GameState& s) {
    for (int panel = 0; panel < s.PanelCount; ++panel) {
        if (s.Cell(panel) == kEmptyCell && s.CandidateLevel[panel] == s.BestCandidateLevel) {
            return panel;
        }
    }
    return -1;
}

class InfoWithGame : public testing::Test {
  protected:
    void SetUp() override { game.StartUp(); }

    // view is declared before game, so it is constructed first and still exists when game is built
    // from it.
    NullView view;
    Game game{view};
    ResultsWindow window;
};

TEST_F(InfoWithGame, DesignMatchesTheLayout) {
    window.Open({9600, 0}, game.State());
    EXPECT_EQ(window.windowTitle().toStdString(), "成績情報");
    // Outer 2310 by 2520 + 360 per player, less the borders and caption.
    EXPECT_EQ(window.size(), QSize((2310 - 90) / 15, (2520 + 360 * 3 - 375) / 15));
    ExpectDesign(window, {
                             {"lblNowQ", nullptr, Twips(120, 120, 375, 255)},
                             {"lblLet(1)", "問終了", Twips(600, 120, 615, 255)},
                             {"lblLet(0)", "残りパネル", Twips(120, 480, 975, 255)},
                             {"lblRestP", nullptr, Twips(1200, 480, 255, 255)},
                             {"lblLet(4)", "枚", Twips(1560, 480, 255, 255)},
                             {"lblLet(2)", "スルー:", Twips(1080, 840, 735, 255)},
                             {"lblThru", nullptr, Twips(1800, 840, 375, 255)},
                             {"lblLet(3)", "プレイヤー名", Twips(120, 1200, 1215, 255)},
                             {"lblLet(5)", "正", Twips(1440, 1200, 255, 255)},
                             {"lblLet(6)", "誤", Twips(1920, 1200, 255, 255)},
                             {"lblName(1)", "シアン", Twips(120, 1680, 1095, 195)},
                             {"lblSK(1)", "0", Twips(1320, 1680, 375, 255)},
                             {"lblGT(1)", "0", Twips(1800, 1680, 375, 255)},
                             {"lblName(3)", "イエロー", Twips(120, 2400, 1095, 195)},
                             {"lblGT(3)", "0", Twips(1800, 2400, 375, 255)},
                             {"cmdClose", "閉じる(&C)", Twips(600, 2760, 1215, 375)},
                         });
    EXPECT_EQ(Child(window, "lblName(1)")->font().family().toStdString(), "ＭＳ ゴシック");
    EXPECT_EQ(Child(window, "lblLet(0)")->font().family().toStdString(), "ＭＳ Ｐゴシック");
    EXPECT_EQ(Child(window, "cmdClose")->font().pixelSize(), 13);  // 9.75 pt
    EXPECT_TRUE(Child<QLabel>(window, "lblNowQ")->alignment() & Qt::AlignRight);
    EXPECT_TRUE(Child<QLabel>(window, "lblSK(2)")->alignment() & Qt::AlignRight);
    EXPECT_FALSE(window.isModal());
}

TEST_F(InfoWithGame, CountsFollowTheGame) {
    window.Open({9600, 0}, game.State());
    // At the start there are 0 questions, 0 throughs and 25 remaining panels, with every player at
    // 0 and 0.
    EXPECT_EQ(Read(window), (Shown{"0", "0", "25", {"", "0", "0", "0"}, {"", "0", "0", "0"}}));

    // A through, then a wrong answer by the player at index 0, then a panel taken by the player at
    // index 1: that makes 3 questions, 1 through and 24 panels. GT(1) becomes 1 and SK(2) becomes
    // 1.
    game.Through();
    game.SelectPlayer(0);
    game.WrongAnswer();
    game.SelectPlayer(1);
    const int panel = BestCandidate(game.State());
    ASSERT_NE(panel, -1);
    game.TakePanel(panel, 1);
    // The window does not follow the game by itself. InfoRef refreshes it after each change.
    window.InfoRef(game.State());
    EXPECT_EQ(Read(window), (Shown{"3", "1", "24", {"", "0", "1", "0"}, {"", "1", "0", "0"}}));

    // Undoing the take brings back its panel and SK(2), but the wrong answer's count stays, giving
    // 2 questions and 25 panels.
    game.Undo();
    window.InfoRef(game.State());
    EXPECT_EQ(Read(window), (Shown{"2", "1", "25", {"", "0", "0", "0"}, {"", "1", "0", "0"}}));

    game.Undo();
    game.Undo();
    window.InfoRef(game.State());
    EXPECT_EQ(Read(window), (Shown{"0", "0", "25", {"", "0", "0", "0"}, {"", "0", "0", "0"}}));

    // After two further undos reach the start, Redo re-applies only the through: 1 question and 1
    // through.
    game.Redo();
    window.InfoRef(game.State());
    EXPECT_EQ(Read(window), (Shown{"1", "1", "25", {"", "0", "0", "0"}, {"", "0", "0", "0"}}));
}

TEST_F(InfoWithGame, NamesShowAsTheyAre) {
    game.SetPlayerName(0, "A&B <b>C</b>");
    game.SetPlayerName(1, "");
    game.SetPlayerName(2, "山田");
    window.Open({9600, 0}, game.State());
    // Ampersands and tags are shown literally, because the label uses plain text.
    EXPECT_EQ(Text(window, "lblName(1)"), "A&B <b>C</b>");
    EXPECT_EQ(Child<QLabel>(window, "lblName(1)")->textFormat(), Qt::PlainText);
    EXPECT_EQ(Text(window, "lblName(2)"), "");
    EXPECT_EQ(Text(window, "lblName(3)"), "山田");

    game.SetPlayerName(2, "花子");
    window.InfoRef(game.State());
    EXPECT_EQ(Text(window, "lblName(3)"), "花子");
}

TEST_F(InfoWithGame, ClosingReportsWhereItStoodAndReopensThere) {
    QSignalSpy closed(&window, &ResultsWindow::Closed);
    window.Open({3000, 1500}, game.State());
    EXPECT_TRUE(window.InfoOpen());
    EXPECT_TRUE(window.isVisible());
    // The position {3000, 1500} in twips is divided by 15, giving 200 by 100 pixels.
    EXPECT_EQ(window.pos(), QPoint(200, 100));

    // Opening it again only brings it to the front.
    window.Open({0, 0}, game.State());
    EXPECT_EQ(window.pos(), QPoint(200, 100));

    // When the window is closed, its pixel position 210 by 120 is reported as 3150 by 1800 twips.
    window.move(210, 120);  // the operator drags it
    QTest::mouseClick(Child(window, "cmdClose"), Qt::LeftButton);
    EXPECT_FALSE(window.InfoOpen());
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(closed.count(), 1);
    const QPoint place = closed.at(0).at(0).toPoint();
    EXPECT_EQ(place, QPoint(3150, 1800));

    // Reopening at the reported point puts the window back where it was dragged.
    window.Open(place, game.State());
    EXPECT_EQ(window.pos(), QPoint(210, 120));
    window.close();  // the close box, or the main window at exit
    EXPECT_EQ(closed.count(), 2);
    EXPECT_FALSE(window.InfoOpen());
}

TEST_F(InfoWithGame, HidingIsNotClosing) {
    QSignalSpy closed(&window, &ResultsWindow::Closed);
    window.Open({9600, 0}, game.State());
    window.hide();  // the main window is rebuilt for a new size
    EXPECT_TRUE(window.InfoOpen());
    window.show();
    EXPECT_EQ(closed.count(), 0);
}

TEST_F(InfoWithGame, EscDoesNotClose) {
    // The window is made active first, so the Esc key really reaches it.
    ShowActive(window);
    window.Open({9600, 0}, game.State());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.InfoOpen());
}

TEST_F(InfoWithGame, PositionStaysWithinSixteenBits) {
    window.Open({9600, 0}, game.State());
    // The pixel position times 15 is 45000 and -45000; each is held to 32767 and -32768.
    window.move(3000, -3000);
    EXPECT_EQ(window.PositionTwips(), QPoint(32767, -32768));
}

}  // namespace
}  // namespace velmoc::test
