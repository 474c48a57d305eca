// The file commands from the menu: the file dialogs they ask for, saving and loading a replay
// file, the overwrite and discard questions, refused files, the game log, names the files
// cannot hold, and a board from the editor that is played, saved and read back.
#include <QImage>

#include "MainWindowFixture.h"
#include "files/GameFiles.h"
#include "files/GameLogWriter.h"
#include "render/BoardLook.h"
#include "render/BoardPainter.h"
#include "support/CaseNames.h"
#include "support/FileText.h"
#include "ui/dialogs/ResultsWindow.h"
#include "ui/main/DialogCommands.h"
#include "ui/main/FileCommands.h"

namespace velmoc::test {
namespace {

using test::PrintTo;

// Each filter is a description and a pattern joined by '|', with the pairs also joined by '|'.
const char* const kReplayFilter = "再現ファイル (*.vrp)|*.vrp|すべてのファイル(*.*)|*.*";
const char* const kLogFilter = "ログファイル (*.log)|*.log|すべてのファイル(*.*)|*.*";

// What a replay file keeps of a game.
struct Facts {
    std::string rules;
    std::array<std::string, kPlayerCount> names;
    int index = 0;
    int redo = 0;
    int taken = 0;
    bool bell = false;
    int attackIndex = 0;
    Grid board{};
    std::array<int, kPlayerCount> score{}, rest{}, correct{}, wrong{};
    bool operator==(const Facts&) const = default;
};

Facts FactsOf(const GameState& s) {
    // The values are given in the order the Facts fields are declared, since aggregate
    // initialisation follows field order.
    return {s.RuleString, s.PlayerName, s.SnapshotIndex, s.RedoCount,
            s.TakenCount, s.BellRung,   s.AttackIndex,   s.Board,
            s.Score,      s.RestCount,  s.CorrectCount,  s.WrongCount};
}

QString Q(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

class FileCommandTest : public MainWindowTest {
  protected:
    // Four questions and an undo, so that the history has a redo row.
    void PlaySome() {
        Key('1');
        TypePanel(13);
        Key('-');
        Key('2');
        TypePanel(BestCandidate());
        Key('3');
        Key('*');
        Key('U');
        // A failed ASSERT in a helper returns only from PlaySome, not from the calling test. The
        // test goes on but is already marked failed.
        ASSERT_EQ(S().SnapshotIndex, 4);
        ASSERT_EQ(S().RedoCount, 1);
    }
    std::filesystem::path Path(const char* name) { return dir_ / name; }
};

struct RequestCase {
    const char* item;
    bool save;
    const char* title;
    const char* filter;
    const char* ext;
    const char* name;
};

void PrintTo(const RequestCase& c, std::ostream* os) {
    *os << c.item;
}

class FileRequestTest : public FileCommandTest, public testing::WithParamInterface<RequestCase> {};

// No file name is queued, so the file dialog returns none, the same as the operator cancelling it.
TEST_P(FileRequestTest, TheDialogIsSetUpAndCancellingDoesNothing) {
    const RequestCase& c = GetParam();
    Start();
    Key('-');
    Trigger(c.item);
    ASSERT_EQ(prompter_.fileCalls.size(), 1u);
    const ScriptedPrompter::FileCall& call = prompter_.fileCalls[0];
    EXPECT_EQ(call.save, c.save);
    EXPECT_EQ(call.title, c.title);
    EXPECT_EQ(call.filter, c.filter);
    EXPECT_EQ(call.defaultExt, c.ext);
    EXPECT_EQ(call.fileName, c.name);
    // Cancelling asks nothing further, leaves the game at snapshot 2 from Key('-'), and writes no
    // file.
    EXPECT_TRUE(prompter_.calls.empty()) << "no question, no message";
    EXPECT_EQ(S().SnapshotIndex, 2);
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

INSTANTIATE_TEST_SUITE_P(Files, FileRequestTest,
                         testing::Values(RequestCase{"mnuROpen", false, "再現ファイルの読み込み",
                                                     kReplayFilter, ".vrp", "velmoc.vrp"},
                                         RequestCase{"mnuRSave", true, "再現ファイルの保存",
                                                     kReplayFilter, ".vrp", "velmoc.vrp"},
                                         RequestCase{"mnuLogWrite", true, "ログファイルの書き出し",
                                                     kLogFilter, ".log", "velmoc.log"}),
                         [](const testing::TestParamInfo<RequestCase>& info) {
                             // The menu item's object name becomes the test name, which is why
                             // each instance needs a different item.
                             return info.param.item;
                         });

TEST_F(FileCommandTest, SavedGameLoadsBackWithItsHistory) {
    Start();
    PlaySome();
    // A Japanese player name is set before saving, so reading the file back must restore non-ASCII
    // text.
    W().game().SetPlayerName(0, "山田");
    const Facts saved = FactsOf(S());
    prompter_.files = {Q(Path("game.vrp"))};
    Trigger("mnuRSave");
    ASSERT_EQ(prompter_.calls.size(), 1u);
    EXPECT_EQ(prompter_.calls[0].title, "再現ファイルの保存");
    EXPECT_EQ(prompter_.calls[0].text, "書き出し終了しました。");
    EXPECT_EQ(prompter_.calls[0].icon, PromptIcon::Information);
    // The file holds exactly what SaveReplayData produces for the same game, byte for byte.
    EXPECT_EQ(ReadBytes(Path("game.vrp")), GameFiles::SaveReplayData(W().game()).Bytes);

    // Another game, then the saved one again.
    prompter_.answers = {true};
    Trigger("mnuReset");
    W().game().SetPlayerName(0, "別人");
    Key('2');
    TypePanel(13);
    // Calls are cleared here so the load's single question is calls[0].
    prompter_.calls.clear();
    prompter_.files = {Q(Path("game.vrp"))};
    prompter_.answers = {true};
    Trigger("mnuROpen");
    ASSERT_EQ(prompter_.calls.size(), 1u);
    EXPECT_EQ(prompter_.calls[0].title, "再現ファイルの読み込み");
    EXPECT_EQ(prompter_.calls[0].text, "現在の分は消去されます。よろしいですか？");
    EXPECT_EQ(prompter_.calls[0].icon, PromptIcon::Warning);
    // The history position, the redo count and the changed name all come back, not only the board.
    EXPECT_TRUE(FactsOf(S()) == saved);
    EXPECT_EQ(Text(C().playerNameLabels[0]), "山田");
    ExpectBoardShown();
    EXPECT_EQ(Enabled(), "Thru Jingle Undo Fwd");
    Key('F');
    // The saved redo row survives loading, so moving forward goes from snapshot 4 to 5.
    EXPECT_EQ(S().SnapshotIndex, 5) << "the saved redo row";
}

TEST_F(FileCommandTest, LoadCancelledAtTheQuestionKeepsTheGame) {
    Start();
    PlaySome();
    prompter_.files = {Q(Path("game.vrp"))};
    Trigger("mnuRSave");
    // The undo makes the running game differ from the file, so a load that went ahead would show
    // in the Facts comparison.
    Key('U');
    const Facts before = FactsOf(S());
    prompter_.files = {Q(Path("game.vrp"))};
    prompter_.answers = {false};
    Trigger("mnuROpen");
    EXPECT_TRUE(FactsOf(S()) == before);
}

struct OverwriteCase {
    const char* item;
    const char* title;
    bool ok;
};

void PrintTo(const OverwriteCase& c, std::ostream* os) {
    *os << c.item << (c.ok ? "Ok" : "Cancel");
}

class OverwriteTest : public FileCommandTest, public testing::WithParamInterface<OverwriteCase> {};

TEST_P(OverwriteTest, AnExistingFileIsReplacedOnlyAfterOk) {
    const OverwriteCase& c = GetParam();
    Start();
    Key('-');
    // A file with known bytes already exists, so the command must ask before replacing it.
    WriteBytes(Path("old.txt"), "old\r\n");
    prompter_.files = {Q(Path("old.txt"))};
    prompter_.answers = {c.ok};
    Trigger(c.item);
    ASSERT_GE(prompter_.calls.size(), 1u);
    const ScriptedPrompter::Call& ask = prompter_.calls[0];
    EXPECT_TRUE(ask.confirm);
    EXPECT_EQ(ask.title, c.title);
    EXPECT_EQ(ask.text, "上書きします。よろしいですか？");
    EXPECT_EQ(ask.icon, PromptIcon::Warning);
    EXPECT_EQ(ask.defaultButton, PromptDefault::Ok);
    // After Ok the file is replaced and a finished message follows. After Cancel the old bytes
    // remain and no second message comes.
    if (c.ok) {
        EXPECT_NE(ReadBytes(Path("old.txt")), "old\r\n");
        ASSERT_EQ(prompter_.calls.size(), 2u);
        EXPECT_EQ(prompter_.calls[1].text, "書き出し終了しました。");
    } else {
        EXPECT_EQ(ReadBytes(Path("old.txt")), "old\r\n");
        EXPECT_EQ(prompter_.calls.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, OverwriteTest,
    testing::Values(OverwriteCase{"mnuRSave", "再現ファイルの保存", false},
                    OverwriteCase{"mnuRSave", "再現ファイルの保存", true},
                    OverwriteCase{"mnuLogWrite", "ログファイルの書き出し", false},
                    OverwriteCase{"mnuLogWrite", "ログファイルの書き出し", true},
                    OverwriteCase{"mnuPictureWrite", "画像の書き出し", false},
                    OverwriteCase{"mnuPictureWrite", "画像の書き出し", true}),
    [](const testing::TestParamInfo<OverwriteCase>& info) {
        return std::string(info.param.item) + (info.param.ok ? "Ok" : "Cancel");
    });

struct RefusedCase {
    const char* name;
    // Makes the file's bytes from a good replay file of the running game.
    std::string (*make)(const std::string& good);
    const char* title;  // nullptr: refused without a message
    const char* text;
};

std::string ReplaceHeader(const std::string& good, const std::string& header) {
    // Everything from the first "\r\n" on is kept, so only the first line, the header, is
    // replaced.
    return header + good.substr(good.find("\r\n"));
}

const RefusedCase kRefused[] = {
    {"NotAReplayFile", [](const std::string&) { return std::string("hello\r\n"); },
     "ファイル形式エラー", "ファイル形式が違います。"},
    {"EndsEarly", [](const std::string& good) { return good.substr(0, good.size() / 2); },
     "ファイル形式エラー", "ファイル形式が違います。"},
    {"HistoryBeyondTheTable",
     [](const std::string& good) {
         std::string bytes = good;
         // status is the end of the second line. The loop then steps over one more line end per
         // player, and six characters at the start of the following line are overwritten.
         const size_t status = bytes.find("\r\n", bytes.find("\r\n") + 1);
         size_t line = status;
         for (int i = 0; i < kPlayerCount; ++i) line = bytes.find("\r\n", line + 2);
         bytes.replace(line + 2, 6, "499499");
         return bytes;
     },
     "ファイル形式エラー", "ファイル形式が違います。"},
    {"FutureVersion",
     [](const std::string& good) {
         // Only the header line changes, so the refusal comes from the version it names and not
         // from the rest of the data.
         return ReplaceHeader(good, "velmoc reappearance file ver12.00");
     },
     "ファイルバージョンエラー", "このバージョンのvrpファイルは読み込めません"},
    {"Empty", [](const std::string&) { return std::string(); }, "ファイル形式エラー",
     "ファイル形式が違います。"},
};

class RefusedFileTest : public FileCommandTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFileTest, TheOperatorIsToldAndTheGameStaysAsItWas) {
    const RefusedCase& c = GetParam();
    Start();
    PlaySome();
    // good is taken at snapshot 4 with its redo row, and 'F' then moves to 5. A load that took
    // effect would change the Facts.
    const std::string good = GameFiles::SaveReplayData(W().game()).Bytes;
    Key('F');
    const Facts before = FactsOf(S());
    WriteBytes(Path("bad.vrp"), c.make(good));
    prompter_.files = {Q(Path("bad.vrp"))};
    // True passes the discard question (calls[0]), so the message in calls[1] comes from reading
    // the file.
    prompter_.answers = {true};
    Trigger("mnuROpen");
    ASSERT_EQ(prompter_.calls.size(), 2u);
    const ScriptedPrompter::Call& told = prompter_.calls[1];
    EXPECT_FALSE(told.confirm);
    EXPECT_EQ(told.title, c.title);
    EXPECT_EQ(told.text, c.text);
    EXPECT_EQ(told.icon, PromptIcon::Error);
    EXPECT_TRUE(FactsOf(S()) == before);
    ExpectBoardShown();
    // The game still responds after the refusal: undo goes from 5 back to 4.
    Key('U');
    EXPECT_EQ(S().SnapshotIndex, 4) << "the game plays on";
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedFileTest, testing::ValuesIn(kRefused), test::CaseName());

TEST_F(FileCommandTest, AChosenFileThatIsGoneEndsTheCommandSilently) {
    Start();
    Key('-');
    prompter_.files = {Q(Path("nothing.vrp"))};
    // The file does not exist: there is no message, and the game stays at snapshot 2.
    Trigger("mnuROpen");
    EXPECT_TRUE(prompter_.calls.empty());
    EXPECT_EQ(S().SnapshotIndex, 2);
}

TEST_F(FileCommandTest, TheLogIsWritten) {
    Start();
    PlaySome();
    prompter_.files = {Q(Path("game.log"))};
    Trigger("mnuLogWrite");
    const std::string bytes = ReadBytes(Path("game.log"));
    // The log is exactly what GameLogWriter produces for the current state, with CRLF line ends.
    EXPECT_EQ(bytes, GameLogWriter::Write(S()).Bytes);
    EXPECT_NE(bytes.find("\r\n"), std::string::npos);
    ASSERT_EQ(prompter_.calls.size(), 1u);
    EXPECT_EQ(prompter_.calls[0].title, "ログファイルの書き出し");
    EXPECT_EQ(prompter_.calls[0].text, "書き出し終了しました。");
    EXPECT_EQ(prompter_.calls[0].icon, PromptIcon::Information);
}

// The board as the audience screen shows it, at the size chosen beside the file name.
TEST_F(FileCommandTest, TheBoardPictureIsWrittenAtTheChosenSize) {
    Start();
    PlaySome();
    prompter_.files = {Q(Path("board.png"))};
    // Choice 0 picks the first entry of kPictureSizes, which writes a 1280 × 720 image; the
    // default entry is a different size.
    prompter_.choices = {0};
    Trigger("mnuPictureWrite");
    ASSERT_EQ(prompter_.lastChoices.size(), static_cast<qsizetype>(kPictureSizes.size()));
    EXPECT_EQ(prompter_.lastChoices[kDefaultPictureSize].toStdString(), "1920 × 1080");
    ASSERT_EQ(prompter_.fileCalls.size(), 1u);
    EXPECT_EQ(prompter_.fileCalls[0].title, "画像の書き出し");
    EXPECT_EQ(prompter_.fileCalls[0].defaultExt, ".png");
    const QImage image(QString::fromStdString(Path("board.png").string()));
    ASSERT_EQ(image.size(), QSize(1280, 720));
    // The painter's layout for the written image's size is rebuilt to find each panel. The pixel
    // tested is 10% in from the panel's left edge at mid-height, and it must equal the panel
    // frame's colour on the main window.
    BoardLook look(S());
    look.Rebuild();
    const PictureLayout layout = BoardPainter::Layout(image.size(), true);
    for (int i = 0; i < S().PanelCount; ++i) {
        const QRectF r = BoardPainter::PanelRect(layout, look.Picture(), i);
        const QColor probe = image.pixelColor(static_cast<int>(r.left() + r.width() * 0.1),
                                              static_cast<int>(r.center().y()));
        EXPECT_EQ(probe, C().panelFrames[i]->palette().color(QPalette::Window)) << i;
    }
    ASSERT_EQ(prompter_.calls.size(), 1u);
    EXPECT_EQ(prompter_.calls[0].text, "書き出し終了しました。");

    prompter_.calls.clear();
    // A folder that does not exist makes the write fail, which is reported with a message instead
    // of the finished one.
    prompter_.files = {Q(Path("no-such-folder") / "board.png")};
    Trigger("mnuPictureWrite");
    ASSERT_EQ(prompter_.calls.size(), 1u);
    EXPECT_EQ(prompter_.calls[0].text, "ファイルに書き込めませんでした。");
}

TEST_F(FileCommandTest, AFolderThatCannotBeWrittenIsReported) {
    Start();
    prompter_.files = {Q(Path("no-such-folder") / "game.vrp")};
    Trigger("mnuRSave");
    ASSERT_EQ(prompter_.calls.size(), 1u);
    EXPECT_EQ(prompter_.calls[0].title, "再現ファイルの保存");
    EXPECT_EQ(prompter_.calls[0].text, "ファイルに書き込めませんでした。");
    EXPECT_EQ(prompter_.calls[0].icon, PromptIcon::Error);
}

struct NameCase {
    const char* item;
    const char* title;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.item;
}

class UnwritableNameTest : public FileCommandTest, public testing::WithParamInterface<NameCase> {};

TEST_P(UnwritableNameTest, TheNameIsToldBeforeAnyDialog) {
    Start();
    // Player 1's name is one the files cannot hold. The command warns about it, naming the magenta
    // player, and opens no file dialog.
    W().game().SetPlayerName(1, "Kim 김");
    Trigger(GetParam().item);
    EXPECT_TRUE(prompter_.fileCalls.empty());
    ASSERT_EQ(prompter_.calls.size(), 1u);
    const ScriptedPrompter::Call& told = prompter_.calls[0];
    EXPECT_FALSE(told.confirm);
    EXPECT_EQ(told.title, GetParam().title);
    // find() returning 0 means the message begins with this phrase.
    EXPECT_EQ(told.text.find("マゼンタのプレイヤー名「Kim 김」"), 0u) << told.text;
    EXPECT_EQ(told.icon, PromptIcon::Warning);
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

INSTANTIATE_TEST_SUITE_P(Files, UnwritableNameTest,
                         testing::Values(NameCase{"mnuRSave", "再現ファイルの保存"},
                                         NameCase{"mnuLogWrite", "ログファイルの書き出し"}),
                         [](const testing::TestParamInfo<NameCase>& info) {
                             return info.param.item;
                         });

TEST_F(FileCommandTest, ABoardFromTheEditorIsPlayedSavedAndReadBack) {
    Start();
    Key('1');
    TypePanel(13);
    // Opening the results window first lets the test check that the edit command closes it before
    // loading the new board.
    Trigger("mnuInfo");
    // A 3 x 3 board, start panel 5, no attack chance, limit 20, penalty 1.
    const std::string drawn = MapRules({"@@@", "@@@", "@@@"}, "050         30201");
    std::string handed;
    DialogRunners runners;
    // The runner replaces the editor dialog. It records the rule string handed to it and returns
    // Ok with the drawn board.
    runners.Editor = [&](QWidget*, const std::string& rules,
                         Prompter&) -> std::optional<EditResult> {
        handed = rules;
        return EditResult{true, drawn};
    };
    W().dialogCommands().SetRunners(runners);
    const int centre = PanelIndex(13);
    // Row-major index into the rule string's map, 0-based from 1-based row and column. For
    // example, row 2, column 4 gives kMapSize + 3.
    const int cell13 = (S().PanelRow[centre] - 1) * kMapSize + S().PanelCol[centre] - 1;
    Trigger("mnuEdit");
    EXPECT_EQ(handed[static_cast<size_t>(cell13)], 'A') << "the map from the board: cyan";
    EXPECT_FALSE(W().dialogCommands().ResultsOpen()) << "closed before the new board";
    EXPECT_EQ(S().RuleString, drawn);
    EXPECT_EQ(S().PanelCount, 9);
    // The edited board starts a new game: nine panels and a history at snapshot 1.
    EXPECT_EQ(S().SnapshotIndex, 1);
    ExpectBoardShown();

    Key('2');
    TypePanel(5);
    Key('-');
    Key('3');
    TypePanel(BestCandidate());
    const Facts saved = FactsOf(S());
    prompter_.files = {Q(Path("board.vrp"))};
    Trigger("mnuRSave");
    // One more move after saving makes the running game differ, so reading back must restore the
    // saved state.
    Key('1');
    TypePanel(BestCandidate());
    prompter_.files = {Q(Path("board.vrp"))};
    prompter_.answers = {true};
    Trigger("mnuROpen");
    EXPECT_TRUE(FactsOf(S()) == saved);
    EXPECT_EQ(S().PanelCount, 9);
    ExpectBoardShown();
}

TEST_F(FileCommandTest, AnEditorClosedWithoutOkLeavesTheGame) {
    Start();
    Key('1');
    TypePanel(13);
    const Facts before = FactsOf(S());
    DialogRunners runners;
    // Returning nullopt stands for the editor closed without Ok.
    runners.Editor = [](QWidget*, const std::string&, Prompter&) { return std::nullopt; };
    W().dialogCommands().SetRunners(runners);
    Trigger("mnuEdit");
    EXPECT_EQ(S().SnapshotIndex, before.index);
    EXPECT_EQ(S().Board, before.board);
    // Only the rule string after its first kMaxPanels characters is compared with the rules from
    // before.
    EXPECT_EQ(S().RuleString.substr(kMaxPanels), before.rules.substr(kMaxPanels));
}

}  // namespace
}  // namespace velmoc::test
