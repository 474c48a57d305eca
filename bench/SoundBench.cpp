// What the window's thread spends on a sound cue, on SDL's silent driver unless SDL_AUDIODRIVER
// names another: a cue replacing one still playing (what an operator's key waits for), and the
// start-up cue, asked for before the device is up. Counters give the spread of single calls.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "sound/SoundCues.h"
#include "sound/SoundPlayer.h"

namespace velmoc {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kDeviceTimeout = std::chrono::seconds(10);

void UseSilentDriverUnlessSet() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

double Microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

void ReportSpread(benchmark::State& state, std::vector<double> us) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    const auto at = [&us](double q) {
        return us[std::min(us.size() - 1, static_cast<std::size_t>(q * double(us.size())))];
    };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = us.back();
}

// Arg: milliseconds between two cues (0: back to back, the player's thread never idle).
void BM_SoundCueReplacingAPlayingCue(benchmark::State& state) {
    UseSilentDriverUnlessSet();
    SoundPlayer player(SoundPlayer::DefaultFolders());
    if (!player.WaitUntilReady(kDeviceTimeout)) {
        state.SkipWithError("no audio device, not even the silent one");
        return;
    }
    const auto gap = std::chrono::milliseconds(state.range(0));
    player.Play(SoundCue::Thinking, SoundMode::Async);
    std::vector<double> us;
    int i = 0;
    for (auto _ : state) {
        const SoundCue cue = ++i % 2 == 0 ? SoundCue::Thinking : SoundCue::Miss;
        const auto start = Clock::now();
        player.Play(cue, SoundMode::Async);
        const auto took = Clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        us.push_back(Microseconds(took));
        if (gap.count() > 0) std::this_thread::sleep_for(gap);
    }
    ReportSpread(state, std::move(us));
}
BENCHMARK(BM_SoundCueReplacingAPlayingCue)
    ->Arg(0)
    ->Arg(7)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A new player asked for the start-up cue at once: the caller's part, then (counter ready_ms)
// how long the player's thread took to open the device and decode the cues.
void BM_SoundStartCueBeforeTheDevice(benchmark::State& state) {
    UseSilentDriverUnlessSet();
    std::vector<double> us;
    double readyMs = 0;
    for (auto _ : state) {
        SoundPlayer player(SoundPlayer::DefaultFolders());
        const auto start = Clock::now();
        player.Play(SoundCue::Start, SoundMode::Async);
        const auto took = Clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        us.push_back(Microseconds(took));
        if (!player.WaitUntilReady(kDeviceTimeout)) {
            state.SkipWithError("no audio device, not even the silent one");
            return;
        }
        readyMs += Microseconds(Clock::now() - start) / 1000.0;
    }
    state.counters["ready_ms"] =
        benchmark::Counter(readyMs / double(state.iterations()), benchmark::Counter::kDefaults);
    ReportSpread(state, std::move(us));
}
BENCHMARK(BM_SoundStartCueBeforeTheDevice)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmoc
