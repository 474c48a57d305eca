// Start-up from the saved settings and the confirmed exit that writes them.
#include <fstream>
#include <iterator>

#include "MainWindowFixture.h"

namespace velmoc::test {
namespace {

class StartExitTest : public MainWindowTest {
  protected:
    // Reads in binary so the file's \r\n line endings reach the comparison unchanged.
    std::string IniText() {
        std::ifstream in(files_.IniPath, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(StartExitTest, FirstGameOnTheDefaultBoard) {
    Start();
    EXPECT_EQ(W().windowTitle().toStdString(), "Velmo色");
    EXPECT_EQ(S().SnapshotIndex, 1);
    EXPECT_EQ(S().PanelCount, 25);
    EXPECT_EQ(Status(), "色を指定して下さい。");
    EXPECT_EQ(Enabled(), "Thru Jingle");
    const char* names[] = {"シアン", "マゼンタ", "イエロー"};
    const char* letters[] = {"Ｃ", "Ｍ", "Ｙ"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Text(C().playerNameLabels[k]), names[k]);
        EXPECT_EQ(Text(C().playerColorLabels[k]), letters[k]);
        EXPECT_EQ(Text(C().restMarkLabels[k]), "");
        EXPECT_TRUE(C().scoreBoxes[k]->isVisible());
    }
    ExpectBoardShown();
    EXPECT_FALSE(C().typedPanelLabel->isVisible());
    EXPECT_TRUE(prompter_.calls.empty());
}

TEST_F(StartExitTest, SavedSettingsBecomeCurrent) {
    Settings s;
    s.Saved.Speed = 2;
    s.Saved.Dialog = false;
    s.Saved.SoundON = false;
    s.Saved.WindowSize = 1.25f;
    s.Current.PanelJudge = false;
    Start(s);
    EXPECT_EQ(W().game().Options().Speed, 2);
    EXPECT_FALSE(W().game().Options().Dialog);
    EXPECT_FALSE(W().game().Options().SoundON);
    // Current.PanelJudge was set off before Start, yet the game reports it on: Start does not
    // carry that field over.
    EXPECT_TRUE(W().game().Options().PanelJudge) << "on at every start";
    EXPECT_EQ(settings_.Current.WindowSize, 1.25f);
    EXPECT_EQ(W().LayoutFactor(), 1.25f);
    Key('1');
    TypePanel(13);
    // With Speed 2, typing panel 13 after choosing player 1 records the single 300 ms pause.
    EXPECT_EQ(waits_, (std::vector<int>{300})) << "fast: half the pause";
}

TEST_F(StartExitTest, CancelKeepsTheProgramAndTheFile) {
    Start();
    prompter_.answers = {false};
    // A refused confirmation makes close() return false, so no ini file is written.
    EXPECT_FALSE(W().close());
    EXPECT_TRUE(W().isVisible());
    EXPECT_FALSE(std::filesystem::exists(files_.IniPath));
    ASSERT_EQ(prompter_.calls.size(), 1u);
    const auto& call = prompter_.calls[0];
    EXPECT_EQ(call.title, "終了");
    EXPECT_EQ(call.text, "終了します。よろしいですか？");
    EXPECT_TRUE(call.confirm);
    EXPECT_EQ(call.icon, PromptIcon::Warning);
    EXPECT_EQ(call.defaultButton, PromptDefault::Cancel);
}

TEST_F(StartExitTest, OkWritesTheSettingsWithTheWindowPosition) {
    Settings s;
    s.Saved.Speed = 3;
    s.InfoLeft = 4500;
    Start(s);
    // Pixels become twips at 15 each: x 100 gives MainLeft 1500 and y 50 gives MainTop 750, as the
    // expected text shows.
    W().move(100, 50);
    prompter_.answers = {true};
    EXPECT_TRUE(W().close());
    // Keys come out in a fixed order with CRLF endings, booleans as True, and a WindowSize of 1
    // without decimals.
    EXPECT_EQ(IniText(),
              "[velmoc]\r\nSoundON=True\r\nDialog=True\r\nScoreBoard=True\r\nSpeed=3\r\n"
              "MainLeft=1500\r\nMainTop=750\r\nInfoLeft=4500\r\nInfoTop=0\r\nWindowSize=1\r\n");
}

TEST_F(StartExitTest, PositionsOffTheScreenNeverStopTheExit) {
    // Each position is traced through the pixel-to-twip factor of 15: -20 gives 0, 10 gives 150,
    // and 3000 or 2500 give 45000 or 37500, both held at 32767.
    const std::pair<QPoint, std::pair<int, int>> cases[] = {
        {QPoint(-20, 10), {0, 150}},           // partly left of the screen: written as 0
        {QPoint(3000, 2500), {32767, 32767}},  // beyond 16 bits of twips: clamped
    };
    for (const auto& [where, expected] : cases) {
        Start();
        W().move(where);
        prompter_.answers = {true};
        EXPECT_TRUE(W().close());
        EXPECT_EQ(settings_.MainLeft, expected.first);
        EXPECT_EQ(settings_.MainTop, expected.second);
        Settings back;
        // Reloading the file checks that the written value, and not just the in-memory setting,
        // carries the clamp.
        LoadSettings(files_.IniPath, back, {});
        EXPECT_EQ(back.MainLeft, expected.first);
        // Destroying the window lets the next round's Start build a fresh one.
        window_.reset();
    }
}

}  // namespace
}  // namespace velmoc::test
