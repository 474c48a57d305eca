// The sound cues as the main window plays them: the start-up cue and the jingle by button and
// key, with sounds on and off; and a whole game at standard speed on the real sound player,
// through SDL's silent dummy driver, with its pauses and its synchronous cues.
#include <algorithm>
#include <cstdlib>

#include "MainWindowFixture.h"
#include "sound/SoundPlayer.h"
#include "support/CaseNames.h"

namespace velmoc::test {
namespace {

using Cue = std::pair<std::string, SoundMode>;
using test::PrintTo;

struct JingleCase {
    const char* name;
    bool soundOn;
    bool byKey;
};

class JingleTest : public MainWindowTest, public testing::WithParamInterface<JingleCase> {};

TEST_P(JingleTest, ThinkingJingleByButtonOrKey) {
    const JingleCase& c = GetParam();
    Settings saved;
    saved.Saved.SoundON = c.soundOn;
    Start(saved);
    const std::vector<Cue> none;
    const std::vector<Cue> start{{"Velmostart.wav", SoundMode::Async}};
    EXPECT_EQ(sounds_, c.soundOn ? start : none);
    EXPECT_TRUE(C().jingleButton->isVisible()) << "shown at start whatever the setting";
    sounds_.clear();
    if (c.byKey) {
        Key('J');
    } else {
        Click(C().jingleButton);
    }
    const std::vector<Cue> jingle{{"Thinking.wav", SoundMode::Async}};
    EXPECT_EQ(sounds_, c.soundOn ? jingle : none);
}

INSTANTIATE_TEST_SUITE_P(Sound, JingleTest,
                         testing::Values(JingleCase{"ButtonSoundOn", true, false},
                                         JingleCase{"KeySoundOn", true, true},
                                         JingleCase{"ButtonSoundOff", false, false},
                                         JingleCase{"KeySoundOff", false, true}),
                         test::CaseName());

// The device opens after the first paint when the sounds are on, and only then: with them off,
// SDL's audio thread never runs until they are turned on.
TEST_F(MainWindowTest, TheDeviceOpensAfterTheFirstPaintOnlyWithTheSoundsOn) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "sounds on" : "sounds off");
        settings_ = {};
        settings_.Saved.SoundON = on;
        window_ = std::make_unique<MainWindow>(settings_, files_, &prompter_);
        window_->Load();
        EXPECT_EQ(W().soundPlayer().DriverName(), "") << "not before the first paint";
        window_->show();
        const auto open = [this] { return !W().soundPlayer().DriverName().empty(); };
        EXPECT_EQ(QTest::qWaitFor(open, on ? 5000 : 500), on);
        if (!on) {
            settings_.Current.SoundON = true;
            W().ApplyPlayOptions();
            EXPECT_TRUE(QTest::qWaitFor(open, 5000)) << "turned on later";
        }
    }
}

// Slow by nature: it waits out every pause and every synchronous cue of one short game.
TEST_F(MainWindowTest, WholeGameAtStandardSpeedOnTheRealPlayerNeverHangs) {
    // No sound card here: the silent driver still takes the cues' time.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    settings_ = {};
    window_ = std::make_unique<MainWindow>(settings_, files_, &prompter_);
    std::vector<Cue> played;
    window_->SetSoundSink([this, &played](SoundCue cue, SoundMode mode) {
        played.emplace_back(std::string(SoundFileName(cue)), mode);
        window_->soundPlayer().Play(cue, mode);
    });
    window_->Load();
    window_->show();
    // A row of five panels, one attack chance at two remaining, limit 3, penalty 0.
    W().game().AcceptRuleString(MapRules({"@@@@@"}, "001\"        30030"));
    ASSERT_EQ(S().PanelCount, 5);

    int player = 0;
    for (int guard = 0; guard < 50 && !S().GameOver(); ++guard) {
        if (S().AttackAnimating) {
            TimerTicks::Attack(W());
        } else if (S().AttackTargetWanted()) {
            TypePanel(FirstColoured());
        } else {
            player = player % 3 + 1;
            Key(static_cast<char>('0' + player));
            TypePanel(BestCandidate());
        }
    }
    EXPECT_TRUE(S().GameOver());
    EXPECT_EQ(Status().rfind("ゲームセットです。", 0), 0u) << Status();
    EXPECT_EQ(W().soundPlayer().DriverName(), "dummy");
    for (const char* cue : {"Acpre.wav", "Acbell.wav", "Atchance.wav", "Westbell.wav"}) {
        EXPECT_NE(std::find(played.begin(), played.end(), Cue{cue, SoundMode::Sync}), played.end())
            << cue << " played synchronously";
    }
    // At standard speed only the attack chance's cues and the bell hold the game.
    for (const auto& [file, mode] : played) {
        const bool bell = file == "Acpre.wav" || file == "Acbell.wav" || file == "Atchance.wav" ||
                          file == "Westbell.wav";
        EXPECT_EQ(mode == SoundMode::Sync, bell) << file;
    }
}

}  // namespace
}  // namespace velmoc::test
