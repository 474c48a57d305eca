// How long a player waits for the board after pressing a buzzer: from the press of a button of
// SDL's virtual joystick (queued by SDL at once) through the input thread and the window's
// event loop to the window painted with that player selected, 早押しモード on, sounds on
// (SDL's silent driver) and off. A contested case presses a rival's button a millisecond
// later and counts how often the earlier press won.
//
// Each case reports the median and the 99th percentile of its samples (ms) as counters. Run
// under a display (xvfb-run) for the xcb platform, or with QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/ScriptedPrompter.h"
#include "support/VirtualPad.h"
#include "ui/buzz/BuzzBridge.h"
#include "ui/common/DesignUnits.h"
#include "ui/main/MainBuzz.h"
#include "ui/main/MainWindow.h"

namespace velmoc {
namespace {

namespace fs = std::filesystem;

class Board {
  public:
    explicit Board(bool sounds) {
        char pattern[] = "/tmp/velmoc-buzzbench-XXXXXX";
        folder_ = ::mkdtemp(pattern);
        files_.IniPath = folder_ / "velmoc.ini";
        files_.ReadPath = files_.IniPath;
        files_.ConfPath = folder_ / "velmoc.conf";
        files_.HelpPath = folder_ / "velmoc.hlp";
        files_.AutosaveFolder = folder_ / "data";
        settings_.SavedSoundON = sounds;
        window_ = std::make_unique<MainWindow>(settings_, files_, &prompter_);
        window_->SetWaiter([](int) {});
        window_->Load();
        window_->show();
        MainBuzz& buzz = window_->buzz();
        buzz.SetMode(true);
        buzz.Bridge().WaitUntilReady();
        pad_ = std::make_unique<test::VirtualPad>();
        Until([&] { return buzz.Bridge().Devices().size() == 1; });
        BuzzAssignments buttons;
        for (int p = 1; p <= kPlayerCount; ++p) {
            buttons.players[static_cast<std::size_t>(p)] = {BuzzButton::Kind::Controller,
                                                            pad_->Guid(), 1, p - 1};
        }
        buzz.SetDialogRunner([buttons](QWidget*, const BuzzAssignments&, BuzzBridge&) {
            return std::optional<BuzzAssignments>(buttons);
        });
        buzz.mnuBuzzConfig_Click();
        Settle();
    }
    ~Board() {
        pad_.reset();
        window_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    static void Settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // Runs the event loop until `done`, without sleeping, then paints what changed.
    template <class Done>
    static void Until(Done done) {
        while (!done()) QCoreApplication::processEvents();
        Settle();
    }

    const GameState& S() const { return window_->game().State(); }
    test::VirtualPad& Pad() { return *pad_; }
    void Cancel() {
        QTest::keyClick(window_->windowHandle(), Qt::Key_Escape);
        Settle();
    }

  private:
    fs::path folder_;
    Settings settings_;
    SettingsFiles files_;
    test::ScriptedPrompter prompter_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<test::VirtualPad> pad_;
};

double Percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    return samples[index];
}

void BM_BuzzToPaint(benchmark::State& state) {
    const bool contested = state.range(0) != 0;
    const bool sounds = state.range(1) != 0;
    state.SetLabel(std::string(contested ? "contested" : "alone") +
                   (sounds ? ", sounds on" : ", sounds off"));
    Board board(sounds);
    std::vector<double> samples;
    int earlierWon = 0;
    int player = 0;
    for (auto _ : state) {
        player = player % kPlayerCount + 1;
        const int rival = player % kPlayerCount + 1;
        QElapsedTimer clock;
        clock.start();
        board.Pad().Press(player - 1);
        if (contested) {
            // A millisecond later, on SDL's clock too.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            board.Pad().Press(rival - 1);
        }
        board.Until([&] { return board.S().AnswerPlayer != 0; });
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (board.S().AnswerPlayer == player) ++earlierWon;
        state.SetIterationTime(ms / 1000.0);
        samples.push_back(ms);
        board.Cancel();
    }
    state.counters["median_ms"] = Percentile(samples, 0.5);
    state.counters["p99_ms"] = Percentile(samples, 0.99);
    state.counters["earlier_won_percent"] =
        100.0 * earlierWon / static_cast<double>(samples.size());
}
BENCHMARK(BM_BuzzToPaint)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmoc

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (getenv("DISPLAY") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    velmoc::InstallFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
