#include "sdl/SdlLibrary.h"

#include <dlfcn.h>

namespace velmoc::sdl {

namespace {

// The soname of Debian's runtime package libsdl2-2.0-0.
constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";

struct Loaded {
    void* handle = nullptr;
    std::string error;
};

Loaded LoadOnce() {
    Loaded result;
    result.handle = dlopen(kSdlLibrary, RTLD_NOW | RTLD_LOCAL);
    if (result.handle == nullptr) {
        const char* reason = dlerror();
        result.error = reason ? reason : "cannot load SDL2";
    }
    return result;
}

}  // namespace

void* Library(std::string* error) {
    static const Loaded loaded = LoadOnce();
    if (error) *error = loaded.error;
    return loaded.handle;
}

void* FindSymbol(void* library, const char* name) {
    return library ? dlsym(library, name) : nullptr;
}

std::mutex& InitLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace velmoc::sdl
