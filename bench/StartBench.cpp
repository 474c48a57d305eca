// From starting the program to its first painted window, against a plain Qt window with the
// same widgets (PlainWindow.cpp), both as whole processes on the X display of $DISPLAY (run it
// under xvfb-run). The window counts as painted when the screen shows the grey of the first
// panels at two points inside them; its peak memory so far is read then, and once more after it
// has run on for a second (the program opens the sound device and decodes its cues after its
// first paint), when it is killed.
//
// VELMOC_BENCH_PROGRAM names another build of the program to start, for a figure before and
// after a change in one run of the same benchmark.
//
// The program runs as a club starts it: the machine's own audio probing (SDL_AUDIODRIVER is
// removed from its environment), a data folder of its own so that no restore question comes.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kGiveUp = std::chrono::seconds(20);
// How long a started program runs on after its first paint before its peak memory is read.
constexpr auto kSettle = std::chrono::seconds(1);

struct Run {
    double Ms = 0.0;         // start to first painted window
    double PaintMb = 0.0;    // the process's peak resident memory up to its first paint
    double SettledMb = 0.0;  // ... and a second later
    bool Ok = false;
};

double PeakMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

bool IsPanelGrey(Display* display, int x, int y) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    const unsigned long r = (pixel >> 16) & 0xFF;
    const unsigned long g = (pixel >> 8) & 0xFF;
    const unsigned long b = pixel & 0xFF;
    return r == g && g == b && r >= 0x70 && r <= 0x90;
}

Run StartOnce(Display* display, const std::string& program) {
    char pattern[] = "/tmp/velmoc-startbench-XXXXXX";
    const fs::path home = ::mkdtemp(pattern);
    // Nothing may be grey there before the window is: the root window is cleared to black.
    XSetWindowBackground(display, DefaultRootWindow(display), BlackPixel(display, 0));
    XClearWindow(display, DefaultRootWindow(display));
    XSync(display, False);

    Run run;
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("QT_QPA_PLATFORM");
        setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    while (Clock::now() - start < kGiveUp) {
        if (IsPanelGrey(display, 30, 40) && IsPanelGrey(display, 120, 120)) {
            run.Ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            run.Ok = true;
            run.PaintMb = PeakMb(child);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (run.Ok) std::this_thread::sleep_for(kSettle);
    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.SettledMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::error_code ignored;
    fs::remove_all(home, ignored);
    return run;
}

std::string ProgramPath() {
    const char* other = getenv("VELMOC_BENCH_PROGRAM");
    return other != nullptr && *other != '\0' ? other : VELMOC_PROGRAM;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Each iteration starts the program and the plain window once, one after the other, so that
// both see the same machine; the counters are medians over the iterations.
void BM_StartToFirstPaint(benchmark::State& state) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        state.SkipWithError("no X display: run under xvfb-run");
        return;
    }
    std::vector<double> program;
    std::vector<double> plain;
    std::vector<double> programMb;
    std::vector<double> plainMb;
    std::vector<double> programSettledMb;
    std::vector<double> plainSettledMb;
    for (auto _ : state) {
        const Run p = StartOnce(display, ProgramPath());
        const Run w = StartOnce(display, VELMOC_PLAIN_WINDOW);
        if (!p.Ok || !w.Ok) {
            state.SkipWithError("a window never showed its panels");
            break;
        }
        program.push_back(p.Ms);
        plain.push_back(w.Ms);
        programMb.push_back(p.PaintMb);
        plainMb.push_back(w.PaintMb);
        programSettledMb.push_back(p.SettledMb);
        plainSettledMb.push_back(w.SettledMb);
        state.SetIterationTime(p.Ms / 1000.0);
    }
    XCloseDisplay(display);
    if (program.empty()) return;
    state.counters["program_ms"] = Median(program);
    state.counters["plain_ms"] = Median(plain);
    state.counters["time_ratio"] = Median(program) / Median(plain);
    state.counters["program_MB"] = Median(programMb);
    state.counters["plain_MB"] = Median(plainMb);
    state.counters["memory_ratio"] = Median(programMb) / Median(plainMb);
    state.counters["program_settled_MB"] = Median(programSettledMb);
    state.counters["plain_settled_MB"] = Median(plainSettledMb);
    state.counters["settled_memory_ratio"] = Median(programSettledMb) / Median(plainSettledMb);
}
BENCHMARK(BM_StartToFirstPaint)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
