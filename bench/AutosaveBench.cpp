// How long the autosave takes after a question, on the largest file a game can make: 499
// questions on a 9 x 9 board with nine attack chances. Encoding alone, and the whole atomic
// write (new file, fsync, rename, fsync of the folder) into a folder under $TMPDIR or /tmp,
// whose disk stands in for the user's data folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "files/AutosaveFile.h"
#include "files/AutosaveStore.h"
#include "game/Game.h"

namespace velmoc {
namespace {

// All 81 panels, start panel 41, nine attack chances, a limit of 499 and a penalty of 1.
const std::string kLargestBoard =
    std::string(kMaxPanels, '@') + "41" + "9" + ")('&%$#\"!" + "3" + "499" + "1";

constexpr int kLastQuestion = kMaxQuestions;
constexpr int kStartPanel = 41;
constexpr int kPanelsTaken = 60;

// 499 questions: a panel taken every ninth question (60 of the 81, so no attack chance comes
// and the game does not end), wrong answers and throughs in between.
void PlayLongestGame(Game& game) {
    PlayOptions o;
    o.SoundON = false;
    o.Dialog = false;
    o.Speed = 3;
    o.PanelJudge = false;
    game.SetOptions(o);
    game.StartUp();
    game.AcceptRuleString(kLargestBoard);
    const GameState& s = game.State();
    while (s.QuestionNo() < kLastQuestion) {
        const int question = s.QuestionNo();
        const int player = question % kPlayerCount + 1;
        if (s.RestCount[player] == 0 && question % 9 == 0 && s.TakenCount < kPanelsTaken) {
            int panel = kStartPanel;
            while (question > 0 && s.Cell(panel) != kEmptyCell) panel = panel % kMaxPanels + 1;
            game.SelectPlayer(player);
            game.TakePanel(panel, player);
        } else if (s.RestCount[player] == 0 && question % 3 == 0 && s.TakenCount > 0) {
            game.SelectPlayer(player);
            game.WrongAnswer();
        }
        if (s.AnswerPlayer != 0) game.CancelAnswer();
        if (s.QuestionNo() == question) game.Through();
    }
}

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
