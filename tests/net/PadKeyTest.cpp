// Pad keys take the keyboard's path: the same result as the same keys typed, and never inside
// another action (a pause of a capture that handles events, a modal box).
#include <QDialog>

#include "NetFixture.h"

namespace velmoc::test {
namespace {

using PadKeyTest = NetTest;

// A question and its mistakes: locked keys, disabled buttons, a typed number, undo and redo.
constexpr const char* kKeys[] = {"*", "Enter", "1", "0",     "7", "Enter",  "2",        "*", "*",
                                 "3", "1",     "2", "Enter", "-", "PageUp", "PageDown", "2", "/",
                                 "1", "9",     "9", "Enter", "0", "8",      "Enter"};

Qt::Key KeyCodeOf(const char* key) {
    const std::string k = key;
    if (k == "Enter") return Qt::Key_Return;
    if (k == "PageUp") return Qt::Key_PageUp;
    if (k == "PageDown") return Qt::Key_PageDown;
    return static_cast<Qt::Key>(k[0]);
}

TEST_F(PadKeyTest, TheSameKeysLeaveTheSameGameAsTheKeyboard) {
    Start();
    std::vector<QByteArray> typed;
    std::vector<std::string> typedButtons;
    for (const char* key : kKeys) {
        KeyCode(KeyCodeOf(key));
        typed.push_back(GameJson());
        typedButtons.push_back(Enabled());
    }
    window_.reset();
    StartServer();
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        Pad(kKeys[i]);
        EXPECT_EQ(GameJson(), typed[i]) << "after key " << i << " " << kKeys[i];
        EXPECT_EQ(Enabled(), typedButtons[i]) << "after key " << i << " " << kKeys[i];
    }
}

TEST_F(PadKeyTest, AKeyDuringAPauseOfACaptureWaitsUntilTheCaptureHasEnded) {
    StartServer();
    Key('1');
    bool inPause = false;
    int padAnswerDuringPause = -1;
    std::size_t waitingDuringPause = 0;
    // The first pause handles events, as a nested wait would; the pad key comes in then.
    W().SetWaiter([&](int) {
        if (inPause || padAnswerDuringPause >= 0) return;
        inPause = true;
        EXPECT_EQ(PostKey(port_, Bearer(), KeyBody("2")).Status, 204);
        QTest::qWait(50);
        padAnswerDuringPause = PlayerNumber(S().AnswerPlayer);
        waitingDuringPause = link_->Keys().Waiting();
        inPause = false;
    });
    const int panel = BestCandidate();
    TypePanel(panel);
    EXPECT_EQ(waitingDuringPause, 1u);
    EXPECT_NE(padAnswerDuringPause, 2);
    EXPECT_EQ(S().Cell(PanelIndex(panel)), 1);  // the capture ended as Cyan's
    ASSERT_TRUE(QTest::qWaitFor([&] { return link_->Keys().Waiting() == 0; }, kLoopbackWaitMs));
    EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 2);  // then the pad's key selected Magenta
}

TEST_F(PadKeyTest, AKeyWhileAModalBoxIsUpWaitsUntilItCloses) {
    StartServer();
    QDialog box(&W());
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &box);
    EXPECT_EQ(PostKey(port_, Bearer(), KeyBody("1")).Status, 204);
    QTest::qWait(100);
    EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 0);
    EXPECT_EQ(link_->Keys().Waiting(), 1u);
    box.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return link_->Keys().Waiting() == 0; }, kLoopbackWaitMs));
    EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 1);
}

}  // namespace
}  // namespace velmoc::test
