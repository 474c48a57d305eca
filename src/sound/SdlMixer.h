// The SDL and SDL_mixer calls the sound player makes, resolved when the player's thread first
// needs them. Linking the libraries would load them and their several dozen dependencies
// (codecs, sound servers) before the window could paint; loaded here, they cost the start
// nothing.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace velmoc::sdl {

struct Api {
    decltype(&::SDL_SetMainReady) SetMainReady;
    decltype(&::SDL_SetHint) SetHint;
    decltype(&::SDL_SetHintWithPriority) SetHintWithPriority;
    decltype(&::SDL_ResetHint) ResetHint;
    decltype(&::SDL_InitSubSystem) InitSubSystem;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem;
    decltype(&::SDL_GetCurrentAudioDriver) GetCurrentAudioDriver;
    decltype(&::SDL_TLSCleanup) TLSCleanup;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_QuerySpec) QuerySpec;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_LoadWAV) LoadWAV;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_PlayChannel) PlayChannel;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_Playing) Playing;
};

// The libraries loaded and every call resolved, once for the process; null when that failed,
// with the reason in `error` (the same reason on every later call).
const Api* Load(std::string* error = nullptr);

}  // namespace velmoc::sdl
