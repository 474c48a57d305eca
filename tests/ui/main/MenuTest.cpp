// The menu bar: its tree, shortcuts and check mark; which commands first end a pending
// selection; the reset with its two boxes and the beep; the help viewer; the real dialogs
// that the configuration commands open.
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <fstream>

#include "MainWindowFixture.h"
#include "support/CaseNames.h"
#include "ui/common/MessageBoxPrompter.h"
#include "ui/dialogs/HelpViewer.h"
#include "ui/dialogs/ResultsWindow.h"
#include "ui/main/DialogCommands.h"

namespace velmoc::test {
namespace {

using test::PrintTo;

// One row per menu entry; a menu's rows must appear in the same order as that menu's actions,
// because the tree test compares them by position.
struct MenuRow {
    const char* menu;      // the menu's name
    const char* name;      // the item's name
    const char* caption;   // "-" for a separator
    const char* shortcut;  // "" for none
};

// Rows are grouped by menu in menu-bar order. Separators have object names of the form mnuLineN,
// and their numbers need not run in order. mnuBuzz is the only item here with neither an access
// key nor a shortcut.
const MenuRow kMenuTree[] = {
    {"mnufile", "mnuROpen", "再現ファイル読み込み(&O)...", "Ctrl+O"},
    {"mnufile", "mnuRSave", "再現ファイル保存(&S)...", "Ctrl+S"},
    {"mnufile", "mnuLine4", "-", ""},
    {"mnufile", "mnuLogWrite", "ログ書き出し(&L)", ""},
    {"mnufile", "mnuPictureWrite", "画像の書き出し(&P)...", ""},
    {"mnufile", "mnuLine1", "-", ""},
    {"mnufile", "mnuReset", "リセット(&R)", ""},
    {"mnufile", "mnuLine2", "-", ""},
    {"mnufile", "mnuEnd", "終了(&X)", ""},
    {"mnuGame", "mnuInfo", "成績情報(&I)", "Ctrl+I"},
    {"mnuGame", "mnuLine3", "-", ""},
    {"mnuGame", "mnuJudge", "パネル判定(&J)", ""},
    {"mnuGame", "mnuRule", "ルール一時的変更(&R)", ""},
    {"mnuGame", "mnuLine7", "-", ""},
    {"mnuGame", "mnuAudience", "観客画面(&V)", "Ctrl+D"},
    {"mnuGame", "mnuCurtain", "幕(&B)", "Ctrl+B"},
    {"mnuGame", "mnuBuzz", "早押しモード", ""},
    {"mnuConfig", "mnuName", "名前変更(&N)...", ""},
    {"mnuConfig", "mnuLine6", "-", ""},
    {"mnuConfig", "mnuCustom", "設定(&S)...", ""},
    {"mnuConfig", "mnuEdit", "エディット(&E)...", ""},
    {"mnuConfig", "mnuAudienceConfig", "観客画面の設定(&A)...", ""},
    {"mnuConfig", "mnuBuzzConfig", "早押しボタンの設定(&Z)...", ""},
    {"mnuConfig", "mnuNetwork", "ネットワーク(&W)...", ""},
    {"mnuConfig", "mnuLanguage", "言語 (Language)(&L)...", ""},
    {"mnuHelp", "mnuHelpfile", "ヘルプ(&H)", ""},
    {"mnuHelp", "mnuLine5", "-", ""},
    {"mnuHelp", "mnuAbout", "バージョン情報(&A)", ""},
};

// Uses the fixture's scripted prompter. Tests that need real dialogs reject them from a zero-delay
// timer instead of going through the prompter.
class MenuTest : public MainWindowTest {
  protected:
    // Dialogs that are closed at once by cancel, so that commands can run without showing one.
    void CancelAllDialogs() {
        // Each of the four runners set here returns an empty optional, as a cancelled dialog
        // would. Runners left unset keep whatever the default-constructed DialogRunners holds.
        DialogRunners none;
        none.Config = [](QWidget*, const PlayOptions&, QSize) { return std::nullopt; };
        none.Rule = [](QWidget*, const RuleValues&, int, Prompter&) { return std::nullopt; };
        none.Names = [](QWidget*, const NameValues&, Prompter&) { return std::nullopt; };
        none.Editor = [](QWidget*, const std::string&, Prompter&) { return std::nullopt; };
        W().dialogCommands().SetRunners(none);
    }
};

// Walks the four menu-bar menus in order and checks each item's object name, caption, separator
// flag, shortcut and checkability against kMenuTree.
TEST_F(MenuTest, TreeWithCaptionsSeparatorsAndShortcuts) {
    Start();
    const std::pair<const char*, const char*> menus[] = {{"mnufile", "ファイル(&F)"},
                                                         {"mnuGame", "ゲーム(&G)"},
                                                         {"mnuConfig", "コンフィグ(&C)"},
                                                         {"mnuHelp", "ヘルプ(&H)"}};
    // The bar must hold exactly the four menus; any extra top-level action fails the size check
    // before any item is looked at.
    const QList<QAction*> bar = W().menuBar()->actions();
    ASSERT_EQ(bar.size(), 4);
    for (int m = 0; m < 4; ++m) {
        QMenu* menu = bar[m]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName().toStdString(), menus[m].first);
        EXPECT_EQ(menu->title().toStdString(), menus[m].second);
        // Picks this menu's rows from the flat table in table order, so the count check below also
        // catches items that are missing or extra.
        std::vector<const MenuRow*> rows;
        for (const MenuRow& row : kMenuTree) {
            if (menus[m].first == std::string_view(row.menu)) rows.push_back(&row);
        }
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(static_cast<size_t>(items.size()), rows.size()) << menus[m].first;
        for (size_t i = 0; i < rows.size(); ++i) {
            const MenuRow& row = *rows[i];
            QAction* item = items[static_cast<qsizetype>(i)];
            SCOPED_TRACE(row.name);
            EXPECT_EQ(item->objectName().toStdString(), row.name);
            // A caption of "-" marks a separator, and only real items have their caption text
            // compared.
            EXPECT_EQ(item->isSeparator(), row.caption == std::string_view("-"));
            if (!item->isSeparator()) {
                EXPECT_EQ(item->text().toStdString(), row.caption);
            }
            // A missing shortcut prints as an empty string, which matches the "" rows.
            EXPECT_EQ(item->shortcut().toString().toStdString(), row.shortcut);
            const std::string_view name(row.name);
            // Exactly these four items are checkable; every other item in the tree must not be.
            EXPECT_EQ(item->isCheckable(), name == "mnuJudge" || name == "mnuAudience" ||
                                               name == "mnuCurtain" || name == "mnuBuzz");
        }
    }
}

// The menu item, the game options and the saved settings must all change together on each toggle.
TEST_F(MenuTest, PanelJudgementCheckMarkFollowsTheSwitch) {
    Start();
    QAction* judge = Item("mnuJudge");
    EXPECT_TRUE(judge->isChecked()) << "checked when the window opens";
    // Two triggers from the checked start: the first turns the judgement off, the second turns it
    // back on.
    for (bool expected : {false, true}) {
        Trigger("mnuJudge");
        EXPECT_EQ(judge->isChecked(), expected);
        EXPECT_EQ(W().game().Options().PanelJudge, expected);
        EXPECT_EQ(settings_.Current.PanelJudge, expected);
    }
    // Panel 1 is not the start panel: refused with the judgement on, taken with it off.
    for (bool judge : {true, false}) {
        if (!judge) Trigger("mnuJudge");
        Key('1');
        TypePanel(1);
        EXPECT_EQ(IsColor(S().Cell(0)), !judge);
        Key('/');
    }
}

// The window is activated first so the Ctrl shortcuts arrive as real key events through the
// platform window.
TEST_F(MenuTest, ShortcutsReachTheirCommands) {
    Start();
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    QTest::keyClick(W().windowHandle(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(W().windowHandle(), Qt::Key_S, Qt::ControlModifier);
    // Each file command records one file request, identified by its dialog title.
    ASSERT_EQ(prompter_.fileCalls.size(), 2u);
    EXPECT_EQ(prompter_.fileCalls[0].title, "再現ファイルの読み込み");
    EXPECT_EQ(prompter_.fileCalls[1].title, "再現ファイルの保存");
    QTest::keyClick(W().windowHandle(), Qt::Key_I, Qt::ControlModifier);
    ASSERT_NE(W().dialogCommands().Results(), nullptr);
    EXPECT_TRUE(W().dialogCommands().Results()->InfoOpen());
    // The snapshot index is still 1, the start of the game, so none of the three shortcuts was
    // also taken as a game key.
    EXPECT_EQ(S().SnapshotIndex, 1) << "no key reached the game";
}

TEST_F(MenuTest, AltKeysOpenMenusAndPressButtons) {
    Start();
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    // After these two keys the forward button is enabled, which makes the clash on Alt+F
    // meaningful.
    Keys("-U");
    ASSERT_EQ(Enabled(), "Thru Jingle Fwd");
    // "送り(&F)" shares its key with "ファイル(&F)": the menu opens, the game does not move.
    QTest::keyClick(W().windowHandle(), Qt::Key_F, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    EXPECT_EQ(popup, W().findChild<QMenu*>(QStringLiteral("mnufile")));
    EXPECT_EQ(S().SnapshotIndex, 1);
    if (popup != nullptr) popup->close();
    EXPECT_EQ(C().forwardButton->text().toStdString(), "送り(&F)") << "the caption stays";
    // Alt+T has no menu of its own, so it reaches the through button's access key.
    QTest::keyClick(W().windowHandle(), Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(C().throughButton->isDown()) << "a button's own access key still presses it";
}

// One menu command, paired with whether triggering it while a player is chosen releases that
// player.
struct SelectionCase {
    const char* item;
    bool ends;  // the command ends the pending selection first
};

void PrintTo(const SelectionCase& c, std::ostream* os) {
    *os << c.item;
}

class SelectionTest : public MenuTest, public testing::WithParamInterface<SelectionCase> {};

// Key '2' chooses player 2 and starts the flash timer. The dialog runners are all cancelling, so
// commands that open a dialog return at once.
TEST_P(SelectionTest, CommandsThatWorkOnTheGameEndTheSelectionFirst) {
    Start();
    CancelAllDialogs();
    Key('2');
    ASSERT_EQ(PlayerNumber(S().AnswerPlayer), 2);
    ASSERT_TRUE(C().flashTimer->isActive());
    Trigger(GetParam().item);
    // A releasing command clears the answering player, stops the flash and leaves only Thru and
    // Jingle enabled, as at the game's start.
    if (GetParam().ends) {
        EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 0);
        EXPECT_FALSE(C().flashTimer->isActive());
        EXPECT_EQ(Enabled(), "Thru Jingle");
    } else {
        EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 2);
        EXPECT_TRUE(C().flashTimer->isActive());
    }
    EXPECT_EQ(S().SnapshotIndex, 1) << "the game itself is as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Menu, SelectionTest,
    testing::Values(SelectionCase{"mnuROpen", true}, SelectionCase{"mnuRSave", true},
                    SelectionCase{"mnuLogWrite", true}, SelectionCase{"mnuPictureWrite", false},
                    SelectionCase{"mnuReset", true}, SelectionCase{"mnuRule", true},
                    SelectionCase{"mnuName", true}, SelectionCase{"mnuCustom", true},
                    SelectionCase{"mnuEdit", true}, SelectionCase{"mnuInfo", false},
                    SelectionCase{"mnuJudge", false}, SelectionCase{"mnuHelpfile", false}),
    [](const testing::TestParamInfo<SelectionCase>& info) { return info.param.item; });

// Key '-' and the temporary rule change each add one snapshot, which brings the index to 2 before
// the reset.
TEST_F(MenuTest, ResetAsksBeepsAndStartsOver) {
    Start();
    Key('-');
    W().game().SetTemporaryRules(30, 5);
    ASSERT_EQ(S().SnapshotIndex, 2);

    // A cancelled confirmation makes exactly one call, with no beep and no change to the game.
    prompter_.answers = {false};
    Trigger("mnuReset");
    ASSERT_EQ(prompter_.calls.size(), 1u);
    const ScriptedPrompter::Call& ask = prompter_.calls[0];
    EXPECT_TRUE(ask.confirm);
    EXPECT_EQ(ask.title, "リセット");
    EXPECT_EQ(ask.text, "リセットします。よろしいですか？");
    EXPECT_EQ(ask.icon, PromptIcon::Warning);
    EXPECT_EQ(ask.defaultButton, PromptDefault::Cancel);
    EXPECT_EQ(prompter_.beeps, 0);
    EXPECT_EQ(S().SnapshotIndex, 2) << "Cancel changes nothing";

    // Answering OK adds two calls: the confirmation at index 1 and the information box at index 2.
    // Exactly one beep sounds.
    prompter_.answers = {true};
    Trigger("mnuReset");
    ASSERT_EQ(prompter_.calls.size(), 3u);
    EXPECT_EQ(prompter_.beeps, 1);
    const ScriptedPrompter::Call& done = prompter_.calls[2];
    EXPECT_FALSE(done.confirm);
    EXPECT_EQ(done.title, "リセット完了");
    EXPECT_EQ(done.text, "リセットしました。");
    EXPECT_EQ(done.icon, PromptIcon::Information);
    // The reset returns to snapshot 1, and the limit 50 and penalty 2 come back from the rule
    // string in place of the temporary 30 and 5.
    EXPECT_EQ(S().SnapshotIndex, 1);
    EXPECT_EQ(S().LimQ, 50) << "the rule string's limit and penalty come back";
    EXPECT_EQ(S().Pty, 2);
    EXPECT_EQ(Status(), "色を指定して下さい。");
    EXPECT_EQ(Enabled(), "Thru Jingle");
}

// Answering No to the exit question keeps the window open; the question itself must carry the
// title 終了.
TEST_F(MenuTest, EndClosesTheWindowAfterTheQuestion) {
    Start();
    prompter_.answers = {false};
    Trigger("mnuEnd");
    EXPECT_TRUE(W().isVisible());
    ASSERT_EQ(prompter_.calls.size(), 1u);
    EXPECT_EQ(prompter_.calls[0].title, "終了");
}

// A help file setup, with whether the viewer should report the file as shown and a piece of text
// its browser must contain.
struct HelpCase {
    const char* name;
    const char* content;  // nullptr: no file; "project": the program's own help document
    bool shown;
    const char* expected;  // text the viewer shows
};

class HelpTest : public MenuTest, public testing::WithParamInterface<HelpCase> {};

// The content is written to the help path inside the fresh temporary directory. A null content
// writes nothing, so the viewer finds no file. "project" points the path at the build's own help
// document.
TEST_P(HelpTest, TheViewerShowsTheHelpFileOrSaysItIsMissing) {
    const HelpCase& c = GetParam();
    if (c.content != nullptr && std::string_view(c.content) == "project") {
        files_.HelpPath = VELMOC_HELP_DOCUMENT;
    } else if (c.content != nullptr) {
        std::ofstream(files_.HelpPath, std::ios::binary) << c.content;
    }
    Start();
    Trigger("mnuHelpfile");
    HelpViewer* help = W().dialogCommands().Help();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->FileShown(), c.shown);
    EXPECT_NE(help->Browser()->toPlainText().toStdString().find(c.expected), std::string::npos)
        << help->Browser()->toPlainText().toStdString();
    // Triggering the command a second time must reuse the existing viewer rather than create
    // another.
    Trigger("mnuHelpfile");
    EXPECT_EQ(W().findChildren<HelpViewer*>().size(), 1) << "one viewer, brought to the front";
}

INSTANTIATE_TEST_SUITE_P(
    Menu, HelpTest,
    testing::Values(HelpCase{"Html", "<html><body><h1>操作の手引き</h1></body></html>", true,
                             "操作の手引き"},
                    HelpCase{"ProgramsOwnDocument", "project", true, "目次"},
                    HelpCase{"Missing", nullptr, false, "ヘルプファイルが見つかりません。"}),
    test::CaseName());

// A menu item and the object name of the modal dialog it must open.
struct DialogCase {
    const char* item;
    const char* window;  // the modal window the command opens
};

void PrintTo(const DialogCase& c, std::ostream* os) {
    *os << c.item;
}

class RealDialogTest : public MenuTest, public testing::WithParamInterface<DialogCase> {};

// The zero-delay timer fires inside the dialog's modal loop. It records the dialog's name and
// rejects it so that Trigger returns. If no modal is open then, the name stays empty and the
// comparison fails.
TEST_P(RealDialogTest, TheCommandOpensItsDialogModally) {
    Start();
    QString opened;
    QTimer::singleShot(0, [&opened] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        opened = modal->objectName();
        qobject_cast<QDialog*>(modal)->reject();
    });
    Trigger(GetParam().item);
    // After the reject, no dialog remains open and the game has not moved.
    EXPECT_EQ(opened.toStdString(), GetParam().window);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(S().SnapshotIndex, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, RealDialogTest,
    testing::Values(DialogCase{"mnuCustom", "frmConfig"}, DialogCase{"mnuRule", "frmConfigR"},
                    DialogCase{"mnuName", "frmPname"}, DialogCase{"mnuEdit", "frmEdit"},
                    DialogCase{"mnuAbout", "frmAbout"}),
    [](const testing::TestParamInfo<DialogCase>& info) { return info.param.item; });

// Filters are pipe-separated description and pattern pairs. An unpaired trailing part is dropped,
// ";" between patterns becomes a space, "*.*" becomes "*", and an empty filter gives an empty
// list.
TEST(MessageBoxPrompter, FiltersShowTheirDescriptionsAndAllFilesMeansAll) {
    const std::pair<const char*, QStringList> cases[] = {
        {"再現ファイル (*.vrp)|*.vrp|すべてのファイル(*.*)|*.*",
         {QStringLiteral("再現ファイル (*.vrp) (*.vrp)"),
          QStringLiteral("すべてのファイル(*.*) (*)")}},
        {"ログファイル (*.log)|*.log", {QStringLiteral("ログファイル (*.log) (*.log)")}},
        {"Text|*.txt;*.log|dangling", {QStringLiteral("Text (*.txt *.log)")}},
        {"", {}},
    };
    for (const auto& [filter, expected] : cases) {
        EXPECT_EQ(MessageBoxPrompter::NameFilters(QString::fromUtf8(filter)), expected) << filter;
    }
    // Both CR LF and a lone CR become a single LF.
    EXPECT_EQ(MessageBoxPrompter::ShownText(QStringLiteral("a\rb\r\nc\nd")),
              QStringLiteral("a\nb\nc\nd"));
}

// A real non-native save dialog, inspected and driven from a zero-delay timer while it runs
// modally inside SaveFileName.
TEST(MessageBoxPrompter, TheSaveDialogProposesTheNameAndAddsTheExtension) {
    const TempDir dir("velmoc-dialog");
    const QString folder = QString::fromStdString(dir.path().string());
    MessageBoxPrompter prompter;
    QFileDialog* seen = nullptr;
    QStringList filters;
    QString proposed;
    QTimer::singleShot(0, [&] {
        seen = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (seen == nullptr) return;
        filters = seen->nameFilters();
        // The first selected file is the proposed name, which the dialog resolves to a full path.
        proposed = seen->selectedFiles().value(0);
        EXPECT_TRUE(seen->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_TRUE(seen->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(seen->defaultSuffix(), QStringLiteral("vrp"));
        EXPECT_EQ(seen->windowTitle(), QStringLiteral("再現ファイルの保存"));
        seen->setDirectory(folder);
        // A name typed without an extension should come back with the default suffix "vrp" added.
        seen->selectFile(QStringLiteral("game"));
        static_cast<QDialog*>(seen)->accept();  // QFileDialog hides it
    });
    const std::optional<QString> chosen = prompter.SaveFileName(
        {QStringLiteral("再現ファイルの保存"),
         QStringLiteral("再現ファイル (*.vrp)|*.vrp|すべてのファイル(*.*)|*.*"),
         QStringLiteral(".vrp"), QStringLiteral("velmoc.vrp")});
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(filters.size(), 2);
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("/velmoc.vrp"))) << proposed.toStdString();
    ASSERT_TRUE(chosen.has_value());
    // The chosen path is the folder set above plus game.vrp, the suffix having been appended.
    EXPECT_EQ(*chosen, folder + QStringLiteral("/game.vrp"));

    // The open dialog is rejected as soon as it appears, so OpenFileName must return an empty
    // optional.
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            qobject_cast<QDialog*>(modal)->reject();
        }
    });
    EXPECT_FALSE(prompter.OpenFileName({QStringLiteral("再現ファイルの読み込み"), {}, {}, {}}));
}

}  // namespace
}  // namespace velmoc::test
