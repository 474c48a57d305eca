// A main window with its audience screen: the settings file in the test's folder, fake screens,
// and a comparison of what both windows show.
#pragma once

#include <QApplication>

#include "../main/MainWindowFixture.h"
#include "ui/audience/AudienceWindow.h"
#include "ui/main/MainAudience.h"

namespace velmoc::test {

// Screens that this machine does not have; one can be unplugged.
class FakeScreens : public ScreenSource {
  public:
    explicit FakeScreens(std::vector<ScreenInfo>* screens, QString mainScreen)
        : screens_(screens), main_(std::move(mainScreen)) {}
    std::vector<ScreenInfo> Screens() const override { return *screens_; }
    QString ScreenOf(const QWidget&) const override { return main_; }

  private:
    std::vector<ScreenInfo>* screens_;
    QString main_;
};

inline ScreenInfo FakeScreen(const char* name, int left, int width, int height) {
    const QRect r(left, 0, width, height);
    return {QString::fromLatin1(name), r, r.adjusted(0, 0, 0, -40)};
}

class AudienceTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        files_.ConfPath = dir_ / "velmoc.conf";
    }
    // Starts the main window with `screens` standing in for the real ones.
    void StartWith(std::vector<ScreenInfo> screens, const char* mainScreen = "eDP-1") {
        screens_ = std::move(screens);
        Start();
        W().audience().SetScreenSource(
            std::make_unique<FakeScreens>(&screens_, QString::fromLatin1(mainScreen)));
    }
    MainAudience& A() { return W().audience(); }
    AudienceWindow& Aw() { return *W().audience().Window(); }

    // Both windows show the same board, box by box and label by label.
    void ExpectSameAsMain() {
        const BoardPicture& p = Aw().Picture();
        ASSERT_EQ(p.PanelCount, S().PanelCount);
        for (int i = 0; i < S().PanelCount; ++i) {
            SCOPED_TRACE("panel " + std::to_string(PanelNumber(i)));
            const PanelPicture& panel = p.Panels[i];
            EXPECT_EQ(BackgroundOf(C().panelFrames[i]), Bgr(panel.Background));
            EXPECT_EQ(TextOf(C().panelNumberLabels[i]), Bgr(panel.Text));
            EXPECT_EQ(TextOf(C().panelColorLabels[i]), Bgr(panel.NameText));
            EXPECT_EQ(C().panelNumberLabels[i]->text(), panel.Number);
            EXPECT_EQ(C().panelColorLabels[i]->text(), panel.Name);
        }
        ASSERT_EQ(p.PlayerCount, S().PlayerCount);
        for (int k = 0; k < S().PlayerCount; ++k) {
            SCOPED_TRACE("player " + std::to_string(PlayerNumber(k)));
            const PlayerPicture& player = p.Players[k];
            EXPECT_EQ(BackgroundOf(C().scoreBoxes[k]), Bgr(player.Box));
            EXPECT_EQ(C().scoreLabels[k]->text(), player.Score);
            EXPECT_EQ(C().restMarkLabels[k]->text(), player.Rest);
            EXPECT_EQ(C().playerNameLabels[k]->text(), player.Name);
            EXPECT_EQ(C().playerColorLabels[k]->text(), player.Letter);
        }
        EXPECT_EQ(C().statusLabel->text(), p.Status);
    }

    std::vector<ScreenInfo> screens_;
};

}  // namespace velmoc::test
