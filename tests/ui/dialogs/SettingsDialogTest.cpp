/*
 * Drives the settings dialog through its widgets. The tests check its layout, which window sizes a
 * screen allows, how the current options are loaded, the tab order, and what OK, Cancel and the
 * close box return. Each dialog is built from a PlayOptions value and a screen size that
 * ScreenPixels scales by 15. Tests that need focus or clicks call ShowActive first. Options are
 * found by indexed object names, optSpeed(1..3) and optSize(0..4), and results are read through
 * Result() or the optional that RunConfig returns.
 */
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <array>

#include "DialogTestSupport.h"
#include "support/CaseNames.h"
#include "ui/dialogs/SettingsDialog.h"

namespace velmoc::test {
namespace {

using test::PrintTo;

// Multiplies by 15, the same factor the expected dialog size is divided by, so every screen here
// reaches the dialog in those units.
QSize ScreenPixels(int width, int height) {
    return QSize(width, height) * 15;
}

// Builds names such as "optSize(3)" to find one option of a group.
QRadioButton* Size(const SettingsDialog& dialog, int n) {
    const std::string name = "optSize(" + std::to_string(n) + ")";
    return Child<QRadioButton>(dialog, name.c_str());
}

QRadioButton* Speed(const SettingsDialog& dialog, int n) {
    const std::string name = "optSpeed(" + std::to_string(n) + ")";
    return Child<QRadioButton>(dialog, name.c_str());
}

TEST(SettingsDialog, DesignMatchesTheLayout) {
    SettingsDialog dialog({}, ScreenPixels(1920, 1080));
    EXPECT_EQ(dialog.windowTitle().toStdString(), "設定");
    // 5910 / 15 = 394 by 3585 / 15 = 239 pixels.
    EXPECT_EQ(dialog.size(), QSize(5910 / 15, 3585 / 15));
    ExpectDesign(dialog, {
                             {"chkSilent", "効果音(&S)", Twips(240, 120, 1215, 255)},
                             {"chkDialog", "ダイアログ(&D)", Twips(2160, 120, 1455, 255)},
                             {"fraSpeed", "スピード", Twips(120, 1200, 5655, 615)},
                             {"optSpeed(1)", "標準(&N)", Twips(240, 240, 975, 255)},
                             {"optSpeed(2)", "高速(&H)", Twips(2040, 240, 975, 255)},
                             {"optSpeed(3)", "超高速(&U)", Twips(3840, 240, 1095, 255)},
                             {"fraSize", "画面サイズ", Twips(120, 1920, 5655, 975)},
                             {"optSize(0)", "標準(横640)(&V)", Twips(240, 240, 1695, 255)},
                             {"optSize(1)", "ミニサイズ(横320)(&L)", Twips(2040, 240, 2055, 255)},
                             {"optSize(2)", "横800(&1)", Twips(240, 600, 1695, 255)},
                             {"optSize(3)", "横1024(&2)", Twips(2040, 600, 1695, 255)},
                             {"optSize(4)", "横1280(&3)", Twips(3840, 600, 1695, 255)},
                             {"chkDefMemory", "設定記憶(&M)", Twips(120, 3240, 1335, 255)},
                             {"cmdOK", "OK(&O)", Twips(3240, 3120, 1215, 375)},
                             {"cmdCancel", "キャンセル(&C)", Twips(4560, 3120, 1215, 375)},
                         });
    EXPECT_EQ(Child(dialog, "chkSilent")->font().family().toStdString(), "ＭＳ Ｐゴシック");
    EXPECT_EQ(Child(dialog, "chkSilent")->font().pixelSize(), 13);  // 9.75 pt
    // The options are children of their frames, so their Twips rectangles above are relative to
    // the frame, not the dialog.
    EXPECT_EQ(Speed(dialog, 1)->parentWidget()->objectName().toStdString(), "fraSpeed");
    EXPECT_EQ(Size(dialog, 4)->parentWidget()->objectName().toStdString(), "fraSize");
}

// Checks that every direct child of the dialog and of both frames lies inside its parent and that
// no two children overlap; a < b on the pointers tests each pair once and never a control against
// itself.
TEST(SettingsDialog, CaptionsFitWithoutOverlapping) {
    SettingsDialog dialog({}, ScreenPixels(1920, 1080));
    const QWidget* parents[] = {&dialog, Child(dialog, "fraSpeed"), Child(dialog, "fraSize")};
    for (const QWidget* parent : parents) {
        const auto controls = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const QWidget* a : controls) {
            EXPECT_TRUE(parent->rect().contains(a->geometry())) << a->objectName().toStdString();
            for (const QWidget* b : controls) {
                if (a < b && a->geometry().intersects(b->geometry())) {
                    ADD_FAILURE() << a->objectName().toStdString() << " overlaps "
                                  << b->objectName().toStdString();
                }
            }
        }
    }
}

// The sizes a screen offers, and where a selection that does not fit falls to.
struct ScreenCase {
    const char* Name;
    QSize Screen;  // pixels
    // The window size factor the dialog opens with.
    float Current;
    // Index of the size option expected to be checked.
    int Selected;
    // Expected enabled state of optSize(0) to optSize(4).
    std::array<bool, 5> Enabled;
};

class ConfigScreen : public testing::TestWithParam<ScreenCase> {};

TEST_P(ConfigScreen, OffersTheSizesThatFit) {
    const ScreenCase& c = GetParam();
    SettingsDialog dialog({.WindowSize = c.Current},
                          ScreenPixels(c.Screen.width(), c.Screen.height()));
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Size(dialog, n)->isEnabled(), c.Enabled[n]);
        EXPECT_EQ(Size(dialog, n)->isChecked(), n == c.Selected);
    }
}

// A size option is enabled when its factor (1.25, 1.6 or 2.0 for options 2 to 4) does not exceed
// the screen's LargestFactor, and options 0 and 1 are enabled in every case. A factor too big
// falls to the largest enabled option: 2.0 on 800x600, largest 1.25, selects option 2. A factor
// matching no option exactly, even 1.6000001, selects option 0.
INSTANTIATE_TEST_SUITE_P(
    SettingsDialog, ConfigScreen,
    testing::Values(
        ScreenCase{"Full1080", {1920, 1080}, 2.0f, 4, {true, true, true, true, true}},
        ScreenCase{"Exactly1280x960", {1280, 960}, 2.0f, 4, {true, true, true, true, true}},
        ScreenCase{"Xga1024Fits1024", {1024, 768}, 1.6f, 3, {true, true, true, true, false}},
        ScreenCase{"Xga1280FallsTo1024", {1024, 768}, 2.0f, 3, {true, true, true, true, false}},
        ScreenCase{"Svga1280FallsTo800", {800, 600}, 2.0f, 2, {true, true, true, false, false}},
        ScreenCase{"WideButLow", {1280, 720}, 1.6f, 2, {true, true, true, false, false}},
        ScreenCase{
            "Vga800FallsToStandard", {640, 480}, 1.25f, 0, {true, true, false, false, false}},
        ScreenCase{
            "Vga1280FallsThroughAll", {640, 480}, 2.0f, 0, {true, true, false, false, false}},
        ScreenCase{"TinyKeepsMini", {320, 240}, 0.5f, 1, {true, true, false, false, false}},
        ScreenCase{
            "UnknownFactorIsStandard", {1920, 1080}, 1.1f, 0, {true, true, true, true, true}},
        ScreenCase{
            "NearMissIsStandard", {1920, 1080}, 1.6000001f, 0, {true, true, true, true, true}}),
    test::CaseName());

// The expected values equal the smaller of width / 640 and height / 480: 1280x720 gives min(2.0,
// 1.5) = 1.5.
TEST(SettingsDialog, LargestFactorIsTheSmallerRatio) {
    EXPECT_EQ(SettingsDialog::LargestFactor(ScreenPixels(1024, 768)), 1.6f);
    EXPECT_EQ(SettingsDialog::LargestFactor(ScreenPixels(800, 600)), 1.25f);
    EXPECT_EQ(SettingsDialog::LargestFactor(ScreenPixels(1280, 720)), 1.5f);
}

struct LoadCase {
    const char* Name;
    PlayOptions Current;
    int Speed;  // the option selected
};

class ConfigLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(ConfigLoad, ShowsTheCurrentSettings) {
    const LoadCase& c = GetParam();
    SettingsDialog dialog(c.Current, ScreenPixels(1920, 1080));
    EXPECT_EQ(Child<QCheckBox>(dialog, "chkSilent")->isChecked(), c.Current.SoundON);
    EXPECT_EQ(Child<QCheckBox>(dialog, "chkDialog")->isChecked(), c.Current.Dialog);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(Speed(dialog, n)->isChecked(), n == c.Speed) << n;
    // The keep-settings box opens unchecked whatever the options are.
    EXPECT_FALSE(Child<QCheckBox>(dialog, "chkDefMemory")->isChecked());
}

// Positional initialisers fill SoundON, Dialog, Speed and WindowSize in that order; a speed
// outside 1 to 3, such as 7, selects the first option.
INSTANTIATE_TEST_SUITE_P(
    SettingsDialog, ConfigLoad,
    testing::Values(LoadCase{"Defaults", {}, 1},
                    LoadCase{"AllOffUltraFast", {false, false, 3, 1.0f}, 3},
                    LoadCase{"SoundOnlyFast", {true, false, 2, 1.0f}, 2},
                    LoadCase{"SpeedOutOfRangeIsStandard", {false, true, 7, 1.0f}, 1}),
    test::CaseName());

TEST(SettingsDialog, OpensWithCancelFocusedAndTabsInDesignOrder) {
    SettingsDialog dialog({.Speed = 2, .WindowSize = 1.25f}, ScreenPixels(1920, 1080));
    ShowActive(dialog);
    EXPECT_TRUE(Speed(dialog, 2)->isChecked());
    EXPECT_TRUE(Size(dialog, 2)->isChecked());
    std::vector<std::string> order;
    // Fourteen presses walk the seven stops twice, which shows the order wraps from optSize back
    // to cmdCancel.
    for (int i = 0; i < 14; ++i) {
        order.push_back(FocusName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Like the platform the dialog was designed on, Tab stops only at the selected option
    // of a group.
    const std::vector<std::string> expected{
        "cmdCancel",   "chkSilent",    "chkDialog", "optSpeed(2)", "chkDefMemory",
        "cmdOK",       "optSize(2)",   "cmdCancel", "chkSilent",   "chkDialog",
        "optSpeed(2)", "chkDefMemory", "cmdOK",     "optSize(2)"};
    EXPECT_EQ(order, expected);

    // A new selection becomes the group's tab stop.
    QTest::mouseClick(Size(dialog, 4), Qt::LeftButton);
    // Starting from OK, one Tab must land on the newly chosen size option, not the one selected
    // when the dialog opened.
    Child(dialog, "cmdOK")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(FocusName().toStdString(), "optSize(4)");
}

// The clicks turn sound off and pick speed 3 and size option 1, whose factor is 0.5;
// KeepForNextStart stays false while chkDefMemory is unchecked.
TEST(SettingsDialog, OkTakesTheEditedValues) {
    SettingsDialog dialog({true, true, 1, 1.0f}, ScreenPixels(1920, 1080));
    ShowActive(dialog);
    QTest::mouseClick(Child(dialog, "chkSilent"), Qt::LeftButton);
    QTest::mouseClick(Speed(dialog, 3), Qt::LeftButton);
    QTest::mouseClick(Size(dialog, 1), Qt::LeftButton);
    QTest::mouseClick(Child(dialog, "cmdOK"), Qt::LeftButton);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const ConfigResult& r = dialog.Result();
    EXPECT_FALSE(r.Values.SoundON);
    EXPECT_TRUE(r.Values.Dialog);
    EXPECT_EQ(r.Values.Speed, 3);
    EXPECT_EQ(r.Values.WindowSize, 0.5f);
    EXPECT_FALSE(r.KeepForNextStart);
}

TEST(SettingsDialog, OkWithMemoryAsksToKeepTheValues) {
    SettingsDialog dialog({false, true, 2, 1.6f}, ScreenPixels(1920, 1080));
    ShowActive(dialog);
    QTest::mouseClick(Child(dialog, "chkDefMemory"), Qt::LeftButton);
    QTest::mouseClick(Child(dialog, "cmdOK"), Qt::LeftButton);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.Result().KeepForNextStart);
    EXPECT_FALSE(dialog.Result().Values.SoundON);
    EXPECT_EQ(dialog.Result().Values.Speed, 2);
    EXPECT_EQ(dialog.Result().Values.WindowSize, 1.6f);
}

// On this screen the dialog opens with 1.25 selected, and OK returns that fitted factor rather
// than the 2.0 it was given.
TEST(SettingsDialog, OkOnASmallScreenTakesTheFittedSize) {
    SettingsDialog dialog({.WindowSize = 2.0f}, ScreenPixels(800, 600));
    ShowActive(dialog);
    QTest::mouseClick(Child(dialog, "cmdOK"), Qt::LeftButton);
    EXPECT_EQ(dialog.Result().Values.WindowSize, 1.25f);
}

// Return and Escape on a check box leave the dialog open; only Return on the focused Cancel button
// closes it, as a rejection.
TEST(SettingsDialog, EnterAndEscHaveNoMeaningOutsideTheButtons) {
    SettingsDialog dialog({}, ScreenPixels(1920, 1080));
    ShowActive(dialog);
    QWidget* silent = Child(dialog, "chkSilent");
    silent->setFocus();
    QTest::keyClick(silent, Qt::Key_Return);
    QTest::keyClick(silent, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    // Enter presses the button that has the focus.
    Child(dialog, "cmdCancel")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// Each timer fires inside RunConfig's modal loop: picking optSize(3) and then OK gives 1.6, while
// the same pick followed by the close box gives an empty optional.
TEST(SettingsDialog, RunGivesTheResultOnOkAndNothingOnCancel) {
    QTimer::singleShot(0, [] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        modal->findChild<QRadioButton*>(QStringLiteral("optSize(3)"))->click();
        modal->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    const auto ok = RunConfig(nullptr, {}, ScreenPixels(1920, 1080));
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->Values.WindowSize, 1.6f);

    QTimer::singleShot(0, [] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        modal->findChild<QRadioButton*>(QStringLiteral("optSize(3)"))->click();
        modal->close();  // the close box
    });
    EXPECT_FALSE(RunConfig(nullptr, {}, ScreenPixels(1920, 1080)).has_value());
}

}  // namespace
}  // namespace velmoc::test
