// The settings file: any bytes are read without harm, give settings the program can run with,
// and what is written from them reads back as the same file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "settings/SettingsFile.h"

using namespace velmoc;

namespace {

// Screens from a phone-sized one to a wall of 8K displays, and none at all.
constexpr ScreenTwips kScreens[] = {
    {15360, 11520}, {4800, 9600}, {1, 1}, {0, 0}, {-15, 7200}, {7680 * 15 * 4, 4320 * 15 * 2},
};

void CheckRunnable(const Settings& s) {
    VELMOC_FUZZ_CHECK(s.Saved.Speed >= kMinSpeed && s.Saved.Speed <= kMaxSpeed);
    VELMOC_FUZZ_CHECK(std::isfinite(s.Saved.WindowSize) && s.Saved.WindowSize > 0.0f);
    for (const int p : {s.MainLeft, s.MainTop, s.InfoLeft, s.InfoTop}) {
        VELMOC_FUZZ_CHECK(p >= kInt16Min && p <= kInt16Max);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Bytes(data, size);
    for (const ScreenTwips screen : kScreens) {
        Settings s;
        const bool whole = ReadSettings(text, s);
        CheckRunnable(s);
        if (whole) FitToScreen(s, screen);
        LimitWindowSize(s, screen);
        CheckRunnable(s);
        s.CopySavedToCurrent();

        const std::string written = FormatSettings(s);
        Settings again;
        VELMOC_FUZZ_CHECK(ReadSettings(written, again));
        VELMOC_FUZZ_CHECK(FormatSettings(again) == written);
    }
    return 0;
}
