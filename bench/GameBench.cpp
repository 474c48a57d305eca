// How long the engine takes for a whole game and for the candidate levels of a full board.
#include <benchmark/benchmark.h>

#include <random>

#include "game/Game.h"
#include "support/GameTestAccess.h"

namespace velmoc {
namespace {

const std::string kOpenBoard =
    std::string(kMaxPanels, '@') + "005" + "(#" + std::string(7, ' ') + "3" + "050" + "2";

PlayOptions FastOptions() {
    PlayOptions o;
    o.Speed = 3;
    o.Dialog = false;
    return o;
}

// Plays up to 499 questions of random legal play on the 9 x 9 board.
int PlayRandomGame(Game& game, std::mt19937& rng) {
    const GameState& s = game.State();
    while (s.SnapshotIndex < kMaxSnapshots && s.TakenCount < s.PanelCount) {
        while (s.AttackAnimating) game.AttackTimerTick();
        if (s.AttackTargetWanted()) {
            for (int n = static_cast<int>(rng() % s.PanelCount);; n = (n + 1) % s.PanelCount) {
                if (IsColor(s.Cell(n))) {
                    game.TakePanel(n, s.AnswerPlayer);
                    break;
                }
            }
            continue;
        }
        const unsigned roll = rng() % 100;
        if (roll < 50) {
            game.Through();
            continue;
        }
        game.SelectPlayer(static_cast<int>(rng() % kPlayerCount));
        if (s.AnswerPlayer == kNoPlayer) continue;
        if (roll < 85) {
            game.WrongAnswer();
            continue;
        }
        for (int n = static_cast<int>(rng() % s.PanelCount);; n = (n + 1) % s.PanelCount) {
            const int v = s.Cell(n);
            if ((v == kEmptyCell || v == kClearedCell) &&
                s.CandidateLevel[n] >= s.BestCandidateLevel) {
                game.TakePanel(n, s.AnswerPlayer);
                break;
            }
        }
    }
    return s.SnapshotIndex;
}

void BM_RandomGame(benchmark::State& state) {
    NullView view;
    Game game(view);
    game.SetOptions(FastOptions());
    game.StartUp();
    game.AcceptRuleString(kOpenBoard);
    std::mt19937 rng(7);
    int questions = 0;
    for (auto _ : state) {
        game.ResetGame();
        questions += PlayRandomGame(game, rng) - 1;
    }
    state.counters["questions"] = benchmark::Counter(questions, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RandomGame)->Unit(benchmark::kMicrosecond);

// `emptyEvery`: every how many panels one is left empty (the others hold mixed colours).
void BM_FindCandidates(benchmark::State& state) {
    const int emptyEvery = static_cast<int>(state.range(0));
    std::string map;
    const std::string colours = "DEFGHIJKLQRSTUVWXY";
    for (int i = 0; i < kMaxPanels; ++i) map += colours[i % colours.size()];
    for (int i = 40; i < kMaxPanels + 40; i += emptyEvery) map[i % kMaxPanels] = '@';
    NullView view;
    Game game(view);
    game.SetOptions(FastOptions());
    game.StartUp();
    game.AcceptRuleString(map + "000" + std::string(9, ' ') + "30502");
    for (auto _ : state) {
        GameTestAccess::FindCandidates(game, static_cast<int>(state.iterations() % kPlayerCount));
        benchmark::DoNotOptimize(game.State().BestCandidateLevel);
    }
}
// 81: a full 9 x 9 board with one empty panel; 2: half the panels empty.
BENCHMARK(BM_FindCandidates)->Arg(81)->Arg(2);

}  // namespace
}  // namespace velmoc
