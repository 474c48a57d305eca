// Loading SDL2 and SDL2_mixer at run time: the system's loader, and the names under which
// their libraries are found. SharedLibraryPosix.cpp and SharedLibraryWindows.cpp each give
// them for one platform.
#pragma once

#include <string>

namespace velmoc::sdl {

// Debian's runtime packages' sonames; on Windows the DLLs beside the program.
extern const char* const kSdlLibraryName;
extern const char* const kMixerLibraryName;

// The library `name`, loaded with all its symbols resolved now and kept to itself; null with
// the loader's reason in `error` when it cannot be loaded.
void* OpenLibrary(const char* name, std::string& error);

}  // namespace velmoc::sdl
