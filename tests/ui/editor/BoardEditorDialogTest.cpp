/*
 * Tests the board editor window through its widgets. They cover layout and fonts, how a rule
 * string is shown, painting cells from the palette, start-panel mode, keyboard filtering and focus
 * order, and the limit correction. They also cover the summary and error prompts at OK and the
 * discard question on closing. The EditorWindow fixture owns a ScriptedPrompter that records each
 * prompt and beep and answers from a script. It rebuilds the dialog on every Open and waits until
 * the window is active so key and focus events land. State is read through Model() while the
 * window is open, and through Result(), which stays empty unless OK was confirmed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "EditorFixtures.h"
#include "game/ColorTable.h"
#include "support/CaseNames.h"
#include "support/ScriptedPrompter.h"
#include "ui/common/ClickableFrame.h"
#include "ui/common/DesignUnits.h"
#include "ui/common/WidgetLook.h"
#include "ui/editor/BoardEditor.h"
#include "ui/editor/BoardEditorDialog.h"

namespace velmoc {
namespace {

using test::Cell;
using test::kDefaultSummary;
using test::Rules;

// Background of an uncoloured panel: entry 0 of the colour table, turned from its BGR value into a
// QColor.
const QColor kGrey = ColorFromBgr(ColorTable()[0].ColorRgb);

class EditorWindow : public testing::Test {
  public:
    velmoc::test::ScriptedPrompter prompter;
    // Replaced by each Open, so one test can open several boards in turn.
    std::unique_ptr<BoardEditorDialog> dlg;

    // The summary and the discard question are answered OK unless a test scripts them.
    EditorWindow() { prompter.answerWhenOut = true; }

    // Shows and activates the window and fails the test unless it becomes active, because key
    // clicks and focus checks need the active window.
    void Open(const std::string& rules = DefaultRuleString()) {
        dlg = std::make_unique<BoardEditorDialog>(nullptr, rules, prompter);
        dlg->show();
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    }

    // A missing control is reported as a failure naming it, but null is still returned, so callers
    // that dereference should check first.
    template <class T>
    T* Find(const QString& name) {
        T* widget = dlg->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    ClickableFrame* CellBox(int cell) {
        return Find<ClickableFrame>(CountedName("picEdtPanel", cell));
    }
    QLabel* Number(int cell) { return Find<QLabel>(CountedName("lblEdtNo", cell)); }
    ClickableFrame* Square(int n) { return Find<ClickableFrame>(IndexedName("picPalette", n)); }
    QLineEdit* Timing(int box) { return Find<QLineEdit>(IndexedName("txtAtQ", box)); }
    QLineEdit* Limit() { return Find<QLineEdit>(QStringLiteral("txtLimQ")); }
    QComboBox* Penalty() { return Find<QComboBox>(QStringLiteral("cboPty")); }
    QPushButton* Button(const char* name) { return Find<QPushButton>(QLatin1String(name)); }
    QLabel* Label(const QString& name) { return Find<QLabel>(name); }

    static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // Replaces a box's text by typing, the way the operator would.
    static void Type(QLineEdit* box, const QString& text) {
        box->setFocus();
        // Selecting all and pressing Backspace empties the box by keyboard, so the typed text
        // replaces the old value and the box's own filtering sees every character.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    // The colour of a cell's number: black, or the start-panel colour.
    static QColor NumberColor(QLabel* label) {
        return label->palette().color(QPalette::WindowText);
    }
    // Erased cells and the erase square use the window's button face colour, so expectations
    // compare against it rather than a fixed colour.
    QColor ButtonFace() const { return dlg->palette().color(QPalette::Button); }
    bool IsOpen() const { return dlg->isVisible(); }
};

struct PlaceCase {
    const char* name;
    QRect rect;  // pixels, in the parent
};

// Rectangles are in pixels within each control's parent, so palette squares and timing boxes are
// relative to their group boxes, as the last two checks confirm.
TEST_F(EditorWindow, ControlsArePlacedAsDesigned) {
    Open();
    EXPECT_EQ(dlg->size(), QSize(570, 345));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("エディット"));
    EXPECT_EQ(dlg->objectName(), QStringLiteral("frmEdit"));
    const std::vector<PlaceCase> places{
        {"picEdtPanel(1)", {8, 8, 33, 25}},     {"picEdtPanel(81)", {264, 200, 33, 25}},
        {"picEdtPanel(14)", {136, 32, 33, 25}}, {"lblEdtNo(1)", {1, 4, 32, 18}},
        {"fraPalette", {72, 232, 225, 73}},     {"picPalette(0)", {8, 16, 33, 25}},
        {"picPalette(26)", {8, 40, 33, 25}},    {"picPalette(3)", {48, 48, 33, 17}},
        {"picPalette(4)", {88, 16, 17, 17}},    {"picPalette(21)", {168, 48, 17, 17}},
        {"picPalette(23)", {184, 32, 17, 17}},  {"picPalette(25)", {200, 32, 17, 17}},
        {"lblLabel(2)", {8, 232, 57, 17}},      {"picColor", {8, 248, 57, 41}},
        {"lblColor", {0, 296, 73, 41}},         {"lblLabel(7)", {8, 320, 217, 17}},
        {"cmdStartPanel", {232, 312, 65, 25}},  {"fraAtcQ", {304, 152, 257, 57}},
        {"lblLabel(4)", {8, 16, 241, 17}},      {"txtAtQ(1)", {32, 32, 25, 18}},
        {"txtAtQ(9)", {224, 32, 25, 18}},       {"lblLabel(5)", {312, 240, 97, 17}},
        {"txtLimQ", {440, 240, 33, 18}},        {"lblLabel(6)", {312, 264, 121, 17}},
        {"cboPty", {440, 264, 33, 20}},         {"cmdOK", {392, 312, 81, 25}},
        {"cmdCancel", {480, 312, 81, 25}},
    };
    for (const PlaceCase& c : places) {
        QWidget* widget = Find<QWidget>(QLatin1String(c.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), c.rect) << c.name;
    }
    EXPECT_EQ(Square(25)->parentWidget()->objectName(), QStringLiteral("fraPalette"));
    EXPECT_EQ(Timing(5)->parentWidget()->objectName(), QStringLiteral("fraAtcQ"));
}

// The access keys in these captions (&L, &P, &A, &S) and the label buddies are what
// AccessKeysReachTheirBoxes relies on.
TEST_F(EditorWindow, CaptionsAndFonts) {
    Open();
    EXPECT_EQ(Find<QGroupBox>(QStringLiteral("fraPalette"))->title(), QStringLiteral("パレット"));
    EXPECT_EQ(Find<QGroupBox>(QStringLiteral("fraAtcQ"))->title(),
              QStringLiteral("アタックチャンスのタイミング(&A)"));
    EXPECT_EQ(Label(IndexedName("lblLabel", 2))->text(), QStringLiteral("現在色"));
    EXPECT_EQ(Label(IndexedName("lblLabel", 4))->text(),
              QStringLiteral("例 : 「5」=残りパネル5枚時点でアタックチャンス"));
    EXPECT_EQ(Label(IndexedName("lblLabel", 5))->text(), QStringLiteral("総問題数制限(&L)"));
    EXPECT_EQ(Label(IndexedName("lblLabel", 6))->text(), QStringLiteral("誤答時のペナルティ(&P)"));
    EXPECT_EQ(Label(IndexedName("lblLabel", 7))->text(),
              QStringLiteral("黄数字 = 最初に取るパネル"));
    EXPECT_EQ(Label(QStringLiteral("lblColor"))->text(), QStringLiteral("色なし"));
    EXPECT_EQ(Button("cmdStartPanel")->text(), QStringLiteral("変更(&S)"));
    EXPECT_EQ(Button("cmdOK")->text(), QStringLiteral("OK(&O)"));
    EXPECT_EQ(Button("cmdCancel")->text(), QStringLiteral("キャンセル(&C)"));
    EXPECT_EQ(Label(IndexedName("lblLabel", 5))->buddy(), Limit());
    EXPECT_EQ(Label(IndexedName("lblLabel", 6))->buddy(), Penalty());

    const QFont number = Number(0)->font();
    EXPECT_EQ(number.family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(number.pixelSize(), 16);  // 12 pt
    EXPECT_TRUE(number.bold());
    EXPECT_EQ(dlg->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(dlg->font().pixelSize(), 12);  // 9 pt
    // QFontInfo reports the family actually used, which differs from the family requested.
    EXPECT_EQ(QFontInfo(number).family(), QStringLiteral("IPAPGothic"));
}

TEST_F(EditorWindow, OpensOnTheBoardItIsGiven) {
    // Row 0: cyan, uncoloured, erased by an attack chance, no panel; start panel 2.
    Open(Rules({"A@Z["}, "02", "2", "#!", "123", "4"));
    // The cyan cell shows cyan, the uncoloured cell grey, and the erased and empty cells the
    // button face.
    EXPECT_EQ(Background(CellBox(Cell(0, 0))), ColorFromBgr(0xFFFF00));
    EXPECT_EQ(Background(CellBox(Cell(0, 1))), kGrey);
    EXPECT_EQ(Background(CellBox(Cell(0, 2))), ButtonFace());
    EXPECT_EQ(Background(CellBox(Cell(0, 3))), ButtonFace());
    // Numbers count the panels in order and skip cells without one, so cell 2 has no number.
    EXPECT_EQ(Number(Cell(0, 0))->text(), QStringLiteral("1"));
    EXPECT_EQ(Number(Cell(0, 1))->text(), QStringLiteral("2"));
    EXPECT_EQ(Number(Cell(0, 2))->text(), QString());
    // Start panel "02" is the second panel, cell (0,1), so only its number takes the start colour.
    EXPECT_EQ(NumberColor(Number(Cell(0, 1))), ColorFromBgr(kStartNumberRgb));
    EXPECT_EQ(NumberColor(Number(Cell(0, 0))), QColor(Qt::black));

    // The timings from the rule string fill the first boxes and the rest stay empty; the first box
    // opens with its text selected.
    EXPECT_EQ(Timing(1)->text(), QStringLiteral("3"));
    EXPECT_EQ(Timing(2)->text(), QStringLiteral("1"));
    EXPECT_EQ(Timing(3)->text(), QString());
    EXPECT_TRUE(Timing(1)->hasSelectedText());
    EXPECT_EQ(Limit()->text(), QStringLiteral("123"));
    EXPECT_EQ(Penalty()->count(), 10);
    EXPECT_EQ(Penalty()->currentText(), QStringLiteral("4"));

    // Square 0 shows the no-colour swatch, square 26 the button face as the erase choice, and
    // square 12 its table colour.
    EXPECT_EQ(Background(Square(0)), ColorFromBgr(kNoColorSwatchRgb));
    EXPECT_EQ(Background(Square(26)), ButtonFace());
    EXPECT_EQ(Background(Square(12)), ColorFromBgr(0x00A5FF));
    EXPECT_EQ(Square(0)->toolTip(), QStringLiteral("色なし"));
    EXPECT_EQ(Square(1)->toolTip(), QStringLiteral("01.シアン\n(C)"));
    EXPECT_EQ(Square(17)->toolTip(), QStringLiteral("17.セルリアン\nブルー\n(CCCM)"));
    EXPECT_EQ(Square(26)->toolTip(), QStringLiteral("パネル消去"));
    EXPECT_EQ(Background(Find<ClickableFrame>(QStringLiteral("picColor"))),
              ColorFromBgr(kNoColorSwatchRgb));
    // Loading a board does not count as a change.
    EXPECT_FALSE(dlg->Model().EdtDirty);
}

TEST_F(EditorWindow, PaletteAndCellClicks) {
    Open();
    // Choosing a colour only sets the current colour and its caption; nothing is dirty yet.
    Click(Square(4));
    EXPECT_EQ(Background(Find<ClickableFrame>(QStringLiteral("picColor"))), ColorFromBgr(0xFF0000));
    EXPECT_EQ(Label(QStringLiteral("lblColor"))->text(), QStringLiteral("04.青\n(CM)"));
    EXPECT_FALSE(dlg->Model().EdtDirty);

    // Painting (0,0) gives it panel 1 and renumbers the panels after it, so the former panel 1 at
    // (2,2) becomes 2.
    Click(CellBox(Cell(0, 0)));
    EXPECT_EQ(Background(CellBox(Cell(0, 0))), ColorFromBgr(0xFF0000));
    EXPECT_EQ(Number(Cell(0, 0))->text(), QStringLiteral("1"));
    EXPECT_EQ(Number(Cell(2, 2))->text(), QStringLiteral("2"));
    EXPECT_TRUE(dlg->Model().EdtDirty);

    // A click on a cell's number is a click on the cell.
    Click(Square(26));
    EXPECT_EQ(Background(Find<ClickableFrame>(QStringLiteral("picColor"))), ButtonFace());
    EXPECT_EQ(Label(QStringLiteral("lblColor"))->text(), QStringLiteral("パネル消去"));
    Click(Number(Cell(2, 2)));
    // Erasing (2,2) removes its panel, so (2,3) moves up to number 2.
    EXPECT_EQ(dlg->Model().EdtColor[Cell(2, 2)], kNoPanel);
    EXPECT_EQ(Background(CellBox(Cell(2, 2))), ButtonFace());
    EXPECT_EQ(Number(Cell(2, 2))->text(), QString());
    EXPECT_EQ(Number(Cell(2, 3))->text(), QStringLiteral("2"));

    // Colour 0 paints an uncoloured panel back into (2,2), after which EdtCount is 26.
    Click(Square(0));
    EXPECT_EQ(Background(Find<ClickableFrame>(QStringLiteral("picColor"))), kGrey);
    Click(CellBox(Cell(2, 2)));
    EXPECT_EQ(Background(CellBox(Cell(2, 2))), kGrey);
    EXPECT_EQ(dlg->Model().EdtCount, 26);
}

TEST_F(EditorWindow, StartPanelMode) {
    Open();
    QPushButton* mode = Button("cmdStartPanel");
    QLabel* hint = Label(IndexedName("lblLabel", 7));
    Click(Square(1));
    Click(CellBox(Cell(2, 2)));  // panel 1 is now cyan
    // The button toggles the mode: its caption and the hint change, the current-colour display
    // hides, and the start number at (4,4), the opening start panel, turns black.
    Click(mode);
    EXPECT_EQ(mode->text(), QStringLiteral("決定(&S)"));
    EXPECT_EQ(hint->text(), QStringLiteral("最初に取るパネルをクリックして下さい"));
    EXPECT_FALSE(Find<ClickableFrame>(QStringLiteral("picColor"))->isVisible());
    EXPECT_FALSE(Label(QStringLiteral("lblColor"))->isVisible());
    EXPECT_EQ(NumberColor(Number(Cell(4, 4))), QColor(Qt::black));  // no yellow number now

    Click(CellBox(Cell(2, 2)));  // coloured: chooses nothing and paints nothing
    EXPECT_EQ(dlg->Model().StartCell, kNoCell);
    EXPECT_EQ(dlg->Model().EdtColor[Cell(2, 2)], 1);
    // An uncoloured cell is taken as the start panel, gets the start-colour number and keeps its
    // grey.
    Click(CellBox(Cell(3, 5)));
    EXPECT_EQ(dlg->Model().StartCell, Cell(3, 5));
    EXPECT_EQ(NumberColor(Number(Cell(3, 5))), ColorFromBgr(kStartNumberRgb));
    EXPECT_EQ(Background(CellBox(Cell(3, 5))), kGrey);

    // Leaving the mode restores the captions and the display and keeps the chosen cell.
    Click(mode);
    EXPECT_EQ(mode->text(), QStringLiteral("変更(&S)"));
    EXPECT_EQ(hint->text(), QStringLiteral("黄数字 = 最初に取るパネル"));
    EXPECT_TRUE(Find<ClickableFrame>(QStringLiteral("picColor"))->isVisible());
    EXPECT_EQ(dlg->Model().StartCell, Cell(3, 5));
}

// OK pressed while still choosing ends the mode first; the chosen cell (2,3) is stored as start
// panel "02".
TEST_F(EditorWindow, OkEndsTheStartPanelChoiceFirst) {
    Open();
    Click(Button("cmdStartPanel"));
    Click(CellBox(Cell(2, 3)));
    Click(Button("cmdOK"));
    ASSERT_TRUE(dlg->Result());
    EXPECT_EQ(Button("cmdStartPanel")->text(), QStringLiteral("変更(&S)"));
    EXPECT_EQ(dlg->Result()->RuleString.substr(kRuleStartPanelPos, 2), "02");
}

using velmoc::test::PrintTo;  // a failing row prints its name

// One keystroke typed at the end of a box, the text expected after it, and the number of beeps it
// causes.
struct KeyCase {
    const char* name;
    const char* box;
    Qt::Key key;
    const char* expected;
    int beeps;
};

class EditorKeys : public EditorWindow, public testing::WithParamInterface<KeyCase> {};

TEST_P(EditorKeys, NumberBoxFilter) {
    const KeyCase& c = GetParam();
    // This board opens with "2" in timing box 1 and "47" in the limit box, as the expected texts
    // show.
    Open(Rules({"@@@"}, "00", "1", "\"", "047"));
    auto* box = Find<QLineEdit>(QLatin1String(c.box));
    box->setFocus();
    // The cursor goes to the end so that an accepted key appends.
    box->setCursorPosition(box->text().size());
    QTest::keyClick(box, c.key, Qt::NoModifier);
    EXPECT_EQ(box->text(), QString::fromUtf8(c.expected));
    EXPECT_EQ(prompter.beeps, c.beeps);
}

// Digits are kept; letters, minus and space are dropped with one beep each; Backspace and the
// arrows act normally without a beep.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditorKeys,
    testing::Values(KeyCase{"DigitInTiming", "txtAtQ(1)", Qt::Key_7, "27", 0},
                    KeyCase{"LetterInTiming", "txtAtQ(1)", Qt::Key_A, "2", 1},
                    KeyCase{"MinusInTiming", "txtAtQ(1)", Qt::Key_Minus, "2", 1},
                    KeyCase{"BackspaceInTiming", "txtAtQ(1)", Qt::Key_Backspace, "", 0},
                    KeyCase{"DigitInLimit", "txtLimQ", Qt::Key_0, "470", 0},
                    KeyCase{"SpaceInLimit", "txtLimQ", Qt::Key_Space, "47", 1},
                    KeyCase{"ArrowInLimit", "txtLimQ", Qt::Key_Left, "47", 0}),
    velmoc::test::CaseName());

TEST_F(EditorWindow, TypedJapaneseIsRefused) {
    Open();
    QLineEdit* box = Timing(2);
    box->setFocus();
    // A full-width digit arrives as event text with an unknown key, as an input method would send
    // it; it is refused with a beep, and the box has input methods switched off.
    QKeyEvent fullWidth(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("５"));
    QApplication::sendEvent(box, &fullWidth);
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_FALSE(box->testAttribute(Qt::WA_InputMethodEnabled));
}

// Return or Enter moves the focus from box to box and on to OK, and a digit in the list takes
// effect at once.
TEST_F(EditorWindow, EnterMovesTheFocusOnToOk) {
    Open();
    Timing(4)->setFocus();
    QTest::keyClick(Timing(4), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Limit());
    EXPECT_EQ(Limit()->selectedText(), QStringLiteral("50"));  // ready to be typed over
    QTest::keyClick(Limit(), Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), Penalty());

    QTest::keyClick(Penalty(), Qt::Key_7);  // a digit chooses that penalty
    EXPECT_EQ(Penalty()->currentText(), QStringLiteral("7"));
    EXPECT_EQ(dlg->Model().EdtPty, 7);
    EXPECT_TRUE(dlg->Model().EdtDirty);
    QTest::keyClick(Penalty(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Button("cmdOK"));
    // No prompt appears until OK itself is pressed.
    EXPECT_TRUE(prompter.calls.empty());

    QTest::keyClick(Button("cmdOK"), Qt::Key_Return);  // Enter presses the focused button
    // The single prompt is the summary, answered OK through answerWhenOut, after which the window
    // closes; its text includes the chosen penalty.
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_NE(prompter.calls[0].text.find("\r誤答時のペナルティ 7 問"), std::string::npos);
    EXPECT_FALSE(IsOpen());
}

// Clicking a cell first moves the focus away, so each Alt key must move it; Alt+A reaches the
// first timing box through its group's caption.
TEST_F(EditorWindow, AccessKeysReachTheirBoxes) {
    Open();
    Click(CellBox(Cell(0, 0)));  // the focus away from the boxes
    QTest::keyClick(dlg.get(), Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Limit());
    QTest::keyClick(dlg.get(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Penalty());
    QTest::keyClick(dlg.get(), Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Timing(1));
    EXPECT_EQ(prompter.beeps, 0);
}

// A penalty chosen by arrow key is taken into the model at once, as a digit is: 2 becomes 3 and
// the board is dirty.
TEST_F(EditorWindow, PenaltyChosenWithArrowKeysIsTakenOver) {
    Open();
    Penalty()->setFocus();
    QTest::keyClick(Penalty(), Qt::Key_Down);
    EXPECT_EQ(dlg->Model().EdtPty, 3);
    EXPECT_TRUE(dlg->Model().EdtDirty);
}

struct LimitCase {
    const char* name;
    const char* typed;
    const char* shown;
    bool dirty;
};

class EditorLimit : public EditorWindow, public testing::WithParamInterface<LimitCase> {};

// The limit is corrected only when the focus leaves the box. 20 is raised to 35 on the default
// board, and 600 or an overlong number becomes 499. "0050" is left as typed and stays clean
// because its value equals the 50 already held.
TEST_P(EditorLimit, IsCorrectedWhenTheFocusLeaves) {
    const LimitCase& c = GetParam();
    Open();
    Type(Limit(), QLatin1String(c.typed));
    EXPECT_FALSE(dlg->Model().EdtDirty);  // nothing taken over while typing
    Timing(1)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Limit()->text(), QLatin1String(c.shown));
    EXPECT_EQ(dlg->Model().EdtDirty, c.dirty);
}

INSTANTIATE_TEST_SUITE_P(Limits, EditorLimit,
                         testing::Values(LimitCase{"TwentyBecomesThirtyFive", "20", "35", true},
                                         LimitCase{"SixHundredBecomes499", "600", "499", true},
                                         LimitCase{"ManyDigitsBecome499", "123456789012", "499",
                                                   true},
                                         LimitCase{"SameNumberLeftAsTyped", "0050", "0050", false},
                                         LimitCase{"InRangeKept", "200", "200", true}),
                         velmoc::test::CaseName());

// At OK, the kept timings are sorted in descending order into boxes 1 to 3 and box 4 is cleared,
// so 25 appears in neither the boxes nor the summary.
TEST_F(EditorWindow, TimingsAreSortedAndSummarisedAtOk) {
    Open();
    Type(Timing(1), QStringLiteral("5"));
    Type(Timing(2), QStringLiteral("10"));
    Type(Timing(3), QStringLiteral("3"));
    Type(Timing(4), QStringLiteral("25"));
    Click(Button("cmdOK"));

    ASSERT_EQ(prompter.calls.size(), 1u);
    const velmoc::test::ScriptedPrompter::Call& summary = prompter.calls[0];
    // The one prompt is the summary confirmation: a question with OK as the default.
    EXPECT_TRUE(summary.confirm);
    EXPECT_EQ(summary.title, "エディット終了");
    EXPECT_EQ(summary.icon, PromptIcon::Question);
    EXPECT_EQ(summary.defaultButton, PromptDefault::Ok);
    EXPECT_NE(summary.text.find("\rアタックチャンス 3 回\r(残りパネル枚数 10, 5, 3 枚時点)\r"),
              std::string::npos)
        << summary.text;
    EXPECT_EQ(Timing(1)->text(), QStringLiteral("10"));
    EXPECT_EQ(Timing(2)->text(), QStringLiteral("5"));
    EXPECT_EQ(Timing(3)->text(), QStringLiteral("3"));
    EXPECT_EQ(Timing(4)->text(), QString());

    ASSERT_TRUE(dlg->Result());
    EXPECT_TRUE(dlg->Result()->EditAccepted);
    const std::string& rules = dlg->Result()->RuleString;
    // The rule string holds the count followed by kMaxAttacks timing slots, with unused slots as
    // spaces.
    EXPECT_EQ(rules.substr(kRuleAttackCountPos, 1 + kMaxAttacks), "3*%#      ");
    EXPECT_FALSE(IsOpen());
}

// Cancel in the summary leaves the window open with no result, but the values settled at OK stay.
// 7 and 4 are sorted into boxes 1 and 2, "00" is cleared like an empty box, and limit 5 is raised
// to 12.
TEST_F(EditorWindow, CancelInTheSummaryKeepsTheSettledValues) {
    Open(Rules({"@@@@@", "@@@@@"}, "00", "0", "", "005"));
    Type(Timing(2), QStringLiteral("4"));
    Type(Timing(3), QStringLiteral("00"));
    Type(Timing(5), QStringLiteral("7"));
    // The script answers the summary with Cancel.
    prompter.answers = {false};
    Click(Button("cmdOK"));

    EXPECT_TRUE(IsOpen());
    EXPECT_FALSE(dlg->Result());
    EXPECT_EQ(Timing(1)->text(), QStringLiteral("7"));
    EXPECT_EQ(Timing(2)->text(), QStringLiteral("4"));
    EXPECT_EQ(Timing(3)->text(), QString());  // "00" is cleared like an empty box
    EXPECT_EQ(Timing(5)->text(), QString());
    EXPECT_EQ(Limit()->text(), QStringLiteral("12"));  // raised to 10 panels + 2 chances
}

TEST_F(EditorWindow, OkTakesOverALimitStillBeingTyped) {
    Open();
    Type(Limit(), QStringLiteral("20"));
    // click() presses OK without moving the focus, yet the typed 20 is still corrected to 35 and
    // stored as three digits.
    Button("cmdOK")->click();  // as an access key would, with the box keeping the focus
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_NE(prompter.calls[0].text.find("\r総問題数制限 35 問\r"), std::string::npos);
    ASSERT_TRUE(dlg->Result());
    EXPECT_EQ(dlg->Result()->RuleString.substr(kRuleLimitPos, 3), "035");
}

// An untouched default board gives the known default summary and the same rule string back.
TEST_F(EditorWindow, UnchangedDefaultBoardGivesBackTheDefaultRuleString) {
    Open();
    Click(Button("cmdOK"));
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_EQ(prompter.calls[0].text, kDefaultSummary);
    ASSERT_TRUE(dlg->Result());
    EXPECT_EQ(dlg->Result()->RuleString, DefaultRuleString());
}

TEST_F(EditorWindow, StartPanelPaintedOverIsDropped) {
    Open();
    // Painting the start panel (4,4) with colour 3 drops the start panel: the summary says none
    // and the rule string stores "00".
    Click(Square(3));
    Click(CellBox(Cell(4, 4)));
    Click(Button("cmdOK"));
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_NE(prompter.calls[0].text.find("\r最初に取るパネル 指定なし\r"), std::string::npos);
    ASSERT_TRUE(dlg->Result());
    EXPECT_EQ(dlg->Result()->RuleString.substr(kRuleStartPanelPos, 2), "00");
    EXPECT_EQ(dlg->Result()->RuleString[Cell(4, 4)], 'C');
}

TEST_F(EditorWindow, BoardWithoutATakeablePanelIsRefused) {
    // Board "@A" has one uncoloured and one cyan cell; after the uncoloured one is painted, none
    // is left to take. OK then shows a warning instead of the summary, keeps the window open and
    // leaves the typed timing as it is.
    Open(Rules({"@A"}));
    Click(Square(2));
    Click(CellBox(Cell(0, 0)));
    Type(Timing(1), QStringLiteral("30"));
    Click(Button("cmdOK"));
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_FALSE(prompter.calls[0].confirm);
    EXPECT_EQ(prompter.calls[0].title, "エラー");
    EXPECT_EQ(prompter.calls[0].text, "取れるパネルがありません。");
    EXPECT_EQ(prompter.calls[0].icon, PromptIcon::Warning);
    EXPECT_TRUE(IsOpen());
    EXPECT_FALSE(dlg->Result());
    EXPECT_EQ(Timing(1)->text(), QStringLiteral("30"));  // nothing else changed
}

// A change to make, a way of closing, and whether closing should ask first.
struct CloseCase {
    const char* name;
    std::function<void(EditorWindow&)> change;
    std::function<void(BoardEditorDialog&)> close;
    bool asks;
};

// Three ways of closing: the close box, the Cancel button and Escape.
const std::function<void(BoardEditorDialog&)> kCloseBox = [](BoardEditorDialog& d) { d.close(); };
const std::function<void(BoardEditorDialog&)> kCancelButton = [](BoardEditorDialog& d) {
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
};
const std::function<void(BoardEditorDialog&)> kEscape = [](BoardEditorDialog& d) {
    QTest::keyClick(&d, Qt::Key_Escape);
};

class EditorClose : public EditorWindow, public testing::WithParamInterface<CloseCase> {};

// Each case runs once with each answer on a fresh dialog and prompter: No keeps the window open,
// Yes closes it, and neither gives a result. A case that should not ask must close at once, so its
// loop stops after the first pass.
TEST_P(EditorClose, AsksBeforeDiscardingChanges) {
    const CloseCase& c = GetParam();
    for (bool answer : {false, true}) {
        prompter = {};
        prompter.answers = {answer};
        Open();
        c.change(*this);
        c.close(*dlg);
        if (!c.asks) {
            EXPECT_TRUE(prompter.calls.empty());
            EXPECT_FALSE(IsOpen());
            break;
        }
        ASSERT_EQ(prompter.calls.size(), 1u);
        EXPECT_EQ(prompter.calls[0].title, "エディット終了");
        EXPECT_EQ(prompter.calls[0].text, "変更内容は破棄されます。よろしいですか？");
        EXPECT_EQ(prompter.calls[0].icon, PromptIcon::Warning);
        EXPECT_EQ(IsOpen(), !answer) << "answer " << answer;
        EXPECT_FALSE(dlg->Result());
    }
}

// Choosing a colour, toggling start-panel mode twice, or retyping the first timing's own value 5
// are not changes. A cell click, a penalty change, or a timing typed without leaving its box are.
INSTANTIATE_TEST_SUITE_P(
    Close, EditorClose,
    testing::Values(
        CloseCase{"NothingDone", [](EditorWindow&) {}, kCloseBox, false},
        CloseCase{"OnlyPaletteAndModeButton",
                  [](EditorWindow& t) {
                      t.Click(t.Square(5));
                      t.Click(t.Button("cmdStartPanel"));
                      t.Click(t.Button("cmdStartPanel"));
                  },
                  kCancelButton, false},
        CloseCase{"CellClickedCloseBox", [](EditorWindow& t) { t.Click(t.CellBox(Cell(4, 4))); },
                  kCloseBox, true},
        CloseCase{"CellClickedCancelButton",
                  [](EditorWindow& t) { t.Click(t.CellBox(Cell(0, 0))); }, kCancelButton, true},
        CloseCase{"PenaltyChangedEscape", [](EditorWindow& t) { t.Penalty()->setCurrentIndex(5); },
                  kEscape, true},
        CloseCase{"TimingTypedWithoutLeavingTheBox",
                  [](EditorWindow& t) { t.Type(t.Timing(2), QStringLiteral("8")); }, kCloseBox,
                  true},
        CloseCase{"TimingRetypedUnchanged",
                  [](EditorWindow& t) { t.Type(t.Timing(1), QStringLiteral("5")); }, kCancelButton,
                  false}),
    velmoc::test::CaseName());

TEST_F(EditorWindow, OkAfterChangesClosesWithoutTheDiscardQuestion) {
    Open();
    Click(CellBox(Cell(0, 0)));
    Click(Button("cmdOK"));
    // After OK only the summary is asked and the dirty flag is clear.
    ASSERT_EQ(prompter.calls.size(), 1u);  // the summary only
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(dlg->Model().EdtDirty);
    ASSERT_TRUE(dlg->Result());
    // Cell 0 painted with the opening colour is stored as '@'.
    EXPECT_EQ(dlg->Result()->RuleString[0], '@');
}

TEST(RunBoardEditor, ReturnsTheNewRuleStringOnlyAfterOk) {
    velmoc::test::ScriptedPrompter prompter;
    prompter.answerWhenOut = true;
    // The modal editor is answered from the event loop it runs.
    QTimer::singleShot(0, [] {
        QWidget* editor = QApplication::activeModalWidget();
        ASSERT_NE(editor, nullptr);
        // picEdtPanel(1) is the first cell. Clicking it changes only rule-string position 0, and
        // because a panel now comes before the start panel, the start number rises from 13 to 14.
        auto* cell = editor->findChild<ClickableFrame*>(IndexedName("picEdtPanel", 1));
        QTest::mouseClick(cell, Qt::LeftButton);
        editor->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    const std::optional<EditResult> accepted =
        RunBoardEditor(nullptr, DefaultRuleString(), prompter);
    ASSERT_TRUE(accepted);
    EXPECT_TRUE(accepted->EditAccepted);
    EXPECT_EQ(accepted->RuleString[0], '@');
    EXPECT_EQ(accepted->RuleString.substr(1, kMaxPanels - 1),
              DefaultRuleString().substr(1, kMaxPanels - 1));
    EXPECT_EQ(accepted->RuleString.substr(kRuleStartPanelPos, 2), "14");  // one more before it

    // The second run is answered with Cancel and returns nothing.
    QTimer::singleShot(0, [] {
        QApplication::activeModalWidget()
            ->findChild<QPushButton*>(QStringLiteral("cmdCancel"))
            ->click();
    });
    EXPECT_FALSE(RunBoardEditor(nullptr, DefaultRuleString(), prompter));
}

// Pictures of the editor for a person to look at: written only when VELMOC_EDITOR_SHOTS
// names a folder.
TEST_F(EditorWindow, Screenshots) {
    const QString folder = qEnvironmentVariable("VELMOC_EDITOR_SHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "VELMOC_EDITOR_SHOTS not set";
    // The folder is created if needed, and each save is checked for success.
    QDir().mkpath(folder);
    Open();
    EXPECT_TRUE(dlg->grab().save(folder + QStringLiteral("/editor-default.png")));

    // A cross of coloured panels with a hole, the start panel in start-panel mode.
    Open(Rules({"[[[@A@[[[", "[[@BDE@[[", "[@CFGHI@[", "@JKLZMNO@", "@PQR[STU@", "[@VWXY@[[",
                "[[@@@@[[[", "[[[@@[[[[", "[[[[@[[[["},
               "01", "3", "(%\"", "120", "5"));
    // Colour 7 is chosen, then cell (6,3) is picked as the start panel; the board is pictured in
    // the mode and again after leaving it.
    Click(Square(7));
    Click(Button("cmdStartPanel"));
    Click(CellBox(Cell(6, 3)));
    EXPECT_TRUE(dlg->grab().save(folder + QStringLiteral("/editor-drawn-startmode.png")));
    Click(Button("cmdStartPanel"));
    EXPECT_TRUE(dlg->grab().save(folder + QStringLiteral("/editor-drawn.png")));
}

}  // namespace
}  // namespace velmoc
