// 早押しモード in the main window: the first buzz of a player who may answer selects that player
// as the number key does, a resting player's buzz is shown and ignored, the order and its gaps
// in the status area and the results window, buzzer keys, controllers through SDL's virtual
// joysticks, the assignments kept in velmoc.conf, the dialog's lamps, and the mode off.
#include <QFile>
#include <QSettings>
#include <memory>

#include "MainWindowFixture.h"
#include "support/CaseNames.h"
#include "support/VirtualPad.h"
#include "ui/audience/AudienceWindow.h"
#include "ui/buzz/BuzzBridge.h"
#include "ui/buzz/BuzzSettings.h"
#include "ui/buzz/BuzzSetupDialog.h"
#include "ui/dialogs/ResultsWindow.h"
#include "ui/main/DialogCommands.h"
#include "ui/main/MainAudience.h"
#include "ui/main/MainBuzz.h"

namespace velmoc::test {
namespace {

// A bound on waiting for the input thread, never reached when it works.
constexpr int kPatienceMs = 10'000;

// Main-window fixture for the buzz mode, reached through B(); the conf file lives in the test's
// folder so WriteConf can prepare it before Start reads it.
class BuzzTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Set before Start, so the window reads and writes its buzz settings in this test's own
        // folder.
        files_.ConfPath = dir_ / "velmoc.conf";
    }
    MainBuzz& B() { return W().buzz(); }
    // A hidden label counts as no order, so "" means nothing is shown, whatever text the label may
    // still hold.
    std::string Order() { return B().Label()->isVisible() ? Text(B().Label()) : ""; }
    // Only the cue names, in the order they were played; the modes are dropped.
    std::vector<std::string> Cues() {
        std::vector<std::string> names;
        for (const auto& [name, mode] : sounds_) names.push_back(name);
        return names;
    }
    // Overwrites the whole file. The ASSERT returns only from this helper, so after a failed open
    // the test itself goes on.
    void WriteConf(const QString& text) {
        QFile file(QString::fromStdString((dir_ / "velmoc.conf").string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
};

TEST_F(BuzzTest, ModeOffChangesNothing) {
    // Player1 is bound to A but Mode=false: A must reach the window as an ordinary key and the
    // handed-in presses below must be ignored.
    WriteConf(QStringLiteral("[Buzz]\nFormat=1\nMode=false\nPlayer1=key:%1\n").arg(Qt::Key_A));
    Start();
    EXPECT_FALSE(Item("mnuBuzz")->isChecked());
    EXPECT_FALSE(B().Bridge().Running()) << "nothing of SDL's joysticks is started";
    B().Take({{0, 100}, {1, 101}});
    KeyCode(Qt::Key_A);
    EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 0);
    EXPECT_TRUE(B().Order().Entries().empty());
    EXPECT_EQ(Order(), "");
    // The start jingle may or may not be recorded; any other cue would mean a buzz was acted on.
    EXPECT_TRUE(sounds_.empty() || Cues() == std::vector<std::string>{"Velmostart.wav"});
}

TEST_F(BuzzTest, FirstBuzzSelectsAsTheNumberKeyDoesAndLaterOnesAreKept) {
    Start();
    Trigger("mnuBuzz");
    ASSERT_TRUE(B().Mode());
    Trigger("mnuAudience");
    ASSERT_NE(W().audience().Window(), nullptr);
    sounds_.clear();
    // Handed in out of order, one millisecond apart: the earlier press wins.
    B().Take({{2, 5001}, {1, 5000}});
    // The pairs are player index and time: index 1 pressed at 5000, before index 2 at 5001, so the
    // selected player number is 2.
    EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 2);
    EXPECT_EQ(Enabled(), "Cancel Miss");
    EXPECT_EQ(Cues(), (std::vector<std::string>{"Push2.wav", "Buzz.wav"}));
    const std::string selected = Status();
    B().Take({{0, 5040}});
    EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 2) << "a later buzz changes nothing";
    // Gaps are measured from the first press: 5001 − 5000 gives +1ms for index 2, 5040 − 5000
    // gives +40ms for index 0, the press that came after the selection.
    EXPECT_EQ(Order(), "早押し  ①マゼンタ  ②イエロー +1ms  ③シアン +40ms");
    // The audience window shows the very same text as the status area.
    EXPECT_EQ(W().audience().Window()->Picture().Buzz.toStdString(), Order());

    // The same as the key 2, from the same state.
    Key('\x1b');
    // Escape cancels the buzz's selection, then the key 2 selects by hand; the status must come
    // out as it did after the buzz.
    Key('2');
    EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 2);
    EXPECT_EQ(Status(), selected);

    Trigger("mnuInfo");
    ResultsWindow* results = W().dialogCommands().Results();
    ASSERT_NE(results, nullptr);
    const auto* lines = results->findChild<QLabel*>(QStringLiteral("lblBuzzOrder"));
    ASSERT_NE(lines, nullptr);
    // The results window heads the list with the question number and puts each entry on its own
    // line, unlike the one-line status area.
    EXPECT_EQ(Text(lines), "早押し (第1問)\n①マゼンタ\n②イエロー +1ms\n③シアン +40ms");

    // The question ends: the status area clears, the results window keeps the last question.
    TypePanel(BestCandidate());
    EXPECT_EQ(Order(), "");
    // rfind at position 0 checks that the text still starts with the first question's heading
    // after the question ended.
    EXPECT_EQ(Text(lines).rfind("早押し (第1問)\n", 0), 0u) << Text(lines);
}

TEST_F(BuzzTest, RestingPlayersBuzzIsShownAndIgnored) {
    Start();
    Trigger("mnuBuzz");
    // Magenta selects and takes the best panel, then Cyan answers wrong, which leaves Cyan
    // resting, as the assertion checks.
    Key('2');
    TypePanel(BestCandidate());
    Key('1');
    Key('*');
    ASSERT_GT(S().RestCount[0], 0) << "Cyan sits out";
    B().Take({{0, 100}, {2, 130}});
    // Cyan pressed first but rests, so the next press, index 2, is selected as player 3; its gap
    // is 130 − 100 = +30ms.
    EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 3);
    EXPECT_EQ(Order(), "早押し  ①シアン(休み)  ②イエロー +30ms");
}

TEST_F(BuzzTest, NoSelectionWhilePlayIsLocked) {
    Start();
    Trigger("mnuBuzz");
    // The operator selects player 1 by key; a buzz while a player is selected must not replace it.
    Key('1');
    B().Take({{1, 10}});
    EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 1) << "the operator selected first";
    Key('\x1b');
    // After Escape the same buzz of index 1 selects player number 2.
    B().Take({{1, 20}});
    EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 2) << "open again after the cancel";
}

TEST_F(BuzzTest, BuzzerKeyFromTheSavedSettings) {
    // Player3 is bound to A; the Audience group written before it checks that other groups in the
    // file do not upset the reading.
    WriteConf(
        QStringLiteral("[Audience]\nFormat=1\n\n[Buzz]\nFormat=1\nMode=true\nPlayer3=key:%1\n")
            .arg(Qt::Key_A));
    Start();
    EXPECT_TRUE(Item("mnuBuzz")->isChecked());
    KeyCode(Qt::Key_A);
    EXPECT_EQ(PlayerNumber(S().AnswerPlayer), 3);
    // S is bound to nobody, so it is no buzz and does not enter the order; only Yellow's press is
    // shown.
    KeyCode(Qt::Key_S);  // nobody's buzzer: left to the window
    EXPECT_EQ(Order(), "早押し  ①イエロー");
}

TEST_F(BuzzTest, ControllerThroughTheVirtualJoystickAndHotPlug) {
    Start();
    Trigger("mnuBuzz");
    // Waits for the input thread before plugging the virtual pad, so the pad's arrival is seen.
    ASSERT_TRUE(B().Bridge().WaitUntilReady());
    auto pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad->Plugged()) << SDL_GetError();
    ASSERT_TRUE(QTest::qWaitFor([&] { return B().Bridge().Devices().size() == 1; }, kPatienceMs));
    BuzzAssignments buttons;
    for (int p = 0; p < kPlayerCount; ++p) {
        // Every player gets the pad's ordinal 1 and its own button p, so button 1 selects index 1,
        // player number 2, and button 2 selects player 3.
        buttons.players[p] = {BuzzButton::Kind::Controller, pad->Guid(), 1, p, {}};
    }
    // Stands in for the modal dialog: mnuBuzzConfig applies whatever the runner returns.
    B().SetDialogRunner([&](QWidget*, const BuzzAssignments&, BuzzBridge&) { return buttons; });
    Trigger("mnuBuzzConfig");
    pad->Press(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return PlayerNumber(S().AnswerPlayer) == 2; }, kPatienceMs));

    pad.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return B().Bridge().Devices().empty(); }, kPatienceMs));
    // Player 2's selection is cancelled while the pad is away, so that after the pad comes back,
    // button 2 can select player 3 through the kept assignment.
    Key('\x1b');
    pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return B().Bridge().Devices().size() == 1; }, kPatienceMs));
    pad->Press(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return PlayerNumber(S().AnswerPlayer) == 3; }, kPatienceMs))
        << "plugged in again, the same buzzer";
    pad.reset();
    Trigger("mnuBuzz");
    // Turning the mode off stops the input.
    EXPECT_FALSE(B().Bridge().Running());
}

TEST_F(BuzzTest, AssignmentsSavedAndReadBackBesideOtherGroups) {
    WriteConf(QStringLiteral("[Audience]\nFormat=1\nBackground=#102030\n"));
    Start();
    BuzzAssignments buttons;
    // A controller with a 32-character GUID that is not plugged in, kept with its device name, and
    // the space key for player 2.
    buttons.players[0] = {BuzzButton::Kind::Controller, std::string(32, 'a'), 2, 7, "Arcade Stick"};
    buttons.players[1] = {BuzzButton::Kind::Key, "", 1, Qt::Key_Space, {}};
    B().SetDialogRunner([&](QWidget*, const BuzzAssignments&, BuzzBridge&) { return buttons; });
    Trigger("mnuBuzzConfig");
    // The dialog's answer and then the mode turned on must both reach the file.
    Trigger("mnuBuzz");
    const QString conf = QString::fromStdString((dir_ / "velmoc.conf").string());
    const BuzzSettings read = LoadBuzzSettings(conf);
    EXPECT_TRUE(read.Mode);
    EXPECT_EQ(read.Buttons, buttons);
    EXPECT_EQ(read.Buttons.players[0].device, "Arcade Stick") << "named while it is missing";
    // The Audience group written before Start must survive the buzz settings being written.
    EXPECT_EQ(QSettings(conf, QSettings::IniFormat).value(QStringLiteral("Audience/Background")),
              QStringLiteral("#102030"));
}

struct ButtonTextCase {
    std::string name;
    QString text;
    BuzzButton expected;
};

// Each case is named by its name field through CaseName.
class BuzzButtonTextTest : public ::testing::TestWithParam<ButtonTextCase> {};
using test::PrintTo;

// Every text that does not parse must come out as a default BuzzButton, not as a partly filled
// one.
TEST_P(BuzzButtonTextTest, Read) {
    EXPECT_EQ(BuzzButtonFromText(GetParam().text), GetParam().expected);
}

const std::string kGuid = "03000000c82d00000090000011010000";

// A controller text needs a 32-digit lower-case GUID, an ordinal of 1 or more and a button of 0 or
// more; a key text needs a number; every case that breaks one of these, or names another kind,
// gives the default button.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuzzButtonTextTest,
    ::testing::Values(
        ButtonTextCase{"Controller",
                       QStringLiteral("pad:03000000c82d00000090000011010000:1:3"),
                       {BuzzButton::Kind::Controller, kGuid, 1, 3, {}}},
        ButtonTextCase{"Key", QStringLiteral("key:65"), {BuzzButton::Kind::Key, "", 1, 65, {}}},
        ButtonTextCase{"Empty", QString(), {}},
        ButtonTextCase{"ShortGuid", QStringLiteral("pad:03000000:1:3"), {}},
        ButtonTextCase{
            "UpperCaseGuid", QStringLiteral("pad:03000000C82D00000090000011010000:1:3"), {}},
        ButtonTextCase{
            "OrdinalZero", QStringLiteral("pad:03000000c82d00000090000011010000:0:3"), {}},
        ButtonTextCase{
            "NegativeButton", QStringLiteral("pad:03000000c82d00000090000011010000:1:-1"), {}},
        ButtonTextCase{"KeyNotANumber", QStringLiteral("key:A"), {}},
        ButtonTextCase{"UnknownKind", QStringLiteral("mouse:1"), {}}),
    test::CaseName());

TEST_F(BuzzTest, DialogAssignsByPressAndLightsTheLamps) {
    Start();
    BuzzAssignments current;
    current.players[2] = {BuzzButton::Kind::Controller, kGuid, 1, 0, "Buzz Box"};  // unplugged
    std::array<QString, kPlayerCount> names{QStringLiteral("A"), QStringLiteral("B"),
                                            QStringLiteral("C")};
    // Constructing the dialog starts the bridge; it is not opened modally, so the test drives it
    // directly.
    BuzzSetupDialog dialog(current, names, B().Bridge());
    EXPECT_TRUE(B().Bridge().Running()) << "the input runs while the dialog is open";
    const auto* devices = dialog.findChild<QLabel*>(QStringLiteral("lblBuzzDevices"));
    ASSERT_NE(devices, nullptr);
    // A missing controller is listed by its stored device name and GUID.
    EXPECT_NE(Text(devices).find("Buzz Box (" + kGuid + ")"), std::string::npos)
        << "the missing controller named";

    dialog.findChild<QPushButton*>(QStringLiteral("cmdBuzzSet1"))->click();
    // Clicking the first set button arms player index 0; a press assigns to the armed player and
    // disarms, leaving kNoPlayer.
    EXPECT_EQ(dialog.Armed(), 0);
    const BuzzButton key{BuzzButton::Kind::Key, "", 1, Qt::Key_Q, {}};
    dialog.Press(key);
    EXPECT_EQ(dialog.Armed(), kNoPlayer);
    EXPECT_EQ(dialog.Assignments().players[0], key);
    // The lamps show whose button was pressed: Q now lights index 0, and W, bound to nobody,
    // lights the kNoPlayer lamp.
    EXPECT_TRUE(dialog.LampLit(0));
    EXPECT_FALSE(dialog.LampLit(kNoPlayer));
    dialog.Press({BuzzButton::Kind::Key, "", 1, Qt::Key_W, {}});
    EXPECT_TRUE(dialog.LampLit(kNoPlayer)) << "a button of nobody";

    // A button belongs to one player.
    dialog.Arm(1);
    // Assigning Q to index 1 takes it away from index 0 and leaves index 2's controller as it was.
    dialog.Press(key);
    EXPECT_EQ(dialog.Assignments().players[1], key);
    EXPECT_EQ(dialog.Assignments().players[0], BuzzButton{});
    EXPECT_EQ(dialog.Assignments().players[2], current.players[2]);
}

}  // namespace
}  // namespace velmoc::test
