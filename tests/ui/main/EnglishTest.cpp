// The English interface: the main window's menus and a dialog speak English, no text is cut
// off at the standard window size, and the files written stay the same bytes as from the
// Japanese interface.
#include <QCheckBox>
#include <QGroupBox>
#include <QMenuBar>
#include <QRadioButton>
#include <array>
#include <memory>
#include <optional>

#include "MainWindowFixture.h"
#include "support/CaseNames.h"
#include "support/EnglishInterface.h"
#include "support/FileText.h"
#include "ui/audience/AudienceSettingsDialog.h"
#include "ui/buzz/BuzzSetupDialog.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/LanguageDialog.h"
#include "ui/dialogs/PlayerNamesDialog.h"
#include "ui/dialogs/ResultsWindow.h"
#include "ui/dialogs/RuleChangeDialog.h"
#include "ui/dialogs/SettingsDialog.h"
#include "ui/editor/BoardEditorDialog.h"
#include "ui/main/MainBuzz.h"
#include "ui/net/NetworkDialog.h"

namespace velmoc {
namespace {

using test::HasJapanese;
using test::PrintTo;

// A caption as it is drawn: the access-key marks removed, "&&" kept as one "&".
QString Drawn(QString text) {
    // A literal "&&" is first parked as \x01 so that removing the single access-key ampersands
    // cannot touch it, then turned back into one "&". For example, "Save && &Quit" → "Save \x01
    // &Quit" → "Save \x01 Quit" → "Save & Quit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

int TextWidth(const QWidget* w, const QString& text) {
    int widest = 0;
    // A multi-line caption needs only as much width as its longest line, measured in the widget's
    // own font after the access-key marks are removed.
    for (const QString& line : Drawn(text).split(QLatin1Char('\n'))) {
        widest = std::max(widest, w->fontMetrics().horizontalAdvance(line));
    }
    return widest;
}

// Every caption of `root` that is wider than the room its control gives it.
std::vector<std::string> ClippedTexts(const QWidget* root) {
    std::vector<std::string> clipped;
    // findChildren searches the whole widget tree under root, not only direct children.
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        // Controls that would stay hidden when root is shown are skipped, since their size never
        // reaches the operator.
        if (!w->isVisibleTo(root)) continue;
        QString text;
        int room = 0;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            // A word-wrapped label reflows instead of clipping, and an empty label has nothing to
            // clip.
            if (label->wordWrap() || label->text().isEmpty()) continue;
            text = label->text();
            room = label->contentsRect().width();
        } else if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
            text = box->title();
            // A group box title is given the box width less two average character widths, as an
            // allowance for the frame at both ends.
            room = box->width() - 2 * w->fontMetrics().averageCharWidth();
        } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
            text = static_cast<const QAbstractButton*>(w)->text();
            // The room is the widget width less the part of its size hint that is not text, such
            // as the indicator and spacing. Example: a size hint of 120 with text 100 leaves 20 of
            // indicator, so a widget 110 wide has 90 of room.
            room = w->width() - (w->sizeHint().width() - TextWidth(w, text));
        } else if (const auto* button = qobject_cast<const QPushButton*>(w)) {
            text = button->text();
            room = button->width() - 6;  // the frame and a pixel of air a side
        } else {
            continue;
        }
        const int width = TextWidth(w, text);
        // Equal width still fits; only a caption strictly wider than its room is reported.
        if (width > room) {
            clipped.push_back(w->objectName().toStdString() + ": \"" + text.toStdString() +
                              "\" needs " + std::to_string(width) + " pixels, has " +
                              std::to_string(room));
        }
    }
    return clipped;
}

class EnglishTest : public test::MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The English interface is held in an optional so that a test can reset() it partway
        // through and repeat the same steps under the Japanese captions.
        english_.emplace();
        ASSERT_TRUE(english_->Loaded());
    }
    void ExpectNothingClipped(const QWidget& window) {
        // Each clipped caption is added as its own non-fatal failure, so one run lists every
        // problem in the window instead of stopping at the first.
        for (const std::string& text : ClippedTexts(&window)) {
            ADD_FAILURE() << window.objectName().toStdString() << " cuts off " << text;
        }
    }
    std::optional<test::EnglishInterface> english_;
};

struct CaptionCase {
    const char* name;
    const char* objectName;
    const char* caption;
};

class EnglishMenuTest : public EnglishTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(EnglishMenuTest, ShowsTheEnglishCaption) {
    Start();
    const CaptionCase& c = GetParam();
    const QString name = QString::fromLatin1(c.objectName);
    QString shown;
    // Menu actions are searched first, then push buttons. A name matching neither leaves shown
    // empty, so the comparison fails rather than crashing.
    if (const auto* item = W().findChild<QAction*>(name)) {
        shown = item->text();
    } else if (const auto* button = W().findChild<QPushButton*>(name)) {
        shown = button->text();
    }
    // The raw text is compared, so the expected caption includes its & access-key mark.
    EXPECT_EQ(shown.toStdString(), c.caption);
}

INSTANTIATE_TEST_SUITE_P(Window, EnglishMenuTest,
                         ::testing::Values(CaptionCase{"FileMenu", "mnufile", "&File"},
                                           CaptionCase{"GameMenu", "mnuGame", "&Game"},
                                           CaptionCase{"ConfigMenu", "mnuConfig", "&Config"},
                                           CaptionCase{"HelpMenu", "mnuHelp", "&Help"},
                                           CaptionCase{"OpenReplay", "mnuROpen",
                                                       "&Open Replay File..."},
                                           CaptionCase{"Language", "mnuLanguage", "&Language..."},
                                           CaptionCase{"Through", "cmdThru", "&Through"},
                                           CaptionCase{"Forward", "cmdFwd", "&Fwd"}),
                         test::CaseName());

// Every menu item, button and label of the main window is English; only the players' names,
// which are the game's data, stay as they were given.
TEST_F(EnglishTest, TheMainWindowHasNoJapaneseLeft) {
    Start();
    const GameState& s = S();
    for (const QAction* item : W().findChildren<QAction*>()) {
        EXPECT_FALSE(HasJapanese(item->text())) << item->objectName().toStdString();
    }
    for (const QWidget* w : W().findChildren<QWidget*>()) {
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
        // A widget is at most one of these two kinds. For any other widget text stays empty.
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
        bool isName = false;
        // A caption is exempt only if it equals one player's name exactly. Any other text on any
        // visible or hidden child must be free of Japanese.
        for (int k = 0; k < s.PlayerCount; ++k) {
            isName = isName || text.toStdString() == s.PlayerName[k];
        }
        if (!isName) {
            EXPECT_FALSE(HasJapanese(text)) << w->objectName().toStdString();
        }
    }
    EXPECT_EQ(C().statusLabel->text(), QStringLiteral("Choose a colour."));
}

TEST_F(EnglishTest, TheSettingsDialogSpeaksEnglish) {
    SettingsDialog dialog(PlayOptions{}, QSize(28800, 16200));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Settings"));
    EXPECT_EQ(dialog.findChild<QCheckBox*>(QStringLiteral("chkSilent"))->text(),
              QStringLiteral("&Sound"));
    EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("fraSize"))->title(),
              QStringLiteral("Window Size"));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->text(),
              QStringLiteral("&Cancel"));
}

// At the standard window size, the smallest the operator sees them, with the English captions.
TEST_F(EnglishTest, NothingIsCutOffInTheMainWindow) {
    Start();
    // Asserting the standard size first stops the test if the settings give a larger window, where
    // captions would have more room and clipping could go unseen.
    ASSERT_EQ(settings_.Current.WindowSize, 1.0f);
    ExpectNothingClipped(W());
}

TEST_F(EnglishTest, NothingIsCutOffInTheDialogs) {
    Start();
    const QSize screen(28800, 16200);
    // Dialogs of different types are kept as QWidget so one loop can show and measure each. They
    // are destroyed when the test ends.
    std::vector<std::unique_ptr<QWidget>> dialogs;
    dialogs.push_back(std::make_unique<SettingsDialog>(PlayOptions{}, screen));
    dialogs.push_back(std::make_unique<RuleChangeDialog>(RuleValues{50, 2}, 1, prompter_));
    NameValues names;
    names.PlayerName.fill("Player");
    dialogs.push_back(std::make_unique<PlayerNamesDialog>(names, prompter_));
    auto results = std::make_unique<ResultsWindow>();
    // The results window is given the running game state before it is shown, so its labels are
    // filled when measured.
    results->InfoRef(S());
    dialogs.push_back(std::move(results));
    dialogs.push_back(std::make_unique<AboutDialog>(prompter_));
    dialogs.push_back(std::make_unique<BoardEditorDialog>(nullptr, S().RuleString, prompter_));
    dialogs.push_back(std::make_unique<AudienceSettingsDialog>(AudienceSettings{}, prompter_));
    dialogs.push_back(std::make_unique<LanguageDialog>(InterfaceLanguage::System));
    // The page name and status text go through QCoreApplication::translate with the NetworkLink
    // context, so they appear in the loaded English as the running program would show them.
    dialogs.push_back(std::make_unique<NetworkDialog>(
        nullptr, NetworkSettings{},
        std::vector<PageAddress>{
            {QCoreApplication::translate("velmoc::NetworkLink", "操作パッド"),
             QStringLiteral("http://192.168.100.100:8642/pad#0123456789abcdef0123456789abcdef")}},
        QCoreApplication::translate("velmoc::NetworkLink", "停止中です。")));
    const std::array<QString, kPlayerCount> players{
        QStringLiteral("Player 1"), QStringLiteral("Player 2"), QStringLiteral("Player 3")};
    dialogs.push_back(
        std::make_unique<BuzzSetupDialog>(BuzzAssignments{}, players, W().buzz().Bridge()));
    for (const auto& dialog : dialogs) {
        // Each dialog is shown so its layout sets the controls' sizes before they are measured,
        // then hidden before the next one.
        dialog->show();
        ExpectNothingClipped(*dialog);
        dialog->hide();
    }
}

// The replay file and the game log are the game's, not the interface's: the same game written
// from either interface gives the same bytes.
TEST_F(EnglishTest, FilesAreTheSameBytesFromEitherInterface) {
    // Start() inside the lambda begins a fresh game each time, so both runs play exactly the same
    // moves before writing the log and then the replay file.
    const auto write = [this](const char* suffix) {
        Start();
        Key('1');
        TypePanel(13);
        Key('-');
        Key('2');
        TypePanel(BestCandidate());
        Key('3');
        Key('*');
        const std::filesystem::path log = dir_ / (std::string("game") + suffix + ".log");
        const std::filesystem::path replay = dir_ / (std::string("game") + suffix + ".vrp");
        // The queued file name answers the next file dialog, so it is set again before each
        // command.
        prompter_.files = {QString::fromStdString(log.string())};
        Trigger("mnuLogWrite");
        prompter_.files = {QString::fromStdString(replay.string())};
        Trigger("mnuRSave");
        return std::make_pair(test::ReadBytes(log), test::ReadBytes(replay));
    };
    const auto english = write("-en");
    // The list is checked for entries before back() is read from it.
    ASSERT_FALSE(prompter_.calls.empty());
    EXPECT_EQ(prompter_.calls.back().title, "Save Replay File");  // the English interface spoke
    // Resetting the optional ends the English interface for the second run, as the Japanese title
    // checked after it shows.
    english_.reset();
    const auto japanese = write("-ja");
    EXPECT_EQ(prompter_.calls.back().title, "再現ファイルの保存");
    // The non-empty check keeps two empty files from passing as equal.
    EXPECT_FALSE(english.first.empty());
    EXPECT_EQ(english.first, japanese.first);
    EXPECT_EQ(english.second, japanese.second);
}

}  // namespace
}  // namespace velmoc
