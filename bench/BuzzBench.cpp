// How long a player waits for the board after pressing a buzzer: from the press of a button of
// SDL's virtual joystick (queued by SDL at once) through the input thread and the window's
// event loop to the window painted with that player selected, 早押しモード on, sounds on
// (SDL's silent driver) and off. A contested case presses a rival's button a millisecond
// later and counts how often the earlier press won. Also the processor time of an idle window
// with the mode on.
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
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchWindow.h"
#include "support/VirtualPad.h"
#include "ui/buzz/BuzzBridge.h"
#include "ui/main/MainBuzz.h"

namespace velmoc {
namespace {

// A main window in 早押しモード with a virtual pad whose buttons 0, 1, 2 are the players'.
class Board : public bench::BenchWindow {
  public:
    explicit Board(bool sounds) : BenchWindow(sounds) {
        MainBuzz& buzz = Window().buzz();
        buzz.SetMode(true);
        buzz.Bridge().WaitUntilReady();
        pad_ = std::make_unique<test::VirtualPad>();
        Until([&] { return buzz.Bridge().Devices().size() == 1; });
        BuzzAssignments buttons;
        for (int p = 0; p < kPlayerCount; ++p) {
            buttons.players[static_cast<std::size_t>(p)] = {BuzzButton::Kind::Controller,
                                                            pad_->Guid(), 1, p};
        }
        buzz.SetDialogRunner([buttons](QWidget*, const BuzzAssignments&, BuzzBridge&) {
            return std::optional<BuzzAssignments>(buttons);
        });
        buzz.OnBuzzSettings();
        Settle();
    }
    ~Board() { pad_.reset(); }

    // Runs the event loop until `done`, without sleeping, then paints what changed.
    template <class Done>
    static void Until(Done done) {
        while (!done()) QCoreApplication::processEvents();
        Settle();
    }

    const GameState& S() { return Window().game().State(); }
    test::VirtualPad& Pad() { return *pad_; }
    void Cancel() {
        QTest::keyClick(Window().windowHandle(), Qt::Key_Escape);
        Settle();
    }

  private:
    std::unique_ptr<test::VirtualPad> pad_;
};

void BM_BuzzToPaint(benchmark::State& state) {
    const bool contested = state.range(0) != 0;
    const bool sounds = state.range(1) != 0;
    state.SetLabel(std::string(contested ? "contested" : "alone") +
                   (sounds ? ", sounds on" : ", sounds off"));
    Board board(sounds);
    std::vector<double> samples;
    int earlierWon = 0;
    int player = kPlayerCount - 1;
    for (auto _ : state) {
        player = (player + 1) % kPlayerCount;
        const int rival = (player + 1) % kPlayerCount;
        QElapsedTimer clock;
        clock.start();
        board.Pad().Press(player);
        if (contested) {
            // A millisecond later, on SDL's clock too.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            board.Pad().Press(rival);
        }
        board.Until([&] { return board.S().AnswerPlayer != kNoPlayer; });
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (board.S().AnswerPlayer == player) ++earlierWon;
        state.SetIterationTime(ms / 1000.0);
        samples.push_back(ms);
        board.Cancel();
    }
    state.counters["median_ms"] = bench::Percentile(samples, 0.5);
    state.counters["p99_ms"] = bench::Percentile(samples, 0.99);
    state.counters["earlier_won_percent"] =
        100.0 * earlierWon / static_cast<double>(samples.size());
}
BENCHMARK(BM_BuzzToPaint)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// The share of one core the program takes while it idles with 早押しモード on (sounds off): the
// input thread pumps SDL's queue about every millisecond, a controller connected.
void BM_IdleCpuModeOn(benchmark::State& state) {
    Board board(false);
    bench::Idle(1000);
    double share = 0.0;
    for (auto _ : state) share = bench::IdleCpuShare(4000);
    state.counters["cpu_percent"] = share * 100.0;
}
BENCHMARK(BM_IdleCpuModeOn)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace velmoc

int main(int argc, char** argv) {
    return velmoc::bench::RunWindowBenchmarks(argc, argv);
}
