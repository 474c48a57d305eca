#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include "AutosaveChild.h"
#include "MainWindowFixture.h"
#include "files/AutosaveFile.h"
#include "files/Crc32.h"
#include "support/ChildProcess.h"
#include "ui/main/MainAutosave.h"

namespace velmoc::test {
namespace {

// How long a child that ends by itself may take before it counts as hung.
constexpr std::chrono::seconds kChildEndLimit(60);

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
    int Told(const std::string& title) const {
        int n = 0;
        for (const auto& call : prompter_.calls) n += call.title == title ? 1 : 0;
        return n;
    }
    // The autosave file of the window's game as the child prints it: "game <CRC-32>".
    std::string GameCheck() {
        char text[16];
        std::snprintf(text, sizeof text, "%08X",
                      static_cast<unsigned>(Crc32(AutosaveFile::Write(W().game()).Bytes)));
        return std::string("game ") + text;
    }
    static std::string GameLine(const std::string& said) {
        const std::size_t at = said.find("game ");
        return at == std::string::npos ? std::string() : said.substr(at, said.find('\n', at) - at);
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
    EXPECT_EQ(S().Cell(11), 0);
    EXPECT_EQ(S().TakenCount, 0);  // 12 is no first panel: nothing was taken
    Keys("113\r");
    Restart(true);
    EXPECT_EQ(S().Cell(12), 1);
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

// The program really killed in the middle of a game, once its last change is on the disk, then
// started again. (Without the wait, a kill while the writer thread is on its way finds the
// game before the last changes, whole: see the store's and the writer's tests.)
TEST_F(AutosaveTest, KilledWithSigkillAndStartedAgain) {
    for (int questions : {1, 3, 6}) {
        SCOPED_TRACE("questions " + std::to_string(questions));
        const std::filesystem::path data = dir_ / ("kill" + std::to_string(questions));
        const std::string keys =
            "113\r" + std::string(static_cast<std::size_t>(questions - 1), '-');
        ChildProcess child(AutosaveChildArguments(data.string(), keys, ChildStop::Flushed));
        ASSERT_TRUE(child.Started());
        const std::string said = child.ReadUntil("ready");
        ASSERT_NE(said.find("ready"), std::string::npos) << said;
        const int status = child.Kill(SIGKILL);
        ASSERT_TRUE(WIFSIGNALED(status));

        files_.AutosaveFolder = data;
        Restart(true);
        EXPECT_TRUE(Asked());
        EXPECT_EQ(S().SnapshotIndex, questions + 1);
        EXPECT_EQ(S().Cell(12), 1);
        EXPECT_EQ(S().ThruStreak, questions - 1);
        ExpectBoardShown();
        EXPECT_EQ(GameCheck(), GameLine(said));
    }
}

struct StopCase {
    const char* name;
    int signal;  // 0: none, the child ends by itself
    ChildStop stop;
    const char* keys;
    bool asked;  // the game differs from a fresh start
};

// The program stopped from outside: a kill, a logout's SIGTERM (and SIGHUP, SIGINT), or the
// desktop session's end through the session manager; all but the kill write the game and leave
// without the exit question. The next start asks only for a game worth having, and that game
// comes back exactly as the stopped program held it.
TEST_F(AutosaveTest, StoppedFromOutsideAndStartedAgain) {
    const StopCase cases[] = {
        {"UntouchedKilled", SIGKILL, ChildStop::Flushed, "", false},
        {"UntouchedTerminated", SIGTERM, ChildStop::Signals, "", false},
        {"MidGameTerminated", SIGTERM, ChildStop::Signals, "113\r2*--u", true},
        {"MidGameHungUp", SIGHUP, ChildStop::Signals, "113\r-", true},
        {"MidGameInterrupted", SIGINT, ChildStop::Signals, "113\r", true},
        {"UndoneToTheStartTerminated", SIGTERM, ChildStop::Signals, "113\ru", true},
        {"UntouchedSessionEnded", 0, ChildStop::SessionEnd, "", false},
        {"MidGameSessionEnded", 0, ChildStop::SessionEnd, "113\r2*--u", true},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path data = dir_ / c.name;
        ChildProcess child(AutosaveChildArguments(data.string(), c.keys, c.stop));
        ASSERT_TRUE(child.Started());
        const std::string said = child.ReadUntil("ready");
        ASSERT_NE(said.find("ready"), std::string::npos) << said;
        const int status = c.signal != 0 ? child.Kill(c.signal) : child.Wait(kChildEndLimit);
        if (c.signal == SIGKILL) {
            ASSERT_TRUE(WIFSIGNALED(status));
        } else {
            // Left through its own exit, without asking anything.
            ASSERT_TRUE(WIFEXITED(status)) << status;
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_TRUE(std::filesystem::exists(data / "running"));
            EXPECT_FALSE(std::filesystem::exists(data / "last-game.vrp"));
        }

        files_.AutosaveFolder = data;
        Restart(true);
        EXPECT_EQ(Asked(), c.asked);
        EXPECT_EQ(GameCheck(), GameLine(said)) << "nothing lost";
        EXPECT_EQ(SetAsideFiles(), 0);
        ExpectBoardShown();
    }
}

struct ChangeCase {
    const char* name;
    std::function<void()> change;
    bool asked;
};

// A game that is just what a start shows is not asked about; any change makes it worth asking.
TEST_F(AutosaveTest, OnlyAGameThatDiffersFromAFreshStartIsAskedAbout) {
    const ChangeCase cases[] = {
        {"Nothing", [] {}, false},
        {"AResetOfAnUntouchedGame",
         [this] {
             prompter_.answers = {true};
             Trigger("mnuReset");
         },
         false},
        {"AQuestion", [this] { Keys("113\r"); }, true},
        {"AThrough", [this] { Keys("-"); }, true},
        {"AQuestionUndone", [this] { Keys("113\ru"); }, true},
        {"PanelJudgementOff", [this] { Trigger("mnuJudge"); }, true},
        {"TemporaryRules", [this] { W().game().SetTemporaryRules(30, 1); }, true},
        {"AName", [this] { W().game().SetPlayerName(1, "山田"); }, true},
        {"ANewBoard",
         [this] {
             W().game().AcceptRuleString(MapRules({"@@@", "@@@", "@@@"}, kPlainFields));
         },
         true},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        files_.AutosaveFolder = dir_ / c.name;
        Start();
        c.change();
        const std::string before = GameCheck();
        Restart(true);
        EXPECT_EQ(Asked(), c.asked);
        EXPECT_EQ(GameCheck(), before);
        EXPECT_EQ(SetAsideFiles(), 0);
        // Declining keeps the game beside the new one.
        Restart(false);
        EXPECT_EQ(SetAsideFiles(), c.asked ? 1 : 0);
    }
}

// The writer thread fails: the operator is told once, on the window's thread, for a run of
// failures however long, and again after a write succeeded and the next one fails.
TEST_F(AutosaveTest, AFailingWriteIsToldOnce) {
    Start();
    const std::filesystem::path autosave = files_.AutosaveFolder / "autosave.vrp";
    const auto blockTheFile = [&] {
        W().autosave().Flush();
        std::filesystem::remove(autosave);
        std::filesystem::create_directory(autosave);  // a rename cannot replace a folder
    };
    const auto tellings = [&] {
        W().autosave().Flush();
        QCoreApplication::sendPostedEvents();
        return Told("自動保存");
    };
    blockTheFile();
    Keys("113\r");
    EXPECT_EQ(tellings(), 1);
    Keys("--u");
    EXPECT_EQ(tellings(), 1);
    ASSERT_FALSE(prompter_.calls.empty());
    EXPECT_EQ(
        prompter_.calls.back().text,
        "ゲームを自動保存できませんでした。\rディスクの空きと保存先フォルダを確かめてください。");
    EXPECT_EQ(prompter_.calls.back().icon, PromptIcon::Warning);

    std::filesystem::remove(autosave);
    Keys("f");
    EXPECT_EQ(tellings(), 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(autosave));
    blockTheFile();
    Keys("-");
    EXPECT_EQ(tellings(), 2);
}

}  // namespace
}  // namespace velmoc::test
