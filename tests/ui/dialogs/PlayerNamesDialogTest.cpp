/*
 * These tests drive the player-names dialog through the scripted prompter. They check its design
 * rows and which rows are shown, the Tab order, Enter moving from box to box, the confirmation
 * asked before OK takes the names, text committed by an input method, and RunPname's result on OK
 * and on Cancel. Row k of the dialog holds PlayerName[k - 1].
 */
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "DialogTestSupport.h"
#include "ui/dialogs/PlayerNamesDialog.h"

namespace velmoc::test {
namespace {

// Only the first three names are set. They are expected in rows 1 to 3 as both label and box text.
NameValues ColourNames() {
    NameValues names;
    names.PlayerName = {"シアン", "マゼンタ", "イエロー"};
    return names;
}

QLineEdit* NameBox(const QWidget& dialog, int row) {
    const std::string name = "txtName(" + std::to_string(row) + ")";
    return Child<QLineEdit>(dialog, name.c_str());
}

QLabel* RowLabel(const QWidget& dialog, int row) {
    const std::string name = "lblName(" + std::to_string(row) + ")";
    return Child<QLabel>(dialog, name.c_str());
}

// Keys go to the focused control, which only exists while the dialog is the active window (see
// ShowActive).
void Press(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
}

// Text as an input method hands it over: a composition, then the committed text.
void TypeThroughInputMethod(QWidget* box, const QString& reading, const QString& text) {
    // Sends the reading as a composition with no attributes, then commits the final text; the box
    // must end up with only the committed text.
    QInputMethodEvent composing(reading, {});
    QApplication::sendEvent(box, &composing);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
}

TEST(PlayerNamesDialog, BuildsEightRowsAndShowsOnePerPlayer) {
    ScriptedPrompter prompter;
    PlayerNamesDialog dialog(ColourNames(), prompter);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "名前変更");
    // 360 per player + 1470 outside, less the caption and borders.
    EXPECT_EQ(dialog.size(), QSize(3390 / 15, (360 * 3 + 1470 - 375) / 15));
    // Row 0 exists at row 1's position, and row 8 exists at 3000 twips. Neither is listed with a
    // caption because they are not expected to be shown.
    ExpectDesign(dialog, {
                             {"lblCaption", "各プレイヤーの名前を入力して下さい。",
                              Twips(120, 120, 3255, 255)},
                             {"lblName(0)", nullptr, Twips(120, 480, 1815, 255)},
                             {"txtName(0)", nullptr, Twips(2040, 480, 1215, 285)},
                             {"lblName(1)", "Player 1(シアン)", Twips(120, 480, 1815, 255)},
                             {"txtName(1)", "シアン", Twips(2040, 480, 1215, 285)},
                             {"lblName(2)", "Player 2(マゼンタ)", Twips(120, 840, 1815, 255)},
                             {"txtName(2)", "マゼンタ", Twips(2040, 840, 1215, 285)},
                             {"lblName(3)", "Player 3(イエロー)", Twips(120, 1200, 1815, 255)},
                             {"txtName(3)", "イエロー", Twips(2040, 1200, 1215, 285)},
                             {"txtName(8)", nullptr, Twips(2040, 3000, 1215, 285)},
                             {"cmdOK", "OK(&O)", Twips(600, 1740, 1215, 375)},
                             {"cmdCancel", "キャンセル(&C)", Twips(2040, 1740, 1215, 375)},
                         });
    dialog.show();
    // Rows 0 and those above kPlayerCount must stay hidden, and every row's box must use the
    // expected font.
    for (int row = 0; row <= PlayerNamesDialog::kRows; ++row) {
        SCOPED_TRACE(row);
        const bool shown = row >= 1 && row <= kPlayerCount;
        EXPECT_EQ(RowLabel(dialog, row)->isVisible(), shown);
        EXPECT_EQ(NameBox(dialog, row)->isVisible(), shown);
        EXPECT_EQ(NameBox(dialog, row)->font().family().toStdString(), "ＭＳ Ｐゴシック");
    }
    // Each shown box starts with its whole name selected.
    for (int k = 1; k <= kPlayerCount; ++k) {
        EXPECT_EQ(NameBox(dialog, k)->selectedText(), NameBox(dialog, k)->text()) << k;
    }
}

TEST(PlayerNamesDialog, TabGoesCancelNamesOk) {
    ScriptedPrompter prompter;
    PlayerNamesDialog dialog(ColourNames(), prompter);
    ShowActive(dialog);
    std::vector<std::string> order;
    // Six readings record the first focus and five Tab moves. Ending on cmdCancel again shows that
    // the order wraps after cmdOK.
    for (int i = 0; i < 6; ++i) {
        order.push_back(FocusName().toStdString());
        Press(Qt::Key_Tab);
    }
    const std::vector<std::string> expected{"cmdCancel",  "txtName(1)", "txtName(2)",
                                            "txtName(3)", "cmdOK",      "cmdCancel"};
    EXPECT_EQ(order, expected);
}

TEST(PlayerNamesDialog, EnterMovesOnAndOkAsksBeforeTakingTheNames) {
    ScriptedPrompter prompter;
    // Answers are used in order: the first confirmation is refused and the second is accepted.
    prompter.answers = {false, true};
    PlayerNamesDialog dialog(ColourNames(), prompter);
    ShowActive(dialog);
    Press(Qt::Key_Tab);
    ASSERT_EQ(FocusName().toStdString(), "txtName(1)");
    // Box 1 starts with its name selected, so typing Alice replaces シアン.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Alice"));
    Press(Qt::Key_Return);
    EXPECT_EQ(FocusName().toStdString(), "txtName(2)");
    Press(Qt::Key_Return);
    EXPECT_EQ(FocusName().toStdString(), "txtName(3)");
    // The box entered by Enter holds its whole name, so typing replaces it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("A&B"));
    Press(Qt::Key_Return);
    EXPECT_EQ(FocusName().toStdString(), "cmdOK");

    Press(Qt::Key_Return);  // Cancel in the confirmation: the dialog stays with the edits
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_EQ(prompter.calls[0].title, "変更確認");
    EXPECT_EQ(prompter.calls[0].text, "名前を変更してよろしいですか？");
    EXPECT_EQ(prompter.calls[0].icon, PromptIcon::Question);
    EXPECT_EQ(prompter.calls[0].defaultButton, PromptDefault::Ok);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(NameBox(dialog, 1)->text().toStdString(), "Alice");

    // The second Return on OK gets the true answer, and the dialog closes as Accepted.
    Press(Qt::Key_Return);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Result().PlayerName[0], "Alice");
    // Row 2 was only passed through with Enter, so it keeps its name. The & in row 3's name is
    // kept as typed.
    EXPECT_EQ(dialog.Result().PlayerName[1], "マゼンタ");
    EXPECT_EQ(dialog.Result().PlayerName[2], "A&B");
}

TEST(PlayerNamesDialog, JapaneseNamesComeThroughTheInputMethod) {
    ScriptedPrompter prompter;
    prompter.answers = {true};
    PlayerNamesDialog dialog(ColourNames(), prompter);
    ShowActive(dialog);
    Press(Qt::Key_Tab);
    TypeThroughInputMethod(QApplication::focusWidget(), QStringLiteral("やまだ"),
                           QStringLiteral("山田"));
    EXPECT_EQ(NameBox(dialog, 1)->text().toStdString(), "山田");
    Press(Qt::Key_Return);
    // Enter left box 2 fully selected, and it is cleared here. Its two commits therefore append,
    // giving 花子 followed by 〜①. The second reading is not part of the result.
    NameBox(dialog, 2)->clear();
    TypeThroughInputMethod(QApplication::focusWidget(), QStringLiteral("はなこ"),
                           QStringLiteral("花子"));
    TypeThroughInputMethod(QApplication::focusWidget(), QStringLiteral("〜"),
                           QStringLiteral("〜①"));
    QTest::mouseClick(Child(dialog, "cmdOK"), Qt::LeftButton);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Result().PlayerName[0], "山田");
    EXPECT_EQ(dialog.Result().PlayerName[1], "花子〜①");
}

TEST(PlayerNamesDialog, EmptyNameIsTakenAsTyped) {
    ScriptedPrompter prompter;
    prompter.answers = {true};
    PlayerNamesDialog dialog(ColourNames(), prompter);
    ShowActive(dialog);
    NameBox(dialog, 2)->clear();
    QTest::mouseClick(Child(dialog, "cmdOK"), Qt::LeftButton);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // An empty name is accepted as typed, with no refusal and no question beyond the confirmation.
    EXPECT_EQ(dialog.Result().PlayerName[1], "");
}

TEST(PlayerNamesDialog, CancelDiscardsEveryEditWithoutAsking) {
    ScriptedPrompter prompter;
    // The timer runs inside RunPname's modal loop, where it edits box 1 and then clicks Cancel.
    // The expected outcome is no names and no confirmation asked.
    QTimer::singleShot(0, [] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        modal->findChild<QLineEdit*>(QStringLiteral("txtName(1)"))->setText(QStringLiteral("X"));
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("cmdCancel")),
                          Qt::LeftButton);
    });
    EXPECT_FALSE(RunPname(nullptr, ColourNames(), prompter).has_value());
    EXPECT_TRUE(prompter.calls.empty());
}

TEST(PlayerNamesDialog, RunGivesTheConfirmedNames) {
    ScriptedPrompter prompter;
    prompter.answers = {true};
    // The box is edited inside the modal loop and OK is clicked; the scripted true answer lets the
    // names through.
    QTimer::singleShot(0, [] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        modal->findChild<QLineEdit*>(QStringLiteral("txtName(3)"))->setText(QStringLiteral("黄"));
        modal->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    const auto names = RunPname(nullptr, ColourNames(), prompter);
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(names->PlayerName[0], "シアン");
    EXPECT_EQ(names->PlayerName[2], "黄");
}

}  // namespace
}  // namespace velmoc::test
