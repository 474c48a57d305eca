// How long the autosave takes after a question, on the largest file a game can make: 499
// questions on a 9 x 9 board with nine attack chances. Encoding alone, and the whole atomic
// write (new file, fsync, rename, fsync of the folder) into a folder under $TMPDIR or /tmp,
// whose disk stands in for the user's data folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "LongestGame.h"
#include "files/AutosaveFile.h"
#include "files/AutosaveStore.h"
#include "game/Game.h"

namespace velmoc {
namespace {

class LongestGame {
  public:
    LongestGame() { PlayLongestGame(game); }
    NullView view;
    Game game{view};
};

void BM_AutosaveEncode(benchmark::State& state) {
    LongestGame g;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const EncodedFile file = AutosaveFile::Write(g.game);
        bytes = file.Bytes.size();
        benchmark::DoNotOptimize(file.Bytes.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.counters["questions"] = g.game.State().QuestionNo();
}
BENCHMARK(BM_AutosaveEncode)->Unit(benchmark::kMicrosecond);

void BM_AutosaveSave(benchmark::State& state) {
    LongestGame g;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        (std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / "velmoc-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    AutosaveStore store(pattern);
    for (auto _ : state) {
        if (!store.Save(g.game).Ok()) state.SkipWithError("save failed");
    }
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_AutosaveSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AutosaveLoad(benchmark::State& state) {
    LongestGame g;
    const std::string bytes = AutosaveFile::Write(g.game).Bytes;
    NullView view;
    Game loaded(view);
    loaded.StartUp();
    for (auto _ : state) {
        if (!AutosaveFile::Load(loaded, bytes).Result.Ok()) state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_AutosaveLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmoc
