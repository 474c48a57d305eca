/*
 * Exercises the rule-change dialog through its widgets and through its static CorrectedLimit. The
 * tests cover its layout, the values it opens with and how the question limit is corrected when
 * the box loses the focus or OK is pressed. They also cover keystroke filtering with beeps, Enter
 * walking the focus on to OK, and the modal runner returning rules only on OK. Each test builds
 * the dialog from a limit 50, penalty 2 pair, a snapshot index and a ScriptedPrompter that counts
 * beeps. Tests that type call ShowActive first so that key events reach the focused box. Values
 * are read through Result(), or through RunConfigR's optional, with a zero-delay timer driving the
 * modal loop.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "DialogTestSupport.h"
#include "support/CaseNames.h"
#include "ui/dialogs/RuleChangeDialog.h"

namespace velmoc::test {
namespace {

using test::PrintTo;

// Finds the limit box by the object name the dialog gives it, as PenaltyList does for the list.
QLineEdit* LimitBox(const QWidget& dialog) {
    return Child<QLineEdit>(dialog, "txtLimQ");
}
QComboBox* PenaltyList(const QWidget& dialog) {
    return Child<QComboBox>(dialog, "cboPty");
}

TEST(RuleChangeDialog, DesignMatchesTheLayout) {
    ScriptedPrompter prompter;
    RuleChangeDialog dialog({50, 2}, 1, prompter);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "ルール変更");
    // The expected size is written as design twips divided by 15: 2760 / 15 = 184 by 1425 / 15 =
    // 95 pixels.
    EXPECT_EQ(dialog.size(), QSize(2760 / 15, 1425 / 15));
    ExpectDesign(dialog, {
                             {"lblCfg(2)", "総問題数制限(&L)", Twips(120, 120, 1455, 255)},
                             {"txtLimQ", nullptr, Twips(2160, 120, 495, 270)},
                             {"lblCfg(3)", "誤答時のペナルティ(&P)", Twips(120, 480, 1935, 255)},
                             {"cboPty", nullptr, Twips(2160, 480, 495, 300)},
                             {"cmdOK", "OK(&O)", Twips(120, 960, 1215, 375)},
                             {"cmdCancel", "キャンセル(&C)", Twips(1440, 960, 1215, 375)},
                         });
    EXPECT_EQ(Child(dialog, "lblCfg(2)")->font().pixelSize(), 13);
    EXPECT_TRUE(LimitBox(dialog)->alignment() & Qt::AlignRight);
    // The penalty list holds exactly the ten choices 0 to 9, each shown as its own number, and is
    // not editable, so nothing else can be entered.
    ASSERT_EQ(PenaltyList(dialog)->count(), 10);
    for (int n = 0; n <= 9; ++n) EXPECT_EQ(PenaltyList(dialog)->itemText(n), QString::number(n));
    EXPECT_FALSE(PenaltyList(dialog)->isEditable());
}

TEST(RuleChangeDialog, OpensWithTheRulesAndTheLimitSelected) {
    ScriptedPrompter prompter;
    RuleChangeDialog dialog({50, 2}, 1, prompter);
    ShowActive(dialog);
    // The limit box takes the focus with its whole text selected, so the first keystroke replaces
    // the old limit.
    EXPECT_EQ(FocusName().toStdString(), "txtLimQ");
    EXPECT_EQ(LimitBox(dialog)->text().toStdString(), "50");
    EXPECT_EQ(LimitBox(dialog)->selectedText().toStdString(), "50");
    EXPECT_EQ(PenaltyList(dialog)->currentText().toStdString(), "2");
}

// What the box shows after typing `typed` over the selection and leaving it.
struct LimitCase {
    const char* Name;
    const char* Typed;
    // The third constructor argument; the cases below show the limit is never corrected to less
    // than this value plus 10.
    int SnapshotIndex;
    const char* Shown;
};

class LimitCorrection : public testing::TestWithParam<LimitCase> {};

TEST_P(LimitCorrection, AppliesWhenTheBoxIsLeft) {
    const LimitCase& c = GetParam();
    ScriptedPrompter prompter;
    RuleChangeDialog dialog({50, 2}, c.SnapshotIndex, prompter);
    ShowActive(dialog);
    QLineEdit* box = LimitBox(dialog);
    QTest::keyClick(box, Qt::Key_Delete);  // the whole text is selected
    QTest::keyClicks(box, QString::fromLatin1(c.Typed));
    // Tab leaves the box, which is when the correction runs; the focus moving on and no beep show
    // that the correction is silent.
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(FocusName().toStdString(), "cboPty");
    EXPECT_EQ(box->text().toStdString(), c.Shown);
    EXPECT_EQ(prompter.beeps, 0);
}

// The cases pin the rule down: 0, empty, all zeros or anything from 500 up means no limit and
// shows 499, and the result is then raised to at least the snapshot index plus 10. For example,
// index 31 with 20 typed gives max(20, 41) = 41, and index 496 with 499 typed gives 506, past 499.
INSTANTIATE_TEST_SUITE_P(
    RuleChangeDialog, LimitCorrection,
    testing::Values(LimitCase{"ZeroIsNoLimit", "0", 1, "499"},
                    LimitCase{"EmptyIsNoLimit", "", 1, "499"},
                    LimitCase{"ZerosAreNoLimit", "000", 1, "499"},
                    LimitCase{"AboveTheHistory", "600", 1, "499"},
                    LimitCase{"Exactly500", "500", 1, "499"},
                    LimitCase{"ManyDigits", "123456789012345678901234567890", 1, "499"},
                    LimitCase{"Highest", "499", 1, "499"}, LimitCase{"LeadingZero", "050", 1, "50"},
                    LimitCase{"TenAheadAtTheStart", "5", 1, "11"},
                    LimitCase{"After30Questions", "20", 31, "41"},
                    LimitCase{"After30QuestionsEnoughLeft", "41", 31, "41"},
                    LimitCase{"After495QuestionsBeyondTheHistory", "499", 496, "506"},
                    LimitCase{"After495QuestionsNoLimit", "0", 496, "506"}),
    test::CaseName());

// Only ASCII digits at the very start are read: "120abc" gives 120, while text starting with a
// letter, a space or full-width digits reads as no number and becomes 499 at snapshot 1.
TEST(RuleChangeDialog, CorrectionReadsTheLeadingNumberOnly) {
    EXPECT_EQ(RuleChangeDialog::CorrectedLimit(QStringLiteral("120abc"), 1), 120);
    EXPECT_EQ(RuleChangeDialog::CorrectedLimit(QStringLiteral("abc120"), 1), 499);
    EXPECT_EQ(RuleChangeDialog::CorrectedLimit(QStringLiteral(" 120"), 1), 499);
    EXPECT_EQ(RuleChangeDialog::CorrectedLimit(QStringLiteral("１２０"), 1), 499);  // full width
}

// Typing "1a2-3 ." keeps the three digits and beeps once for each of the four other characters.
TEST(RuleChangeDialog, OtherCharactersBeepAndAreDropped) {
    ScriptedPrompter prompter;
    RuleChangeDialog dialog({50, 2}, 1, prompter);
    ShowActive(dialog);
    QLineEdit* box = LimitBox(dialog);
    QTest::keyClicks(box, QStringLiteral("1a2-3 ."));
    EXPECT_EQ(box->text().toStdString(), "123");
    EXPECT_EQ(prompter.beeps, 4);
    // Editing keys still work.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text().toStdString(), "2");
    EXPECT_EQ(prompter.beeps, 4);
}

TEST(RuleChangeDialog, EnterWalksFromTheLimitToOk) {
    ScriptedPrompter prompter;
    RuleChangeDialog dialog({50, 2}, 1, prompter);
    ShowActive(dialog);
    // The opening selection is replaced, so the box holds "600", and Return both moves the focus
    // and corrects the value to 499.
    QTest::keyClicks(LimitBox(dialog), QStringLiteral("600"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(FocusName().toStdString(), "cboPty");
    EXPECT_EQ(LimitBox(dialog)->text().toStdString(), "499");
    // In the focused list a digit key picks that penalty.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
    EXPECT_EQ(PenaltyList(dialog)->currentText().toStdString(), "3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(FocusName().toStdString(), "cmdOK");
    // Return on the focused OK button accepts the dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Result().LimQ, 499);
    EXPECT_EQ(dialog.Result().Pty, 3);
}

// Result() is read while the dialog is still open and follows the list at once: Down moves from 2
// to 3, the 0 key picks 0, and A matches no item, so the choice stays.
TEST(RuleChangeDialog, PenaltyFollowsTheListsOwnKeys) {
    ScriptedPrompter prompter;
    RuleChangeDialog dialog({50, 2}, 1, prompter);
    ShowActive(dialog);
    PenaltyList(dialog)->setFocus();
    QTest::keyClick(PenaltyList(dialog), Qt::Key_Down);
    EXPECT_EQ(dialog.Result().Pty, 3);
    QTest::keyClick(PenaltyList(dialog), Qt::Key_0);
    EXPECT_EQ(dialog.Result().Pty, 0);
    QTest::keyClick(PenaltyList(dialog), Qt::Key_A);  // not a digit: the list's own search
    EXPECT_EQ(dialog.Result().Pty, 0);
}

TEST(RuleChangeDialog, OkChecksTheLimitEvenWhenTheBoxKeepsTheFocus) {
    // An access key presses a button without taking the focus from the box.
    ScriptedPrompter prompter;
    // Snapshot 31 makes the floor 41, so the typed 20 must be raised even though the box never
    // loses the focus before click().
    RuleChangeDialog dialog({50, 2}, 31, prompter);
    ShowActive(dialog);
    QTest::keyClicks(LimitBox(dialog), QStringLiteral("20"));
    Child<QPushButton>(dialog, "cmdOK")->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Result().LimQ, 41);
    EXPECT_EQ(dialog.Result().Pty, 2);
}

// The timer fires inside the modal loop that RunConfigR starts, fills in 70 and penalty index 5,
// then presses the named button; OK gives those values back and Cancel gives an empty optional.
TEST(RuleChangeDialog, RunGivesTheRulesOnOkAndNothingOnCancel) {
    ScriptedPrompter prompter;
    const auto edit = [](const char* button) {
        return [button] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            QLineEdit* box = modal->findChild<QLineEdit*>(QStringLiteral("txtLimQ"));
            // 70 is above the floor of 1 + 10 and below 500, so it comes back unchanged.
            box->setText(QStringLiteral("70"));
            modal->findChild<QComboBox*>(QStringLiteral("cboPty"))->setCurrentIndex(5);
            QTest::mouseClick(modal->findChild<QPushButton*>(QString::fromLatin1(button)),
                              Qt::LeftButton);
        };
    };
    QTimer::singleShot(0, edit("cmdOK"));
    const auto ok = RunConfigR(nullptr, {50, 2}, 1, prompter);
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->LimQ, 70);
    EXPECT_EQ(ok->Pty, 5);

    QTimer::singleShot(0, edit("cmdCancel"));
    EXPECT_FALSE(RunConfigR(nullptr, {50, 2}, 1, prompter).has_value());
}

}  // namespace
}  // namespace velmoc::test
