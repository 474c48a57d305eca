// The audience window next to the main window: both show the same board through a whole random
// game, pauses of captures included; keys typed into it act on the game; the curtain; the menu
// items; opening where the settings file says.
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <fstream>
#include <random>

#include "AudienceFixture.h"
#include "support/ImageCompare.h"
#include "support/RandomGame.h"
#include "ui/audience/AudienceSettings.h"

namespace velmoc::test {
namespace {

const std::vector<ScreenInfo> kOneScreen = {FakeScreen("eDP-1", 0, 1920, 1080)};

TEST_F(AudienceTest, BothWindowsShowTheSameThroughARandomGame) {
    StartWith(kOneScreen);
    Trigger("mnuAudience");
    ASSERT_TRUE(A().IsOpen());
    int pauses = 0;
    // Every pause of a capture: what the main window painted, the audience window holds too.
    W().SetWaiter([&](int) {
        ++pauses;
        ExpectSameAsMain();
    });
    std::mt19937 rng(20240613);
    for (const std::string& rules : SampleRuleStrings()) {
        SCOPED_TRACE(rules);
        W().game().AcceptRuleString(rules);
        ExpectSameAsMain();
        for (int step = 0; step < 150 && !S().GameOver(); ++step) {
            PlayRandomly(W().game(), rng, 1);
            // The answering player's box and the candidates blink in phase on both.
            if (S().AnswerPlayer != kNoPlayer) {
                if (step % 3 == 0) W().game().ToggleCandidates(S().AnswerPlayer);
                TimerTicks::Flash(W());
            }
            if (S().AttackAnimating) TimerTicks::Attack(W());
            ExpectSameAsMain();
            if (HasFatalFailure() || HasFailure()) return;
        }
    }
    EXPECT_GT(pauses, 0);
}

// The window repaints only what changed; what it shows after each step of a game (read back
// from its backing store) is still the whole picture of the board.
TEST_F(AudienceTest, TheWindowShowsEveryChangeItRepaints) {
    StartWith(kOneScreen);
    Trigger("mnuAudience");
    AudienceWindow& a = Aw();
    a.resize(960, 540);
    QCoreApplication::processEvents();
    const auto onScreen = [&a] {
        QCoreApplication::processEvents();
        return a.screen()->grabWindow(a.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto whole = [&a] {
        QImage image(a.size(), QImage::Format_RGB32);
        QPainter p(&image);
        BoardPainter().Paint(p, a.size(), a.Picture(), a.Frame());
        return image;
    };
    ASSERT_FALSE(onScreen().isNull());
    std::mt19937 rng(7);
    for (int step = 0; step < 40 && !S().GameOver(); ++step) {
        PlayRandomly(W().game(), rng, 1);
        if (S().AnswerPlayer != kNoPlayer) TimerTicks::Flash(W());
        if (S().AttackAnimating) TimerTicks::Attack(W());
        ASSERT_EQ(PictureDifference(onScreen(), whole()), "") << "step " << step;
    }
}

TEST_F(AudienceTest, NamesAndRebuiltBoardsReachTheAudience) {
    StartWith(kOneScreen);
    Trigger("mnuAudience");
    W().game().SetPlayerName(1, "赤組");
    W().controls().playerNameLabels[1]->setText(QStringLiteral(u"赤組"));
    ExpectSameAsMain();
    Keys("1");
    TypePanel(W().game().State().StartPanel > 0 ? W().game().State().StartPanel : 13);
    ExpectSameAsMain();
}

TEST_F(AudienceTest, OpeningMidGameShowsTheBoardAsItIs) {
    StartWith(kOneScreen);
    Keys("1");
    TypePanel(BestCandidate());
    Keys("2");
    TimerTicks::Flash(W());
    Trigger("mnuAudience");
    ExpectSameAsMain();
}

TEST_F(AudienceTest, KeysTypedIntoTheAudienceWindowActOnTheGame) {
    StartWith(kOneScreen);
    Trigger("mnuAudience");
    QWindow* audience = Aw().windowHandle();
    ASSERT_NE(audience, nullptr);
    QTest::keyClick(audience, Qt::Key_1);
    EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 1);
    const int panel = BestCandidate();
    QTest::keyClick(audience, static_cast<char>('0' + panel / 10));
    QTest::keyClick(audience, static_cast<char>('0' + panel % 10));
    QTest::keyClick(audience, Qt::Key_Return);
    EXPECT_EQ(S().Cell(PanelIndex(panel)), 1);
    EXPECT_EQ(S().SnapshotIndex, 2);
    QTest::keyClick(audience, Qt::Key_U);
    EXPECT_EQ(S().SnapshotIndex, 1) << "undo from the audience window";
    ExpectSameAsMain();
}

TEST_F(AudienceTest, MenuItemsOpenCloseAndLowerTheCurtain) {
    StartWith(kOneScreen);
    QAction* open = Item("mnuAudience");
    QAction* curtain = Item("mnuCurtain");
    EXPECT_FALSE(open->isChecked());
    Trigger("mnuAudience");
    EXPECT_TRUE(open->isChecked());
    EXPECT_TRUE(Aw().isVisible());
    EXPECT_EQ(Aw().windowTitle().toStdString(), "観客画面 - Velmo色");
    EXPECT_EQ(Aw().findChildren<QWidget*>().size(), 0) << "no menus, buttons or frames";
    EXPECT_FALSE(Aw().isFullScreen()) << "one screen: a window";
    EXPECT_EQ(Aw().size(), QSize(1280, 720));

    // The curtain: the background only, the board kept up to date behind it.
    Trigger("mnuCurtain");
    EXPECT_TRUE(curtain->isChecked());
    EXPECT_TRUE(Aw().CurtainDown());
    QImage shot = Aw().grab().toImage();
    const PictureLayout layout = BoardPainter::Layout(Aw().size(), true);
    const QPoint panel1 = BoardPainter::PanelRect(layout, Aw().Picture(), 0).center().toPoint();
    EXPECT_EQ(shot.pixelColor(panel1), A().Settings().Background);
    Keys("-");
    ExpectSameAsMain();
    Trigger("mnuCurtain");
    EXPECT_FALSE(curtain->isChecked());
    shot = Aw().grab().toImage();
    const QRectF r = BoardPainter::PanelRect(layout, Aw().Picture(), 0);
    EXPECT_EQ(shot.pixelColor(QPoint(static_cast<int>(r.left() + r.width() * 0.1),
                                     static_cast<int>(r.center().y()))),
              Aw().Picture().Panels[0].Background);

    // Closing the window itself unchecks the item; Ctrl+D opens it again.
    Aw().close();
    EXPECT_FALSE(open->isChecked());
    EXPECT_FALSE(A().IsOpen());
    Trigger("mnuAudience");
    EXPECT_TRUE(A().IsOpen());
    Trigger("mnuAudience");
    EXPECT_FALSE(A().IsOpen());
}

TEST_F(AudienceTest, TheStateIsKeptInItsOwnFileAndTheIniKeepsTenLines) {
    StartWith(kOneScreen);
    A().SetSettingsRunner([](QWidget*, const AudienceSettings& current, Prompter&) {
        AudienceSettings s = current;
        s.Background = QColor(0x10, 0x20, 0x30);
        s.ShowStatus = false;
        return std::optional<AudienceSettings>(s);
    });
    Trigger("mnuAudienceConfig");
    Trigger("mnuAudience");
    EXPECT_EQ(Aw().Frame().Background, QColor(0x10, 0x20, 0x30));
    EXPECT_FALSE(Aw().Frame().ShowStatus);
    AudienceSettings saved = LoadAudienceSettings(QString::fromStdString(files_.ConfPath));
    EXPECT_TRUE(saved.Open);
    EXPECT_EQ(saved.Screen, QStringLiteral("eDP-1"));
    EXPECT_EQ(saved.Background, QColor(0x10, 0x20, 0x30));

    prompter_.answers = {true};
    W().close();
    std::ifstream ini(files_.IniPath);
    int lines = 0;
    for (std::string line; std::getline(ini, line);) ++lines;
    EXPECT_EQ(lines, 10);
    saved = LoadAudienceSettings(QString::fromStdString(files_.ConfPath));
    EXPECT_TRUE(saved.Open) << "still open when the program ended";

    // The next start opens it again, as it was.
    window_.reset();
    StartWith(kOneScreen);
    EXPECT_TRUE(A().IsOpen());
    EXPECT_TRUE(Item("mnuAudience")->isChecked());
    EXPECT_FALSE(Aw().Frame().ShowStatus);
}

}  // namespace
}  // namespace velmoc::test
