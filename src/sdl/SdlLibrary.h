// SDL2 itself, loaded at run time by whichever thread needs it first (the sound player's, the
// buzzers' event thread). Linking it would load SDL and its dependencies before the window
// could paint. One lock serialises SDL's start and stop of subsystems, which keep unlocked
// reference counts, and the hints set around them.
#pragma once

#include <mutex>
#include <string>

namespace velmoc::sdl {

// The handle of libSDL2, opened once for the process (and never closed: SDL leaves threads
// and handlers behind); null when it cannot be loaded, with the reason in `error`.
void* Library(std::string* error = nullptr);

// The address of `name` in `library` as a function of type `Function`; false, with `error`
// naming the symbol, when it is missing.
template <typename Function>
bool Resolve(void* library, const char* name, Function& function, std::string& error);

// Held around SDL_Init, SDL_InitSubSystem, SDL_QuitSubSystem, SDL_Quit and the hints set
// for them, by every thread of the program.
std::mutex& InitLock();

void* FindSymbol(void* library, const char* name);

template <typename Function>
bool Resolve(void* library, const char* name, Function& function, std::string& error) {
    void* address = FindSymbol(library, name);
    if (address == nullptr) {
        error = std::string("missing ") + name;
        return false;
    }
    function = reinterpret_cast<Function>(address);
    return true;
}

}  // namespace velmoc::sdl
