/*
 * Loads SDL and SDL_mixer at run time and resolves each function the player needs into one Api
 * table, once per process. Load keeps the outcome in a function-local static. The first caller
 * therefore runs LoadOnce, and every later caller gets the same table, or the same null and error
 * text. LoadOnce gives up at the first library or function that cannot be found.
 */
#include "sound/SdlMixer.h"

#include <optional>

#include "sdl/SdlLibrary.h"
#include "sdl/SharedLibrary.h"

namespace velmoc::sdl {

namespace {

// api is set only when every function resolved, so a partly filled table is never handed out.
struct Loaded {
    std::optional<Api> api;
    std::string error;
};

Loaded LoadOnce() {
    Loaded result;
    // Kept loaded for the rest of the process: SDL leaves threads and handlers behind.
    void* sdl = Library(&result.error);
    // result.error holds whatever the failing call put there.
    if (sdl == nullptr) return result;
    void* mixer = OpenLibrary(kMixerLibraryName, result.error);
    if (mixer == nullptr) return result;
    Api a{};
    std::string& e = result.error;
    // The && chain stops at the first name that fails to resolve, so e keeps that name's failure
    // and the later names are not tried.
    const bool ok = Resolve(sdl, "SDL_SetMainReady", a.SetMainReady, e) &&
                    Resolve(sdl, "SDL_SetHint", a.SetHint, e) &&
                    Resolve(sdl, "SDL_SetHintWithPriority", a.SetHintWithPriority, e) &&
                    Resolve(sdl, "SDL_ResetHint", a.ResetHint, e) &&
                    Resolve(sdl, "SDL_InitSubSystem", a.InitSubSystem, e) &&
                    Resolve(sdl, "SDL_QuitSubSystem", a.QuitSubSystem, e) &&
                    Resolve(sdl, "SDL_GetCurrentAudioDriver", a.GetCurrentAudioDriver, e) &&
                    Resolve(sdl, "SDL_TLSCleanup", a.TLSCleanup, e) &&
                    Resolve(mixer, "Mix_OpenAudio", a.OpenAudio, e) &&
                    Resolve(mixer, "Mix_CloseAudio", a.CloseAudio, e) &&
                    Resolve(mixer, "Mix_QuerySpec", a.QuerySpec, e) &&
                    Resolve(mixer, "Mix_AllocateChannels", a.AllocateChannels, e) &&
                    Resolve(mixer, "Mix_LoadWAV", a.LoadWAV, e) &&
                    Resolve(mixer, "Mix_FreeChunk", a.FreeChunk, e) &&
                    Resolve(mixer, "Mix_PlayChannel", a.PlayChannel, e) &&
                    Resolve(mixer, "Mix_HaltChannel", a.HaltChannel, e) &&
                    Resolve(mixer, "Mix_Playing", a.Playing, e);
    if (ok) result.api = a;
    return result;
}

}  // namespace

const Api* Load(std::string* error) {
    // The static is initialised once and thread-safely, on the first call; a failed load is never
    // retried.
    static const Loaded loaded = LoadOnce();
    if (error) *error = loaded.error;
    // The pointer refers into the static, so it stays valid for the rest of the process.
    return loaded.api ? &*loaded.api : nullptr;
}

}  // namespace velmoc::sdl
