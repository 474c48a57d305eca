// How long the operator waits for the window: from a key event to the window painted again, for
// every action that has no pause of the game's own, with sounds on (SDL's silent driver, the
// real player) and off, the autosave written to a real folder. Also the processor time the
// program takes while it idles, with and without a blinking score box.
//
// Each case reports the median and the 99th percentile of its samples (ms) as counters; the
// benchmark's own time is their mean. Run under a display (xvfb-run) for the xcb platform, or
// with QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchWindow.h"

namespace velmoc {
namespace {

// A main window, and the operator's keys on it.
class Board : public bench::BenchWindow {
  public:
    using BenchWindow::BenchWindow;

    // Sends one key and returns when every widget it changed has been painted.
    void Key(int key) {
        if (key < 0x100) {
            QTest::keyClick(Window().windowHandle(), static_cast<char>(key));
        } else {
            QTest::keyClick(Window().windowHandle(), static_cast<Qt::Key>(key));
        }
        Settle();
    }
};

// One operator action: what brings the board to the state before it (not timed), the key that
// is timed, and what takes the board back (not timed), so that every sample starts alike.
struct Action {
    const char* Name;
    std::vector<int> Before;
    int Key;
    std::vector<int> After;
};

const std::vector<Action>& Actions() {
    static const std::vector<Action> actions{
        {"Select", {}, '1', {'/'}},
        {"Digit", {'1'}, '1', {'/'}},
        // Panel 13 of the default board is the centre: taking it turns no other panel.
        {"EnterWithoutFlips", {'1', '1', '3'}, Qt::Key_Return, {'U'}},
        {"Cancel", {'1'}, '/', {}},
        {"Wrong", {'1'}, '*', {'U'}},
        {"Through", {}, '-', {'U'}},
        // A cue that replaces one still playing: the wrong answer's cue is still heard when
        // the next question's player is selected.
        {"SelectWhileACuePlays", {'1', '*'}, '2', {'/', 'U'}},
        {"Undo", {'-'}, 'U', {}},
        {"Redo", {'-', 'U'}, 'F', {'U'}},
    };
    return actions;
}

void BM_KeyToPaint(benchmark::State& state) {
    const Action& action = Actions()[static_cast<std::size_t>(state.range(0))];
    const bool sounds = state.range(1) != 0;
    state.SetLabel(std::string(action.Name) + (sounds ? " sounds on" : " sounds off"));
    Board board(sounds);
    std::vector<double> samples;
    for (auto _ : state) {
        for (int key : action.Before) board.Key(key);
        QElapsedTimer clock;
        clock.start();
        board.Key(action.Key);
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000.0);
        samples.push_back(ms);
        for (int key : action.After) board.Key(key);
    }
    state.counters["median_ms"] = bench::Percentile(samples, 0.5);
    state.counters["p99_ms"] = bench::Percentile(samples, 0.99);
}

void KeyCases(benchmark::internal::Benchmark* b) {
    for (int sounds : {0, 1}) {
        for (int i = 0; i < static_cast<int>(Actions().size()); ++i) b->Args({i, sounds});
    }
}
BENCHMARK(BM_KeyToPaint)
    ->Apply(KeyCases)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// The share of one core that the whole program (every thread) takes while the window idles
// for four seconds in its own event loop, once everything started has settled (with the sounds
// on, once the device has been released after its silence: half a minute).
void BM_IdleCpu(benchmark::State& state) {
    const bool blinking = state.range(0) != 0;
    const bool sounds = state.range(1) != 0;
    state.SetLabel(std::string(blinking ? "a score box blinks" : "nothing blinks") +
                   (sounds ? ", sounds on" : ", sounds off"));
    Board board(sounds);
    if (blinking) board.Key('1');
    // Long enough for an idle window to have closed its sound device.
    bench::Idle(
        sounds
            ? static_cast<int>(std::chrono::milliseconds(kReleaseSoundDeviceAfter).count()) + 2000
            : 1000);
    double share = 0.0;
    for (auto _ : state) share = bench::IdleCpuShare(4000);
    state.counters["cpu_percent"] = share * 100.0;
}
BENCHMARK(BM_IdleCpu)->ArgsProduct({{1, 0}, {1, 0}})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace velmoc

int main(int argc, char** argv) {
    return velmoc::bench::RunWindowBenchmarks(argc, argv);
}
