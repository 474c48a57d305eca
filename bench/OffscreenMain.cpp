// The main() of the benchmarks that paint: painting needs fonts, hence an application, and
// never a display (the offscreen platform, as the export runs).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QGuiApplication>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
