// The dialogs as the main window applies them: the results window (its counts, its one
// instance, its position), player names, settings with the refresh and a new window size, and
// the temporary rule change. The modal dialogs are answered by runners that stand in for them.
#include "MainWindowFixture.h"
#include "support/CaseNames.h"
#include "ui/common/DesignUnits.h"
#include "ui/dialogs/ResultsWindow.h"
#include "ui/main/DialogCommands.h"
#include "ui/main/MainGeometry.h"

namespace velmoc::test {
namespace {

using test::PrintTo;

// Main-window fixture whose modal dialogs are answered by runners_, and whose results window is
// read label by label.
class DialogCommandTest : public MainWindowTest {
  protected:
    ResultsWindow* Info() { return W().dialogCommands().Results(); }
    // A missing label records a failure and yields "", so Counts still builds a whole line to
    // compare.
    std::string InfoText(const char* name) {
        auto* label = Info()->findChild<QLabel*>(QLatin1String(name));
        EXPECT_NE(label, nullptr) << name;
        return label != nullptr ? Text(label) : std::string();
    }
    // Questions, throughs, remaining panels, then right and wrong of each player.
    std::string Counts() {
        // For example "2 1 25 0/1 0/0 0/0": question 2, one through, 25 panels left, Cyan 0 right
        // and 1 wrong.
        std::string out =
            InfoText("lblNowQ") + " " + InfoText("lblThru") + " " + InfoText("lblRestP");
        for (int p = 1; p <= kPlayerCount; ++p) {
            const std::string n = std::to_string(p);
            out += " " + InfoText(("lblSK(" + n + ")").c_str()) + "/" +
                   InfoText(("lblGT(" + n + ")").c_str());
        }
        return out;
    }
    // Tests fill runners_, then call UseRunners before the menu command, and call it again after
    // every change.
    DialogRunners runners_;
    void UseRunners() { W().dialogCommands().SetRunners(runners_); }
};

TEST_F(DialogCommandTest, ResultsWindowFollowsTheGame) {
    Start();
    Trigger("mnuInfo");
    ASSERT_NE(Info(), nullptr);
    EXPECT_TRUE(Info()->isVisible());
    // Traced: "-" is question 1 and a through; "1*" makes Cyan wrong on question 2; "13\r" takes
    // panel 13, leaving 24 of 25 for Magenta's 1 right; U and F move back and forth between those
    // last two lines.
    const std::pair<const char*, const char*> steps[] = {
        {"", "0 0 25 0/0 0/0 0/0"},     {"-", "1 1 25 0/0 0/0 0/0"},  // a through
        {"1*", "2 1 25 0/1 0/0 0/0"},                                 // Cyan wrong
        {"2", "2 1 25 0/1 0/0 0/0"},     // Magenta selected: nothing finished yet
        {"13\r", "3 1 24 0/1 1/0 0/0"},  // ... takes the start panel
        {"U", "2 1 25 0/1 0/0 0/0"},     // undo
        {"F", "3 1 24 0/1 1/0 0/0"},     // redo
    };
    for (const auto& [keys, counts] : steps) {
        SCOPED_TRACE(keys);
        Keys(keys);
        EXPECT_EQ(Counts(), counts);
    }
    prompter_.answers = {true};
    Trigger("mnuReset");
    // The open window is refreshed by the reset without being reopened.
    EXPECT_EQ(Counts(), "0 0 25 0/0 0/0 0/0") << "a reset refreshes the open window";
    EXPECT_TRUE(Info()->InfoOpen());
}

TEST_F(DialogCommandTest, OneResultsWindowWhosePlaceIsKept) {
    Settings saved;
    saved.InfoLeft = 1500;
    saved.InfoTop = 750;
    Start(saved);
    Trigger("mnuInfo");
    // The saved place is in units 15 times the pixel: 1500 / 15 = 100 and 750 / 15 = 50.
    EXPECT_EQ(Info()->pos(), QPoint(100, 50));
    Trigger("mnuInfo");
    // A second command does not make a second window.
    EXPECT_EQ(W().findChildren<ResultsWindow*>().size(), 1);
    Info()->move(200, 120);
    Trigger("mnuInfo");
    EXPECT_EQ(Info()->pos(), QPoint(200, 120)) << "an open window only comes to the front";
    Info()->close();
    EXPECT_FALSE(W().dialogCommands().ResultsOpen());
    // Closing writes the place back in the same units: 200 × 15 = 3000 and 120 × 15 = 1800.
    EXPECT_EQ(settings_.InfoLeft, 3000);
    EXPECT_EQ(settings_.InfoTop, 1800);
    Trigger("mnuInfo");
    EXPECT_EQ(Info()->pos(), QPoint(200, 120)) << "reopened where it was closed";

    // The exit closes it and writes where it stood.
    Info()->move(30, 40);
    prompter_.answers = {true};
    EXPECT_TRUE(W().close());
    EXPECT_FALSE(Info()->InfoOpen());
    Settings back;
    // Reads back the ini the exit wrote: 30 × 15 = 450 and 40 × 15 = 600.
    LoadSettings(files_.IniPath, back, {});
    EXPECT_EQ(back.InfoLeft, 450);
    EXPECT_EQ(back.InfoTop, 600);
}

TEST_F(DialogCommandTest, NamesShowInTheScoreBoxesAndTheResultsWindow) {
    Start();
    Trigger("mnuInfo");
    NameValues handed;
    // Records what the window handed in, and answers with an empty name and an ampersand to show
    // the labels keep the text as typed.
    runners_.Names = [&handed](QWidget*, const NameValues& current,
                               Prompter&) -> std::optional<NameValues> {
        handed = current;
        NameValues names;
        names.PlayerName = {"山田太郎", "", "A&B"};
        return names;
    };
    UseRunners();
    Trigger("mnuName");
    // Player index 1's name before any change is マゼンタ.
    EXPECT_EQ(handed.PlayerName[1], "マゼンタ");
    const char* expected[] = {"山田太郎", "", "A&B"};
    for (int k = 0; k < kPlayerCount; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(S().PlayerName[k], expected[k]);
        EXPECT_EQ(Text(C().playerNameLabels[k]), expected[k]);
        // The results window numbers its labels by player number, 1 to 3, not by index.
        EXPECT_EQ(InfoText(("lblName(" + std::to_string(PlayerNumber(k)) + ")").c_str()),
                  expected[k]);
    }

    // Returning nullopt stands for the cancelled dialog.
    runners_.Names = [](QWidget*, const NameValues&, Prompter&) { return std::nullopt; };
    UseRunners();
    Trigger("mnuName");
    EXPECT_EQ(S().PlayerName[0], "山田太郎") << "cancel changes nothing";
}

// A nullopt answer stands for the cancelled dialog.
struct SettingsCase {
    const char* name;
    std::optional<ConfigResult> answer;
};

class SettingsTest : public DialogCommandTest, public testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsTest, AppliedThenTheWindowIsRefreshed) {
    const SettingsCase& c = GetParam();
    Start();
    Trigger("mnuInfo");
    const QPoint infoAt = Info()->pos();
    PlayOptions handed;
    runners_.Config = [&](QWidget*, const PlayOptions& current, QSize screen) {
        handed = current;
        EXPECT_GT(screen.width(), 0);
        return c.answer;
    };
    UseRunners();
    // Selecting player 1 and pressing Enter sets the candidates blinking; the settings command
    // must stop that, as the check on ShowCandidates shows.
    Key('1');
    Key('\r');  // the candidates blink
    Trigger("mnuCustom");
    EXPECT_EQ(handed.Speed, 1);
    EXPECT_EQ(handed.WindowSize, 1.0f);
    EXPECT_FALSE(S().ShowCandidates);
    // A cancel is compared with default PlayOptions, which are also the values the window starts
    // with.
    const PlayOptions now = c.answer ? c.answer->Values : PlayOptions{};
    const bool kept = c.answer && c.answer->KeepForNextStart;
    EXPECT_EQ(settings_.Current.SoundON, now.SoundON);
    EXPECT_EQ(settings_.Current.Speed, now.Speed);
    EXPECT_EQ(settings_.Current.WindowSize, now.WindowSize);
    EXPECT_EQ(W().game().Options().SoundON, now.SoundON);
    EXPECT_EQ(W().game().Options().Dialog, now.Dialog);
    EXPECT_EQ(W().game().Options().Speed, now.Speed);
    // Saved follows the answer only when it is kept for the next start; otherwise it keeps speed 1
    // and size 1.0.
    EXPECT_EQ(settings_.Saved.Speed, kept ? now.Speed : 1);
    EXPECT_EQ(settings_.Saved.WindowSize, kept ? now.WindowSize : 1.0f);
    EXPECT_EQ(W().LayoutFactor(), now.WindowSize);
    // The drawing surface is resized to the client area at the new size factor.
    EXPECT_EQ(C().Surface->size(), ToPixels(ClientArea(now.WindowSize)).size());
    // The jingle button is shown only with sound on.
    EXPECT_EQ(C().jingleButton->isVisibleTo(&W()), now.SoundON);
    EXPECT_TRUE(W().dialogCommands().ResultsOpen()) << "the results window stays open";
    EXPECT_TRUE(Info()->isVisible());
    EXPECT_EQ(Info()->pos(), infoAt);
    ExpectBoardShown();
}

// The arguments are sound, dialog, speed, window size and whether the values are kept for the next
// start.
ConfigResult Chosen(bool sound, bool dialog, int speed, float size, bool keep) {
    return {{sound, dialog, speed, size}, keep};
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, SettingsTest,
    testing::Values(SettingsCase{"Cancelled", std::nullopt},
                    SettingsCase{"Unchanged", Chosen(true, true, 1, 1.0f, false)},
                    SettingsCase{"LargerSilentFast", Chosen(false, false, 3, 1.25f, false)},
                    SettingsCase{"MiniKeptForNextStart", Chosen(true, false, 2, 0.5f, true)}),
    test::CaseName());

// Panel judgement belongs to its menu item: the settings dialog's answer leaves it as it was,
// whether or not the answer is kept for the next start.
TEST_F(DialogCommandTest, SettingsLeavePanelJudgementAlone) {
    Start();
    // Turns panel judgement off before the dialog, so that an answer which reset it would be seen.
    Trigger("mnuJudge");
    ASSERT_FALSE(W().game().Options().PanelJudge);
    runners_.Config = [](QWidget*, const PlayOptions&, QSize) {
        return std::optional<ConfigResult>(Chosen(false, true, 2, 1.0f, true));
    };
    UseRunners();
    Trigger("mnuCustom");
    EXPECT_EQ(W().game().Options().Speed, 2);
    EXPECT_FALSE(W().game().Options().PanelJudge);
    EXPECT_FALSE(settings_.Current.PanelJudge);
    EXPECT_FALSE(Item("mnuJudge")->isChecked());
}

TEST_F(DialogCommandTest, TemporaryRulesGoToTheGame) {
    Start();
    Key('-');
    RuleValues handed;
    int handedIndex = 0;
    // The runner gets the current rules and the snapshot index; after one through, that index is
    // 2.
    runners_.Rule = [&](QWidget*, const RuleValues& current, int snapshotIndex, Prompter&) {
        handed = current;
        handedIndex = snapshotIndex;
        return std::optional<RuleValues>(RuleValues{30, 5});
    };
    UseRunners();
    Trigger("mnuRule");
    // The defaults handed in are a limit of 50 questions and a penalty of 2.
    EXPECT_EQ(handed.LimQ, 50);
    EXPECT_EQ(handed.Pty, 2);
    EXPECT_EQ(handedIndex, 2);
    EXPECT_EQ(S().LimQ, 30);
    EXPECT_EQ(S().Pty, 5);
    // Only LimQ and Pty change; the rule string stays the default one.
    EXPECT_EQ(S().RuleString, DefaultRuleString()) << "the rule string is not touched";
}

}  // namespace
}  // namespace velmoc::test
