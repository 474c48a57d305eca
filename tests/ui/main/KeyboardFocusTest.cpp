// The keyboard belongs to the board between actions: after a menu closes (chosen or cancelled,
// from the keyboard or the mouse), after a dialog or message box closes, after the focused
// button is disabled, and after the audience or results window was clicked, the operator's keys
// act on the game and a plain letter never opens a menu. Every key here is a real key event
// delivered as the platform delivers it: to the open menu when one is open, else to the window
// that has the keyboard.
#include <QAbstractButton>
#include <QDialog>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <optional>

#include "MainWindowFixture.h"
#include "support/CaseNames.h"
#include "ui/audience/AudienceWindow.h"
#include "ui/dialogs/ResultsWindow.h"
#include "ui/main/DialogCommands.h"
#include "ui/main/MainAudience.h"

namespace velmoc::test {
namespace {

using test::PrintTo;

enum class Answer { Ok, Cancel };

// Answers each modal dialog or message box that opens, as the operator would: OK clicks the
// dialog's OK button (a box's OK), Cancel clicks its Cancel button (Escape in a box or a file
// dialog). A dialog that is still open after a few tries is rejected, so that a test fails
// instead of hanging.
class ModalAnswerer {
  public:
    explicit ModalAnswerer(Answer answer) : answer_(answer) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    int answered() const { return answered_; }

  private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        if (modal == last_ && ++tries_ > 20) {
            ADD_FAILURE() << "the dialog " << modal->objectName().toStdString() << " did not close";
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            return;
        }
        if (modal != last_) {
            last_ = modal;
            tries_ = 0;
            ++answered_;
        }
        const bool ok = answer_ == Answer::Ok;
        if (auto* button = modal->findChild<QPushButton*>(ok ? QStringLiteral("cmdOK")
                                                             : QStringLiteral("cmdCancel"))) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal); box != nullptr && ok) {
            QAbstractButton* button = box->button(QMessageBox::Ok);
            QTest::mouseClick(button != nullptr ? button : box->defaultButton(), Qt::LeftButton);
        } else if (!ok) {
            QTest::keyClick(modal->windowHandle(), Qt::Key_Escape);
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->accept();
        }
    }

    Answer answer_;
    QTimer timer_;
    QWidget* last_ = nullptr;
    int tries_ = 0;
    int answered_ = 0;
};

class KeyboardFocusTest : public MainWindowTest {
  protected:
    // With `realBoxes` the window asks with its own message boxes and file dialogs.
    void StartActive(bool realBoxes = false) {
        if (!realBoxes) {
            Start();
        } else {
            window_ = std::make_unique<MainWindow>(settings_, files_, nullptr);
            window_->SetWaiter([this](int ms) { waits_.push_back(ms); });
            window_->SetSoundSink([](SoundCue, SoundMode) {});
            window_->Load();
            window_->show();
        }
        Activate(window_.get());
    }
    static void Activate(QWidget* window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Where the platform sends a key: the open menu, else the window with the keyboard. (The
    // offscreen platform leaves a closed menu's window as the focus window; a desktop gives the
    // keyboard back to the window below.)
    static QWindow* KeyTarget(QWindow* fallback) {
        if (QWidget* popup = QApplication::activePopupWidget()) return popup->windowHandle();
        QWindow* focus = QGuiApplication::focusWindow();
        if (focus != nullptr && focus->isVisible()) return focus;
        return fallback;
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(KeyTarget(W().windowHandle()), key, modifiers);
    }
    void PressLetter(char letter, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(KeyTarget(W().windowHandle()), letter, modifiers);
    }
    void CloseOpenMenus() {
        for (int i = 0; i < 4 && QApplication::activePopupWidget() != nullptr; ++i) {
            Press(Qt::Key_Escape);
        }
    }
    QMenuBar* Bar() { return W().menuBar(); }

    // The state in which the fault showed: a player was chosen and let go, so that the button
    // that had the keyboard was disabled on the way.
    void ChooseAndCancel() {
        PressLetter('1');
        ASSERT_EQ(PlayerNumber(S().AnswerPlayer), 1);
        Press(Qt::Key_Escape);
        ASSERT_EQ(PlayerNumber(S().AnswerPlayer), 0);
    }

    // `1` chooses シアン, then F, G, C and H (menu letters the board ignores while a player is
    // answering) open no menu and change nothing; Escape lets シアン go again.
    void ExpectBoardHasTheKeys(const std::string& after) {
        SCOPED_TRACE("after " + after);
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu is still open";
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << "a dialog is still open";
        PressLetter('1');
        ASSERT_EQ(PlayerNumber(S().AnswerPlayer), 1) << "the operator key did not reach the game";
        const bool judge = Item("mnuJudge")->isChecked();
        const int snapshot = S().SnapshotIndex;
        const std::size_t asked = prompter_.calls.size();
        for (char letter : {'F', 'G', 'C', 'H'}) {
            PressLetter(letter);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr)
                << "the plain letter " << letter << " opened a menu";
            CloseOpenMenus();
            EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 1) << "after " << letter;
        }
        EXPECT_EQ(Item("mnuJudge")->isChecked(), judge);
        EXPECT_EQ(S().SnapshotIndex, snapshot);
        EXPECT_EQ(prompter_.calls.size(), asked) << "a plain letter asked something";
        Press(Qt::Key_Escape);
        EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 0);
    }
};

TEST_F(KeyboardFocusTest, MenuCommandChosenByKeyboardWhileAnswering) {
    StartActive();
    PressLetter('1');
    ASSERT_EQ(PlayerNumber(S().AnswerPlayer), 1);
    PressLetter('G', Qt::AltModifier);
    ASSERT_EQ(QApplication::activePopupWidget(), W().findChild<QMenu*>(QStringLiteral("mnuGame")));
    PressLetter('J');
    EXPECT_FALSE(Item("mnuJudge")->isChecked()) << "パネル判定 switched off";
    EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 1);
    PressLetter('G');
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "G opened the ゲーム menu";
    CloseOpenMenus();
    PressLetter('J');
    EXPECT_FALSE(Item("mnuJudge")->isChecked()) << "J switched パネル判定 back on";
    EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 1);
}

TEST_F(KeyboardFocusTest, FileMenuNeverOpensFromPlainLetters) {
    StartActive();
    ChooseAndCancel();
    PressLetter('G', Qt::AltModifier);
    PressLetter('J');
    PressLetter('F');
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "F opened the ファイル menu";
    CloseOpenMenus();
    PressLetter('X');
    EXPECT_TRUE(prompter_.calls.empty()) << "X asked to end the program";
    // Enter and the keypad's Enter never reach a menu either.
    PressLetter('1');
    Press(Qt::Key_Return);
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(prompter_.fileCalls.empty()) << "Enter opened a file dialog";
    EXPECT_FALSE(W().dialogCommands().ResultsOpen()) << "Enter opened 成績情報";
}

TEST_F(KeyboardFocusTest, DisabledFocusedButtonLeavesTheKeysOnTheBoard) {
    StartActive();
    C().throughButton->setFocus();
    ASSERT_TRUE(C().throughButton->hasFocus());
    PressLetter('1');
    ASSERT_FALSE(C().throughButton->isEnabled());
    EXPECT_NE(W().focusWidget(), nullptr) << "nothing in the window has the keyboard";
    EXPECT_NE(W().focusWidget(), Bar());
    Press(Qt::Key_Escape);
    ExpectBoardHasTheKeys("the focused button was disabled");
}

TEST_F(KeyboardFocusTest, AltAndF10StillOpenTheMenus) {
    StartActive();
    ChooseAndCancel();
    PressLetter('C', Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(),
              W().findChild<QMenu*>(QStringLiteral("mnuConfig")));
    CloseOpenMenus();
    ExpectBoardHasTheKeys("Alt+C and Escape");
    // F10 puts the menu bar in charge; a letter then opens its menu, as everywhere.
    Press(Qt::Key_F10);
    if (Bar()->hasFocus()) {
        PressLetter('H');
        EXPECT_EQ(QApplication::activePopupWidget(),
                  W().findChild<QMenu*>(QStringLiteral("mnuHelp")));
        CloseOpenMenus();
    }
    ExpectBoardHasTheKeys("F10, H and Escape");
}

TEST_F(KeyboardFocusTest, MenusOpenedWithTheMouse) {
    StartActive();
    ChooseAndCancel();
    QMenu* game = W().findChild<QMenu*>(QStringLiteral("mnuGame"));
    const QRect title = Bar()->actionGeometry(game->menuAction());
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, title.center());
    ASSERT_EQ(QApplication::activePopupWidget(), game);
    QTest::mouseClick(game, Qt::LeftButton, {}, game->actionGeometry(Item("mnuJudge")).center());
    EXPECT_FALSE(Item("mnuJudge")->isChecked());
    ExpectBoardHasTheKeys("a command chosen with the mouse");
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, title.center());
    ASSERT_EQ(QApplication::activePopupWidget(), game);
    Press(Qt::Key_Escape);
    CloseOpenMenus();
    ExpectBoardHasTheKeys("a menu opened with the mouse and cancelled");
}

TEST_F(KeyboardFocusTest, AudienceAndResultsWindowsClicked) {
    StartActive();
    ChooseAndCancel();
    W().audience().SetOpen(true);
    QWidget* audience = W().audience().Window();
    ASSERT_NE(audience, nullptr);
    Activate(audience);
    QTest::mouseClick(audience, Qt::LeftButton);
    ExpectBoardHasTheKeys("the audience window was clicked");
    W().audience().SetOpen(false);

    W().dialogCommands().OnResults();
    ResultsWindow* results = W().dialogCommands().Results();
    ASSERT_NE(results, nullptr);
    Activate(results);
    QTest::mouseClick(results, Qt::LeftButton, {}, QPoint(5, 5));
    ExpectBoardHasTheKeys("the results window was clicked");
    Activate(&W());
    ExpectBoardHasTheKeys("back from the results window");
}

// Every menu command with an access key, opened with Alt and its menu's letter and chosen with
// its own letter; a dialog it opens is closed with OK or with Cancel.
struct CommandCase {
    const char* name;
    char menu;
    char item;
};

const CommandCase kCommands[] = {
    {"ROpen", 'F', 'O'},        {"RSave", 'F', 'S'},   {"LogWrite", 'F', 'L'},
    {"PictureWrite", 'F', 'P'}, {"Reset", 'F', 'R'},   {"End", 'F', 'X'},
    {"Info", 'G', 'I'},         {"Judge", 'G', 'J'},   {"Rule", 'G', 'R'},
    {"Audience", 'G', 'V'},     {"Curtain", 'G', 'B'}, {"Name", 'C', 'N'},
    {"Custom", 'C', 'S'},       {"Edit", 'C', 'E'},    {"AudienceConfig", 'C', 'A'},
    {"BuzzConfig", 'C', 'Z'},   {"Network", 'C', 'W'}, {"Language", 'C', 'L'},
    {"Helpfile", 'H', 'H'},     {"About", 'H', 'A'},
};

struct CommandAnswerCase {
    CommandCase command;
    Answer answer;
    std::string Name;
};

std::vector<CommandAnswerCase> CommandAnswerCases() {
    std::vector<CommandAnswerCase> cases;
    for (const CommandCase& c : kCommands) {
        // The exit question answered with OK would end the program.
        if (std::string_view(c.name) != "End") {
            cases.push_back({c, Answer::Ok, std::string(c.name) + "_Ok"});
        }
        cases.push_back({c, Answer::Cancel, std::string(c.name) + "_Cancel"});
    }
    return cases;
}

class MenuCommandFocusTest : public KeyboardFocusTest,
                             public testing::WithParamInterface<CommandAnswerCase> {};

TEST_P(MenuCommandFocusTest, KeysBelongToTheBoardAfterwards) {
    const CommandAnswerCase& c = GetParam();
    StartActive();
    prompter_.answerWhenOut = c.answer == Answer::Ok;
    ChooseAndCancel();
    {
        ModalAnswerer answerer(c.answer);
        PressLetter(c.command.menu, Qt::AltModifier);
        ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "Alt did not open the menu";
        PressLetter(c.command.item);
        CloseOpenMenus();  // an item that is greyed out leaves its menu open
        QTest::qWait(1);
    }
    // The results and audience windows pass the operator's keys on; the help is for reading, and
    // the operator closes it.
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active->inherits("velmoc::HelpViewer")) {
        active->close();
        Activate(&W());
    }
    ExpectBoardHasTheKeys(c.Name);
    prompter_.answerWhenOut = false;
}

INSTANTIATE_TEST_SUITE_P(AltKeys, MenuCommandFocusTest, testing::ValuesIn(CommandAnswerCases()),
                         test::CaseName());

class MenuCancelFocusTest : public KeyboardFocusTest, public testing::WithParamInterface<char> {};

TEST_P(MenuCancelFocusTest, MenuCancelledWithEscape) {
    StartActive();
    ChooseAndCancel();
    PressLetter(GetParam(), Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    Press(Qt::Key_Escape);
    ExpectBoardHasTheKeys(std::string("Alt+") + GetParam() + " and Escape");
}

INSTANTIATE_TEST_SUITE_P(AltKeys, MenuCancelFocusTest, testing::Values('F', 'G', 'C', 'H'),
                         [](const testing::TestParamInfo<char>& info) {
                             return std::string(1, info.param);
                         });

// The program's own message boxes and file dialogs, closed with OK and with Cancel.
struct RealDialogCase {
    const char* Name;
    char menu;
    char item;
    Answer answer;
};

class RealDialogFocusTest : public KeyboardFocusTest,
                            public testing::WithParamInterface<RealDialogCase> {};

TEST_P(RealDialogFocusTest, KeysBelongToTheBoardAfterwards) {
    const RealDialogCase& c = GetParam();
    StartActive(true);
    ChooseAndCancel();
    {
        ModalAnswerer answerer(c.answer);
        PressLetter(c.menu, Qt::AltModifier);
        PressLetter(c.item);
        QTest::qWait(1);
        EXPECT_GE(answerer.answered(), 1) << "no dialog opened";
    }
    ExpectBoardHasTheKeys(c.Name);
}

INSTANTIATE_TEST_SUITE_P(Real, RealDialogFocusTest,
                         testing::Values(RealDialogCase{"ResetOk", 'F', 'R', Answer::Ok},
                                         RealDialogCase{"ResetCancel", 'F', 'R', Answer::Cancel},
                                         RealDialogCase{"EndCancel", 'F', 'X', Answer::Cancel},
                                         RealDialogCase{"OpenCancel", 'F', 'O', Answer::Cancel},
                                         RealDialogCase{"AboutOk", 'H', 'A', Answer::Ok}),
                         test::CaseName());

}  // namespace
}  // namespace velmoc::test
