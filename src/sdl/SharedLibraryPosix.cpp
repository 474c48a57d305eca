/*
 * Opens libraries with dlopen and finds their symbols with dlsym on POSIX systems.
 */
#include <dlfcn.h>

#include "sdl/SdlLibrary.h"
#include "sdl/SharedLibrary.h"

namespace velmoc::sdl {

const char* const kSdlLibraryName = "libSDL2-2.0.so.0";
const char* const kMixerLibraryName = "libSDL2_mixer-2.0.so.0";

void* OpenLibrary(const char* name, std::string& error) {
    void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        // dlerror can return null, so a message naming the library stands in for the loader's
        // reason.
        error = reason ? reason : std::string("cannot load ") + name;
    }
    return handle;
}

void* FindSymbol(void* library, const char* name) {
    return library ? dlsym(library, name) : nullptr;
}

}  // namespace velmoc::sdl
