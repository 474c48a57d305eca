// How long the operator waits for the window: from a key event to the window painted again, for
// every action that has no pause of the game's own, with sounds on (SDL's silent driver, the
// real player) and off, the autosave written to a real folder. Also the processor time the
// program takes while it idles, with and without a blinking score box.
//
// Each case reports the median and the 99th percentile of its samples (ms) as counters, and
// the same of the processor time the window's thread took for the key; the benchmark's own time
// is the samples' mean. Run under a display (xvfb-run) for the xcb platform, or
// with QT_QPA_PLATFORM=offscreen.
//
// With VELMOC_BENCH_LIVE_CLIENTS=N the window runs the live board server on 127.0.0.1 with N
// WebSocket clients connected (in a process of their own, see LiveAudience.h; where it is
// VELMOC_BENCH_AUDIENCE says: "elsewhere", the default, or "here"), and one more case times a
// key to the new state at every client.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QThread>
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
#include "LiveAudience.h"
#include "app/NetworkLink.h"

namespace velmoc {
namespace {

// A main window, and the operator's keys on it.
class Board : public bench::BenchWindow {
  public:
    explicit Board(bool sounds) : BenchWindow(sounds) {
        if (const int clients = LiveClients(); clients > 0) {
            network_ = std::make_unique<NetworkLink>(Window());
            QString error;
            // The whole audience comes from 127.0.0.1 here, where a room's devices would each
            // be a peer of their own: this one peer may take every slot.
            ServerOptions options;
            options.MaxLivePerPeer = options.MaxLiveClients;
            options.MaxPendingPerPeer = options.MaxPendingRequests;
            network_->Listen({QHostAddress(QHostAddress::LocalHost), 0}, error, options);
            audience_ =
                std::make_unique<LiveAudience>(network_->Server().Port(), clients, AudienceWhere());
            QElapsedTimer waited;
            waited.start();
            while (network_->Server().LiveClientCount() < clients && waited.elapsed() < 20000) {
                Settle();
            }
        }
    }
    ~Board() {
        audience_.reset();
        network_.reset();
    }

    // Sends one key and returns when every widget it changed has been painted.
    void Key(int key) {
        if (key < 0x100) {
            QTest::keyClick(Window().windowHandle(), static_cast<char>(key));
        } else {
            QTest::keyClick(Window().windowHandle(), static_cast<Qt::Key>(key));
        }
        Settle();
    }
    LiveAudience* Audience() { return audience_.get(); }

    static int LiveClients() {
        const char* clients = getenv("VELMOC_BENCH_LIVE_CLIENTS");
        return clients != nullptr ? atoi(clients) : 0;
    }
    static QString AudienceWhere() {
        const char* where = getenv("VELMOC_BENCH_AUDIENCE");
        return where != nullptr ? QString::fromLatin1(where) : QStringLiteral("elsewhere");
    }

  private:
    std::unique_ptr<NetworkLink> network_;
    std::unique_ptr<LiveAudience> audience_;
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
    std::vector<double> cpuSamples;
    for (auto _ : state) {
        for (int key : action.Before) board.Key(key);
        QElapsedTimer clock;
        const double cpu0 = bench::ProcessCpuSeconds(CLOCK_THREAD_CPUTIME_ID) * 1e3;
        clock.start();
        board.Key(action.Key);
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        cpuSamples.push_back(bench::ProcessCpuSeconds(CLOCK_THREAD_CPUTIME_ID) * 1e3 - cpu0);
        state.SetIterationTime(ms / 1000.0);
        samples.push_back(ms);
        for (int key : action.After) board.Key(key);
    }
    state.counters["median_ms"] = bench::Percentile(samples, 0.5);
    state.counters["p99_ms"] = bench::Percentile(samples, 0.99);
    // The window's own work for the key: the processor time of its thread, whatever else the
    // machine's cores were doing meanwhile.
    state.counters["cpu_median_ms"] = bench::Percentile(cpuSamples, 0.5);
    state.counters["cpu_p99_ms"] = bench::Percentile(cpuSamples, 0.99);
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

// From a key in the window to the new state received by each live client: one sample a client
// and key, the keys selecting and cancelling a player in turn.
void BM_KeyToLiveClients(benchmark::State& state) {
    if (Board::LiveClients() == 0) {
        state.SkipWithError("set VELMOC_BENCH_LIVE_CLIENTS");
        return;
    }
    Board board(false);
    LiveAudience& seats = *board.Audience();
    std::vector<double> samples;
    int key = 0;
    for (auto _ : state) {
        std::vector<int> before;
        for (int i = 0; i < seats.Size(); ++i) before.push_back(seats[i].States.load());
        const long long start = NowNs();
        board.Key(key++ % 2 == 0 ? '1' : '/');
        const auto allHave = [&] {
            for (int i = 0; i < seats.Size(); ++i) {
                if (seats[i].States.load() == before[static_cast<std::size_t>(i)]) return false;
            }
            return true;
        };
        // The window's thread waits as an idle window would, leaving both cores to the server
        // and the clients rather than spinning.
        while (!allHave()) {
            Board::Settle();
            QThread::usleep(50);
        }
        for (int i = 0; i < seats.Size(); ++i) {
            samples.push_back(static_cast<double>(seats[i].LastNs.load() - start) / 1e6);
        }
        state.SetIterationTime(static_cast<double>(NowNs() - start) / 1e9);
    }
    state.counters["clients"] = static_cast<double>(seats.Size());
    state.counters["median_ms"] = bench::Percentile(samples, 0.5);
    state.counters["p99_ms"] = bench::Percentile(samples, 0.99);
}
BENCHMARK(BM_KeyToLiveClients)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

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
