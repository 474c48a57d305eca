/*
 * Opens the SDL library on the first request and keeps its handle and any load error for the whole
 * process, and owns the one lock shared around SDL's initialisation.
 */
#include "sdl/SdlLibrary.h"

#include "sdl/SharedLibrary.h"

namespace velmoc::sdl {

namespace {

struct Loaded {
    void* handle = nullptr;
    std::string error;
};

Loaded LoadOnce() {
    Loaded result;
    result.handle = OpenLibrary(kSdlLibraryName, result.error);
    return result;
}

}  // namespace

void* Library(std::string* error) {
    static const Loaded loaded = LoadOnce();
    if (error) *error = loaded.error;
    return loaded.handle;
}

std::mutex& InitLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace velmoc::sdl
