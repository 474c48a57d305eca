// What the window's benchmarks share: a main window as the program runs it, in a folder of its
// own (removed afterwards), the percentiles they report, and their main().
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "support/ScriptedPrompter.h"
#include "ui/common/DesignUnits.h"
#include "ui/main/MainWindow.h"

namespace velmoc::bench {

class BenchWindow {
  public:
    explicit BenchWindow(bool sounds) {
        char pattern[] = "/tmp/velmoc-bench-XXXXXX";
        folder_ = ::mkdtemp(pattern);
        files_.IniPath = folder_ / "velmoc.ini";
        files_.ReadPath = files_.IniPath;
        files_.ConfPath = folder_ / "velmoc.conf";
        files_.HelpPath = folder_ / "velmoc.hlp";
        files_.AutosaveFolder = folder_ / "data";
        settings_.Saved.SoundON = sounds;
        window_ = std::make_unique<MainWindow>(settings_, files_, &prompter_);
        // The pauses of a capture are the game's own; they are not what is measured.
        window_->SetWaiter([](int) {});
        window_->Load();
        window_->show();
        Settle();
    }
    ~BenchWindow() {
        window_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    // Every posted event handled and every widget that changed painted.
    static void Settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    MainWindow& Window() { return *window_; }

  private:
    std::filesystem::path folder_;
    Settings settings_;
    SettingsFiles files_;
    test::ScriptedPrompter prompter_;
    std::unique_ptr<MainWindow> window_;
};

// Processor time of the whole program, or of the calling thread with CLOCK_THREAD_CPUTIME_ID.
inline double ProcessCpuSeconds(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The window left alone, its event loop asleep between its own timers (a test's wait would
// wake it every few milliseconds and count its own work).
inline void Idle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The share of one core that the whole program (every thread) takes while the window idles for
// `ms` in its own event loop.
inline double IdleCpuShare(int ms) {
    const double cpu0 = ProcessCpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    Idle(ms);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    return (ProcessCpuSeconds() - cpu0) / wall;
}

inline double Percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    return samples[index];
}

// The main() of a window's benchmark: SDL's silent driver, the xcb platform under a display
// (xvfb-run) or else the offscreen one, the design fonts.
inline int RunWindowBenchmarks(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (getenv("DISPLAY") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace velmoc::bench
