// The command-line export of the largest replay a game can make (499 questions on a 9 x 9
// board): the game log, the CSV table and the JSON record in one run of the command, and one
// picture of the board at 1920 x 1080, each as the command does it (read and check the replay,
// make the files, write them atomically into a folder under $TMPDIR or /tmp). Start-up (the
// application, the fonts) is outside the timing. Goals: 20 ms and 30 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QImage>
#include <filesystem>
#include <sstream>
#include <string>

#include "LongestGame.h"
#include "export/ExportCommand.h"
#include "files/GameFiles.h"
#include "render/BoardImage.h"

namespace velmoc {
namespace {

namespace fs = std::filesystem;

class ReplayFolder {
  public:
    ReplayFolder() {
        std::string pattern = (fs::temp_directory_path() / "velmoc-exportbench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        NullView view;
        Game game(view);
        PlayLongestGame(game);
        replay_ = (folder_ / "longest.vrp").string();
        GameFiles::SaveReplay(game, replay_);
    }
    ~ReplayFolder() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string Replay() const { return replay_; }
    std::string Out(const char* name) const { return (folder_ / name).string(); }

  private:
    fs::path folder_;
    std::string replay_;
};

bool Run(const QStringList& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    return RunExport(arguments, out, err) == kExportDone;
}

void BM_ExportLogCsvJson(benchmark::State& state) {
    const ReplayFolder f;
    const QStringList arguments{QStringLiteral("velmoc"),
                                QStringLiteral("--export"),
                                QString::fromStdString(f.Replay()),
                                QStringLiteral("--log"),
                                QString::fromStdString(f.Out("game.log")),
                                QStringLiteral("--csv"),
                                QString::fromStdString(f.Out("game.csv")),
                                QStringLiteral("--json"),
                                QString::fromStdString(f.Out("game.json"))};
    for (auto _ : state) {
        if (!Run(arguments)) state.SkipWithError("the export failed");
    }
}
BENCHMARK(BM_ExportLogCsvJson)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ExportOnePicture1080(benchmark::State& state) {
    const ReplayFolder f;
    const QStringList arguments{QStringLiteral("velmoc"), QStringLiteral("--export"),
                                QString::fromStdString(f.Replay()), QStringLiteral("--png"),
                                QString::fromStdString(f.Out("pictures"))};
    for (auto _ : state) {
        if (!Run(arguments)) state.SkipWithError("the export failed");
    }
}
BENCHMARK(BM_ExportOnePicture1080)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The picture alone: the board painted and encoded, without the replay or the disk.
void BM_PaintAndEncodePicture1080(benchmark::State& state) {
    NullView view;
    Game game(view);
    PlayLongestGame(game);
    for (auto _ : state) {
        const QByteArray png = PngBytes(BoardImage(game.State(), "", kDefaultImageSize));
        benchmark::DoNotOptimize(png.constData());
    }
}
BENCHMARK(BM_PaintAndEncodePicture1080)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velmoc
