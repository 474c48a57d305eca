/*
 * These tests check the about dialog: the version text and how it formats the minor number, the
 * controls' positions against a twip-based design, a single beep from the prompter on first
 * showing, and closing by Enter, keypad Enter or Esc. RunAbout is driven through a zero-delay
 * timer that acts on the modal dialog once it is running.
 */
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "DialogTestSupport.h"
#include "ui/dialogs/AboutDialog.h"

namespace velmoc::test {
namespace {

TEST(AboutDialog, VersionShowsTheMinorNumberInTwoDigits) {
    struct Case {
        int Major, Minor;
        const char* Text;
    };
    for (const Case& c : {Case{1, 1, "Version 1.01"}, Case{1, 12, "Version 1.12"},
                          Case{2, 0, "Version 2.00"}, Case{1, 103, "Version 1.03"}}) {
        EXPECT_EQ(AboutDialog::VersionText(c.Major, c.Minor).toStdString(), c.Text);
    }
}

TEST(AboutDialog, DesignMatchesTheLayout) {
    ScriptedPrompter prompter;
    AboutDialog dialog(prompter);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "バージョン情報");
    // Twips are turned into pixels at 15 per pixel, so 4710 by 2865 gives 314 by 191.
    EXPECT_EQ(dialog.size(), QSize(4710 / 15, 2865 / 15));
    ExpectDesign(dialog, {
                             {"Shape1", nullptr, Twips(120, 120, 4455, 2175)},
                             {"Image1", nullptr, Twips(240, 240, 480, 480)},
                             {"lblTitle", "Velmo色", Twips(960, 240, 3525, 480)},
                             {"lblTitleE", "VelmoColors", Twips(960, 720, 1845, 240)},
                             {"lblVersion", "Version 1.01", Twips(2880, 720, 1605, 345)},
                             {"cmdOK", "OK(&O)", Twips(3240, 2400, 1335, 375)},
                         });
    const QFont version = Child(dialog, "lblVersion")->font();
    EXPECT_TRUE(version.bold());
    EXPECT_TRUE(version.italic());
    EXPECT_EQ(version.pixelSize(), 16);                            // 12 pt
    EXPECT_EQ(Child(dialog, "lblTitle")->font().pixelSize(), 24);  // 18 pt
    EXPECT_TRUE(Child<QPushButton>(dialog, "cmdOK")->isDefault());
}

TEST(AboutDialog, BeepsOnceWhenItOpens) {
    ScriptedPrompter prompter;
    AboutDialog dialog(prompter);
    EXPECT_EQ(prompter.beeps, 0);
    ShowActive(dialog);
    EXPECT_EQ(prompter.beeps, 1);
    // Hiding and showing the same dialog again must not beep a second time.
    dialog.hide();
    dialog.show();
    EXPECT_EQ(prompter.beeps, 1);
}

TEST(AboutDialog, EnterAndEscBothClose) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        ScriptedPrompter prompter;
        // The zero-delay timer fires inside RunAbout's modal loop, where it presses the key on the
        // active modal dialog. If the dialog stays open, the timer closes it so RunAbout returns.
        QTimer::singleShot(0, [key] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            // Keypad Enter is sent with KeypadModifier, so it arrives as the keypad key and not as
            // Return.
            QTest::keyClick(modal, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            if (modal->isVisible()) {
                ADD_FAILURE() << "still open";
                modal->close();
            }
        });
        RunAbout(nullptr, prompter);
        EXPECT_EQ(prompter.beeps, 1);
    }
}

}  // namespace
}  // namespace velmoc::test
