// The audience screen's painting: one operator action as the audience window does it (the
// engine's calls into the board's look, the region that changed, the repaint of that region) at
// 1920 x 1080, and full repaints at 1920 x 1080 and 3840 x 2160. The medians of the repetitions
// are the figures to watch (goals: 4 ms for an action, 16 ms for a full repaint at 3840 x 2160).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <random>

#include "render/BoardLook.h"
#include "render/BoardPainter.h"
#include "support/LookView.h"
#include "support/PlayedGame.h"
#include "support/RandomGame.h"

namespace velmoc {
namespace {

// A 9 x 9 board half played: many coloured panels, codes and names to draw.
struct Board {
    test::GameOn<test::LookView> game{test::QuietOptions()};
    BoardLook look{game.s()};
    Board() {
        game.view.look = &look;
        game.game.AcceptRuleString(test::SampleRuleStrings()[1]);
        std::mt19937 rng(7);
        test::PlayRandomly(game.game, rng, 60);
        look.Rebuild();
    }
};

void Repaint(BoardPainter& painter, QImage& image, const BoardLook& look, const PictureFrame& frame,
             const QRegion* area = nullptr) {
    QPainter p(&image);
    painter.Paint(p, image.size(), look.Picture(), frame, area);
}

void BM_AudienceOperatorAction1080(benchmark::State& state) {
    Board board;
    BoardPainter painter;
    PictureFrame frame;
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    // Each iteration is one action: a step back or forward through the game's questions, to its
    // start and to its end in turn, so that every kind of question is repainted.
    Repaint(painter, image, board.look, frame);
    BoardPicture shown = board.look.Picture();
    bool forward = false;
    double pixels = 0;
    for (auto _ : state) {
        const GameState& s = board.game.s();
        if (forward && s.RedoCount == 0) forward = false;
        if (!forward && s.SnapshotIndex < 2) forward = true;
        if (forward) {
            board.game.game.Redo();
        } else {
            board.game.game.Undo();
        }
        const QRegion changed = BoardPainter::ChangedRegion(image.size(), frame.ShowStatus, shown,
                                                            board.look.Picture());
        shown = board.look.Picture();
        for (const QRect& r : changed) pixels += static_cast<double>(r.width()) * r.height();
        Repaint(painter, image, board.look, frame, &changed);
        benchmark::DoNotOptimize(image.constBits());
    }
    // How much of the window an action repaints, on average.
    state.counters["repainted_share"] =
        pixels / static_cast<double>(state.iterations()) / (1920.0 * 1080.0);
}
BENCHMARK(BM_AudienceOperatorAction1080)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void FullRepaint(benchmark::State& state, int width, int height) {
    Board board;
    BoardPainter painter;
    PictureFrame frame;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        Repaint(painter, image, board.look, frame);
        benchmark::DoNotOptimize(image.constBits());
    }
    // What the painter keeps of its texts between repaints.
    state.counters["text_cache_MB"] = static_cast<double>(painter.CachedTextBytes()) / 1e6;
}
void BM_AudienceFullRepaint1080(benchmark::State& state) {
    FullRepaint(state, 1920, 1080);
}
void BM_AudienceFullRepaint2160(benchmark::State& state) {
    FullRepaint(state, 3840, 2160);
}
BENCHMARK(BM_AudienceFullRepaint1080)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_AudienceFullRepaint2160)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velmoc
