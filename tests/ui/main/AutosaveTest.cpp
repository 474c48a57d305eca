#include <signal.h>
#include <sys/wait.h>

#include <fstream>

#include "AutosaveChild.h"
#include "MainWindowFixture.h"
#include "support/ChildProcess.h"

namespace velmoc::test {
namespace {

class AutosaveTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        files_.AutosaveFolder = dir_ / "data";
    }
    // A start after the last run ended without the confirmed exit.
    void Restart(bool restore) {
        window_.reset();
        prompter_.calls.clear();
        prompter_.answers = {restore};
        Start();
    }
    bool Asked() const {
        for (const auto& call : prompter_.calls) {
            if (call.confirm && call.title == "復元" &&
                call.text == "前回のゲームを復元しますか？" && call.icon == PromptIcon::Question) {
                return true;
            }
        }
        return false;
    }
    int SetAsideFiles() const {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(files_.AutosaveFolder)) {
            if (entry.path().filename().string().rfind("autosave-", 0) == 0) ++n;
        }
        return n;
    }
};

TEST_F(AutosaveTest, ACrashedGameComesBackExactly) {
    Start();
    EXPECT_FALSE(Asked());
    Keys("113\r");  // Cyan takes the centre
    Keys("2*--");   // a wrong answer, two throughs
    Keys("u");      // one undo: a redo row stays
    Trigger("mnuJudge");
    W().game().SetTemporaryRules(30, 1);
    const SavedGame before = W().game().Save();
    const int streak = S().ThruStreak;

    Restart(true);
    EXPECT_TRUE(Asked());
    const SavedGame after = W().game().Save();
    EXPECT_EQ(after.RuleString, before.RuleString);
    EXPECT_EQ(after.SnapshotIndex, before.SnapshotIndex);
    EXPECT_EQ(after.RedoCount, 1);
    EXPECT_EQ(after.Rows, before.Rows);
    EXPECT_EQ(after.Records, before.Records);
    EXPECT_EQ(after.Board, before.Board);
    EXPECT_EQ(S().ThruStreak, streak);
    EXPECT_EQ(S().LimQ, 30);
    EXPECT_EQ(S().Pty, 1);
    EXPECT_FALSE(W().game().Options().PanelJudge);
    EXPECT_FALSE(Item("mnuJudge")->isChecked());
    EXPECT_EQ(Status(), "スルーです。　色を指定して下さい。");
    ExpectBoardShown();
    Key('f');  // the redo row was kept
    EXPECT_EQ(S().RedoCount, 0);
}

TEST_F(AutosaveTest, DecliningStartsANewGameAndKeepsTheOldOneAside) {
    Start();
    Keys("113\r");
    Restart(false);
    EXPECT_TRUE(Asked());
    EXPECT_EQ(S().TakenCount, 0);
    EXPECT_EQ(SetAsideFiles(), 1);
    Keys("112\r");  // the new game is kept from now on
    Restart(true);
    EXPECT_EQ(S().Cell(12), 0);
    EXPECT_EQ(S().TakenCount, 0);  // 12 is no first panel: nothing was taken
    Keys("113\r");
    Restart(true);
    EXPECT_EQ(S().Cell(13), 1);
}

TEST_F(AutosaveTest, AConfirmedExitAsksNothingNextTime) {
    Start();
    Keys("113\r");
    prompter_.answers = {true};
    W().close();
    Restart(true);
    EXPECT_FALSE(Asked());
    EXPECT_EQ(S().TakenCount, 0);
}

TEST_F(AutosaveTest, ADamagedAutosaveIsSetAsideAndTold) {
    Start();
    Keys("113\r");
    window_.reset();
    std::ofstream(files_.AutosaveFolder / "autosave.vrp", std::ios::trunc) << "not a game";
    Restart(true);
    EXPECT_TRUE(Asked());
    EXPECT_EQ(S().TakenCount, 0);
    EXPECT_EQ(SetAsideFiles(), 1);
    ASSERT_FALSE(prompter_.calls.empty());
    EXPECT_EQ(prompter_.calls.back().title, "復元");
    EXPECT_EQ(prompter_.calls.back().icon, PromptIcon::Error);
}

// The program really killed in the middle of a game, then started again.
TEST_F(AutosaveTest, KilledWithSigkillAndStartedAgain) {
    for (int questions : {1, 3, 6}) {
        SCOPED_TRACE("questions " + std::to_string(questions));
        const std::filesystem::path data = dir_ / ("kill" + std::to_string(questions));
        ChildProcess child({kAutosaveChildFlag, data.string(), std::to_string(questions)});
        ASSERT_TRUE(child.Started());
        const std::string said = child.ReadUntil("ready");
        ASSERT_NE(said.find("ready"), std::string::npos) << said;
        const int status = child.Kill(SIGKILL);
        ASSERT_TRUE(WIFSIGNALED(status));

        files_.AutosaveFolder = data;
        Restart(true);
        EXPECT_TRUE(Asked());
        EXPECT_EQ(S().SnapshotIndex, questions + 1);
        EXPECT_EQ(S().Cell(13), 1);
        EXPECT_EQ(S().ThruStreak, questions - 1);
        ExpectBoardShown();
    }
}

}  // namespace
}  // namespace velmoc::test
