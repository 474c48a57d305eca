// The file each sound cue plays: a bare file name that the player looks up in its folders. The
// one list of the cues' files: the player, the generator of the default cues and the build's
// install step all take the names from here. Neither SDL nor Qt, so the generator can use it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "game/SoundCue.h"

namespace velmoc {

struct SoundCueFile {
    SoundCue cue;
    std::string_view fileName;
};

// In the order of SoundCue.
inline constexpr std::array<SoundCueFile, kSoundCueCount> kSoundCueFiles{{
    {SoundCue::Start, "Velmostart.wav"},
    {SoundCue::Push1, "Push1.wav"},
    {SoundCue::Push2, "Push2.wav"},
    {SoundCue::Push3, "Push3.wav"},
    {SoundCue::Miss, "miss.wav"},
    {SoundCue::Thinking, "Thinking.wav"},
    {SoundCue::AttackAhead, "Acpre.wav"},
    {SoundCue::AttackBell, "Acbell.wav"},
    {SoundCue::AttackChance, "Atchance.wav"},
    {SoundCue::LimitBell, "Westbell.wav"},
    {SoundCue::Buzz, "Buzz.wav"},
}};

constexpr bool SoundCueFilesInOrder() {
    for (std::size_t i = 0; i < kSoundCueFiles.size(); ++i) {
        if (static_cast<std::size_t>(kSoundCueFiles[i].cue) != i) return false;
    }
    return true;
}
static_assert(SoundCueFilesInOrder(), "kSoundCueFiles lists every cue once, in enum order");

constexpr std::string_view SoundFileName(SoundCue cue) {
    return kSoundCueFiles[static_cast<std::size_t>(cue)].fileName;
}

}  // namespace velmoc
