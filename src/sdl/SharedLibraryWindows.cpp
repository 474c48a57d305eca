#include <windows.h>

#include <filesystem>
#include <string>

#include "sdl/SdlLibrary.h"
#include "sdl/SharedLibrary.h"

namespace velmoc::sdl {

const char* const kSdlLibraryName = "SDL2.dll";
const char* const kMixerLibraryName = "SDL2_mixer.dll";

namespace {

constexpr DWORD kLongestPath = 32768;

std::filesystem::path ProgramFolder() {
    std::wstring path(kLongestPath, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), kLongestPath);
    if (length == 0 || length >= kLongestPath) return {};
    path.resize(length);
    return std::filesystem::path(path).parent_path();
}

}  // namespace

void* OpenLibrary(const char* name, std::string& error) {
    // Only the DLL beside the program, never one found along the search path; the folder of
    // the DLL being loaded is searched for what it needs in turn (SDL2_mixer needs SDL2).
    const std::filesystem::path file = ProgramFolder() / name;
    HMODULE handle = LoadLibraryExW(file.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (handle == nullptr) {
        error = std::string("cannot load ") + name + " (Windows error " +
                std::to_string(GetLastError()) + ")";
    }
    return reinterpret_cast<void*>(handle);
}

void* FindSymbol(void* library, const char* name) {
    if (library == nullptr) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

}  // namespace velmoc::sdl
