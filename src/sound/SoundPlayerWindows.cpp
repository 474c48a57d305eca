#include <windows.h>

#include <string>

#include "sound/SoundPlayer.h"

namespace velmoc {

namespace fs = std::filesystem;

namespace {

constexpr DWORD kLongestPath = 32768;

}  // namespace

fs::path SoundPlayer::ProgramFolder() {
    std::wstring path(kLongestPath, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), kLongestPath);
    if (length == 0 || length >= kLongestPath) return {};
    path.resize(length);
    return fs::path(path).parent_path();
}

void SoundPlayer::TerminalBeep() {
    // The system's own warning sound: a program without a console has no bell to ring.
    MessageBeep(MB_OK);
}

}  // namespace velmoc
