// The operator's keys and clicks on the main window.
#include <QSignalSpy>

#include "MainWindowFixture.h"
#include "support/CaseNames.h"

namespace velmoc::test {
namespace {

using test::PrintTo;

// Two map rows of three panels, so typed numbers above 6 are too large here.
const std::string kSmallBoard = MapRules({"@@@", "@@@"}, kPlainFields);  // six panels

struct NumberCase {
    const char* name;
    bool smallBoard;
    // The remaining fields are the expected state of the number entry (visible and text) and the
    // answering player number, 0 for none.
    int selectFirst;  // 0: no player selected
    const char* keys;
    bool shown;
    const char* text;
    int answerPlayer;
};

class TypedNumberTest : public MainWindowTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(TypedNumberTest, ShowsTwoDigitsNeverAbovePanelCount) {
    const NumberCase& c = GetParam();
    Start();
    if (c.smallBoard) W().game().AcceptRuleString(kSmallBoard);
    if (c.selectFirst > 0) Key(static_cast<char>('0' + c.selectFirst));
    Keys(c.keys);
    EXPECT_EQ(C().typedPanelLabel->isVisible(), c.shown);
    EXPECT_EQ(C().typedPanelCaption->isVisible(), c.shown);
    EXPECT_EQ(Text(C().typedPanelLabel), c.text);
    EXPECT_EQ(PlayerNumber(S().AnswerPlayer), c.answerPlayer);
}

// Traces: on 25 panels "37" is too large, so only the 7 is kept and "07" is shown; "259" gives 25,
// then 59 is too large, which leaves "09"; on six panels "59" gives 05, then neither 59 nor 9
// fits, so the entry shows "00".
INSTANTIATE_TEST_SUITE_P(
    Keys, TypedNumberTest,
    ::testing::Values(NumberCase{"TwoDigits", false, 2, "14", true, "14", 2},
                      NumberCase{"TooLargeKeepsTheLastDigit", false, 2, "37", true, "07", 2},
                      NumberCase{"OnlyTheLastTwoCount", false, 1, "259", true, "09", 1},
                      NumberCase{"OneSelectsWhileNobodyAnswers", false, 0, "1", false, "00", 1},
                      NumberCase{"ZeroOpensTheEntry", false, 0, "0", true, "00", 0},
                      NumberCase{"HighDigitsNeverSelect", false, 0, "5", true, "05", 0},
                      NumberCase{"SmallBoardFits", true, 3, "56", true, "06", 3},
                      NumberCase{"SmallBoardTooLarge", true, 3, "7", true, "00", 3},
                      NumberCase{"SmallBoardTooLargeAfterDigit", true, 3, "59", true, "00", 3}),
    test::CaseName());

struct KeyCase {
    const char* name;
    const char* before;  // keys that set the scene
    const char* keys;
    int answerPlayer;
    // The snapshot index starts at 1; a through or a wrong answer adds one, and undo or redo moves
    // it back or forward.
    int snapshotIndex;
};

class KeyMapTest : public MainWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyMapTest, ActsOnlyWhereTheButtonsAllow) {
    const KeyCase& c = GetParam();
    Start();
    Keys(c.before);
    Keys(c.keys);
    EXPECT_EQ(PlayerNumber(S().AnswerPlayer), c.answerPlayer);
    EXPECT_EQ(S().SnapshotIndex, c.snapshotIndex);
}

// Example: "--" passes two questions, giving 3, "u" undoes to 2 and "f" redoes to 3; at the start
// "u" has nothing to undo and the index stays 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMapTest,
    ::testing::Values(
        KeyCase{"LowerRSelectsCyan", "", "r", 1, 1}, KeyCase{"UpperGSelectsMagenta", "", "G", 2, 1},
        KeyCase{"WSelectsYellow", "", "w", 3, 1}, KeyCase{"BIsNoPlayerOfThree", "", "bB", 0, 1},
        KeyCase{"WrongWithNobodySelected", "", "*M", 0, 1},
        KeyCase{"ThroughWhileSelected", "2", "-T", 2, 1},
        KeyCase{"ThroughBetweenQuestions", "", "-", 0, 2},
        KeyCase{"ThroughByLetter", "", "t", 0, 2}, KeyCase{"SlashCancels", "2", "/", 0, 1},
        KeyCase{"XCancels", "3", "x", 0, 1}, KeyCase{"EscapeCancels", "3", "\x1b", 0, 1},
        KeyCase{"EscapeWithNobodySelected", "", "\x1b", 0, 1},
        KeyCase{"WrongAnswer", "2", "*", 0, 2}, KeyCase{"SecondPlayerKeyIsADigit", "2", "3", 2, 1},
        KeyCase{"EnterWithNumberButNobody", "", "05\r", 0, 1},
        KeyCase{"UndoByLetter", "--", "u", 0, 2}, KeyCase{"RedoByLetter", "--u", "f", 0, 3},
        KeyCase{"UndoAtStart", "", "u", 0, 1}),
    test::CaseName());

class InputTest : public MainWindowTest {};

TEST_F(InputTest, PageKeysAndFunctionKeys) {
    Start();
    Keys("--");
    // Page Up undoes and Page Down redoes; F-keys select players by number.
    KeyCode(Qt::Key_PageUp);
    EXPECT_EQ(S().SnapshotIndex, 2);
    KeyCode(Qt::Key_PageDown);
    EXPECT_EQ(S().SnapshotIndex, 3);
    KeyCode(Qt::Key_PageDown);
    EXPECT_EQ(S().SnapshotIndex, 3) << "nothing to redo";
    KeyCode(Qt::Key_F4);
    EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 0) << "F4 does nothing with three players";
    KeyCode(Qt::Key_F2);
    EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 2);
}

TEST_F(InputTest, KeysWithCtrlOrAltAreLeftToShortcuts) {
    Start();
    // Ctrl and Alt combinations are left alone, but a digit from the numeric keypad still selects.
    QTest::keyClick(W().windowHandle(), '1', Qt::ControlModifier);
    QTest::keyClick(W().windowHandle(), '2', Qt::AltModifier);
    EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 0);
    QTest::keyClick(W().windowHandle(), '3', Qt::KeypadModifier);
    EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 3) << "the numeric keypad is the operator's";
}

TEST_F(InputTest, RestingPlayerCannotBeSelected) {
    Start();
    Key('1');
    TypePanel(13);
    Keys("2*");  // Magenta sits out two questions
    // A wrong answer makes Magenta rest two questions: two marks, the box in the off colour, and
    // no key or click can select her.
    ASSERT_EQ(S().RestCount[1], 2);
    EXPECT_EQ(Text(C().restMarkLabels[1]), "●●");
    EXPECT_EQ(BackgroundOf(C().scoreBoxes[1]), ColorTable()[0].ColorRgb);
    KeyCode(Qt::Key_F2);
    Key('2');
    Click(C().playerNameLabels[1]);
    EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 0);
}

TEST_F(InputTest, KeysReachTheEngineWhateverHasTheFocus) {
    Start();
    C().throughButton->setFocus();
    ASSERT_EQ(W().focusWidget(), C().throughButton);
    QSignalSpy thru(C().throughButton, &QPushButton::clicked);
    C().throughButton->setAutoDefault(true);  // a button that Enter would press
    Key('\r');
    // The window takes Enter before the focused default button sees it.
    EXPECT_EQ(thru.count(), 0) << "the window consumed Enter";
    Key('2');
    EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 2);
    Key('\x1b');
    // A key the window does not act on still reaches the focused button (which lost the
    // focus while it was disabled).
    C().throughButton->setFocus();
    // After Escape cancels, Space is a key the window ignores, so the refocused through button
    // receives it, clicks, and the through advances the snapshot to 2.
    KeyCode(Qt::Key_Space);
    EXPECT_EQ(thru.count(), 1);
    EXPECT_EQ(S().SnapshotIndex, 2);
    // Keys for another window are not the operator's.
    QWidget other;
    other.show();
    QTest::keyClick(other.windowHandle(), '1');
    EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 0);
}

TEST_F(InputTest, EnterWithoutNumberSwitchesCandidateBlinking) {
    Start();
    Key('1');
    Key('\r');
    EXPECT_TRUE(S().ShowCandidates);
    // "00" counts as no number, so Enter switches the blinking off again.
    Keys("00\r");
    EXPECT_FALSE(S().ShowCandidates);
}

TEST_F(InputTest, EveryPartOfAScoreBoxButTheLetter) {
    Start();
    for (int p = 0; p < 3; ++p) {
        const std::vector<QWidget*> parts{C().scoreBoxes[p], C().playerNameLabels[p],
                                          C().restMarkLabels[p], C().scoreFrames[p],
                                          C().scoreLabels[p]};
        for (QWidget* part : parts) {
            SCOPED_TRACE(part->objectName().toStdString());
            Click(part);
            // Clicking any of these parts selects player index p, and the cancel button clears the
            // selection before the next part is clicked.
            EXPECT_EQ(S().AnswerPlayer, p);
            Click(C().cancelButton);
            EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 0);
        }
        Click(C().playerColorLabels[p]);
        EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 0) << "the letter box does nothing";
    }
}

TEST_F(InputTest, DoubleClicksSwitchTheAnsweringPlayersCandidates) {
    Start();
    DoubleClick(C().scoreLabels[2]);
    EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 3) << "the first click selects";
    EXPECT_TRUE(S().ShowCandidates) << "the double click switches the blinking on";
    DoubleClick(C().playerNameLabels[0]);
    EXPECT_TRUE(S().ShowCandidates) << "another player's box changes nothing";
    QTest::mouseDClick(C().scoreFrames[2], Qt::LeftButton);
    EXPECT_FALSE(S().ShowCandidates);
    QTest::mouseDClick(C().playerColorLabels[2], Qt::LeftButton);
    EXPECT_FALSE(S().ShowCandidates) << "the letter box does nothing";
}

TEST_F(InputTest, PanelClicksOnEveryPart) {
    Start();
    Click(C().panelNumberLabels[12]);
    // Panels stay locked until a player is selected, and the first panel taken has to be index 12,
    // the start panel.
    EXPECT_EQ(S().Cell(12), kEmptyCell) << "no player selected: the panels are locked";
    Click(C().scoreBoxes[0]);
    Click(C().panelNumberLabels[0]);
    EXPECT_EQ(S().Cell(0), kEmptyCell) << "the first panel must be the start panel";
    Click(C().panelColorLabels[12]);
    EXPECT_EQ(S().Cell(12), 1);
    Click(C().playerNameLabels[1]);
    Click(C().panelFrames[11]);
    EXPECT_EQ(S().Cell(11), 2);
    // Each taken panel is followed by a 600 ms pause, recorded through the fixture's waiter.
    EXPECT_EQ(waits_, (std::vector<int>{600, 600})) << "a pause after each taken panel";
}

TEST_F(InputTest, RefusedPanelKeepsTheTypedNumber) {
    Start();
    Key('2');
    // Panel 7 is refused because the start panel has not been taken yet, so the typed "07" stays
    // visible; Enter after 13 takes the start panel and hides the entry.
    TypePanel(7);
    EXPECT_EQ(S().Cell(6), kEmptyCell);
    EXPECT_TRUE(C().typedPanelLabel->isVisible());
    EXPECT_EQ(Text(C().typedPanelLabel), "07");
    Keys("13\r");
    EXPECT_EQ(S().Cell(12), 2);
    EXPECT_FALSE(C().typedPanelLabel->isVisible());
}

}  // namespace
}  // namespace velmoc::test
