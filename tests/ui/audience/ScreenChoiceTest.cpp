// Where the audience window opens with one, two and three screens, and where it goes when its
// screen is unplugged: the rule on its own, then the window placed through fake screens.
#include "AudienceFixture.h"
#include "support/CaseNames.h"

namespace velmoc::test {
namespace {

// screenCount takes the first n fake screens. mainScreen is where the main window sits, and saved
// and savedFullScreen stand for the stored settings. expectedScreen is an index into the list, or
// -1 when no screen is chosen.
struct ChoiceCase {
    const char* name;
    int screenCount;
    const char* mainScreen;
    const char* saved;
    bool savedFullScreen;
    int expectedScreen;
    bool expectedFullScreen;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

// The three screens sit side by side: eDP-1 at left 0, HDMI-1 at 1920, and DP-2 at 1920+3840=5760.
// Resizing keeps the first n, and n=0 gives an empty list.
std::vector<ScreenInfo> Screens(int n) {
    std::vector<ScreenInfo> all = {FakeScreen("eDP-1", 0, 1920, 1080),
                                   FakeScreen("HDMI-1", 1920, 3840, 2160),
                                   FakeScreen("DP-2", 5760, 1280, 1024)};
    all.resize(static_cast<size_t>(n));
    return all;
}

class ScreenChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ScreenChoice, OpensOnTheRightScreen) {
    const ChoiceCase& c = GetParam();
    const std::vector<ScreenInfo> screens = Screens(c.screenCount);
    const AudiencePlacement p =
        ChooseAudienceScreen(screens, QString::fromLatin1(c.mainScreen),
                             QString::fromLatin1(c.saved), c.savedFullScreen);
    EXPECT_EQ(p.Screen, c.expectedScreen);
    EXPECT_EQ(p.FullScreen, c.expectedFullScreen);
    // Available is the screen less 40 pixels at the bottom. For eDP-1 that is 1920x1040, so the
    // window must be 1280x720 and lie within it.
    if (p.Screen >= 0) {
        const ScreenInfo& s = screens[static_cast<size_t>(p.Screen)];
        EXPECT_TRUE(s.Available.contains(p.Geometry)) << "never off-screen";
        EXPECT_EQ(p.Geometry.size(), QSize(1280, std::min(720, s.Available.height())));
    }
}

// With one screen the window stays windowed unless it was saved full screen there. With more
// screens it goes full screen on the first one that isn't main. A saved screen is kept, with its
// saved flag, only if it exists and isn't the main one. In SavedScreenGone, DP-2 is absent, so
// HDMI-1 (index 1) is taken.
INSTANTIATE_TEST_SUITE_P(
    Audience, ScreenChoice,
    testing::Values(
        ChoiceCase{"OneScreenWindow", 1, "eDP-1", "", false, 0, false},
        ChoiceCase{"OneScreenSavedFullScreen", 1, "eDP-1", "eDP-1", true, 0, true},
        ChoiceCase{"TwoScreensTheOther", 2, "eDP-1", "", false, 1, true},
        ChoiceCase{"TwoScreensMainOnSecond", 2, "HDMI-1", "", false, 0, true},
        ChoiceCase{"TwoScreensSavedIsMainsTakesOther", 2, "eDP-1", "eDP-1", false, 1, true},
        ChoiceCase{"ThreeScreensFirstOther", 3, "eDP-1", "", false, 1, true},
        ChoiceCase{"ThreeScreensSavedThird", 3, "eDP-1", "DP-2", true, 2, true},
        ChoiceCase{"ThreeScreensSavedThirdWindowed", 3, "eDP-1", "DP-2", false, 2, false},
        ChoiceCase{"SavedScreenGone", 2, "eDP-1", "DP-2", false, 1, true},
        ChoiceCase{"NoScreens", 0, "", "", false, -1, false}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

TEST(ScreenChoice, UnpluggedGoesBackToTheMainScreenAsAWindow) {
    // Removing HDMI-1 leaves eDP-1 and DP-2. DP-2 is still present at index 1, so it is taken as a
    // window.
    std::vector<ScreenInfo> remaining = Screens(3);
    remaining.erase(remaining.begin() + 1);
    AudiencePlacement p = PlaceAfterUnplug(remaining, QStringLiteral("DP-2"));
    EXPECT_EQ(p.Screen, 1);
    EXPECT_FALSE(p.FullScreen);
    EXPECT_TRUE(remaining[1].Available.contains(p.Geometry));
    // A small screen gets a window that fits inside it.
    p = PlaceAfterUnplug({FakeScreen("LVDS", 0, 1024, 600)}, QStringLiteral("gone"));
    EXPECT_EQ(p.Screen, 0);
    EXPECT_TRUE(QRect(0, 0, 1024, 560).contains(p.Geometry));
    EXPECT_EQ(PlaceAfterUnplug({}, QString()).Screen, -1);
}

TEST_F(AudienceTest, TwoScreensFullScreenOnTheOtherUntilUnplugged) {
    StartWith(Screens(2), "eDP-1");
    Trigger("mnuAudience");
    EXPECT_EQ(A().PlacedScreen(), QStringLiteral("HDMI-1"));
    EXPECT_TRUE(Aw().isFullScreen());
    EXPECT_TRUE(A().Settings().FullScreen);

    // Another screen going away changes nothing.
    A().ScreenRemoved(QStringLiteral("DP-2"));
    EXPECT_TRUE(Aw().isFullScreen());

    // FakeScreens reads screens_ through a pointer, so HDMI-1 must leave the list before
    // ScreenRemoved looks for somewhere to place the window.
    screens_.erase(screens_.begin() + 1);
    A().ScreenRemoved(QStringLiteral("HDMI-1"));
    EXPECT_TRUE(A().IsOpen());
    EXPECT_FALSE(Aw().isFullScreen());
    EXPECT_EQ(A().PlacedScreen(), QStringLiteral("eDP-1"));
    EXPECT_FALSE(A().Settings().FullScreen);
}

TEST_F(AudienceTest, FullScreenTogglesWithF11AndDoubleClick) {
    StartWith(Screens(1));
    Trigger("mnuAudience");
    ASSERT_FALSE(Aw().isFullScreen());
    QTest::keyClick(Aw().windowHandle(), Qt::Key_F11);
    EXPECT_TRUE(Aw().isFullScreen());
    EXPECT_TRUE(A().Settings().FullScreen);
    QTest::mouseDClick(&Aw(), Qt::LeftButton);
    EXPECT_FALSE(Aw().isFullScreen());
    EXPECT_FALSE(A().Settings().FullScreen);
    // The game's snapshot index is still 1, so F11 and the double-click were not taken as game
    // keys.
    EXPECT_EQ(S().SnapshotIndex, 1) << "no key reached the game";
}

}  // namespace
}  // namespace velmoc::test
