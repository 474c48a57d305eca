#include <unistd.h>

#include <cstdio>

#include "sound/SoundPlayer.h"

namespace velmoc {

namespace fs = std::filesystem;

fs::path SoundPlayer::ProgramFolder() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : exe.parent_path();
}

void SoundPlayer::TerminalBeep() {
    // A bell written into a log file helps nobody; only a terminal rings it.
    if (isatty(STDERR_FILENO) == 0) return;
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

}  // namespace velmoc
