// The sound cues the engine asks for. Which file plays for a cue is the sound layer's business
// (sound/SoundCues.h).
#pragma once

#include "game/Constants.h"

namespace velmoc {

enum class SoundCue {
    Start,         // the program has started
    Push1,         // player 1 (Cyan) selected or takes a panel
    Push2,         // player 2 (Magenta)
    Push3,         // player 3 (Yellow)
    Miss,          // a wrong answer
    Thinking,      // the thinking-time jingle
    AttackAhead,   // one panel before an attack chance
    AttackBell,    // the attack chance has come
    AttackChance,  // its fanfare, after the bell
    LimitBell,     // the question limit is reached
    Buzz,          // a player's buzzer won the question
};

inline constexpr int kSoundCueCount = static_cast<int>(SoundCue::Buzz) + 1;

// The push tone of a player 1..3.
constexpr SoundCue PushCue(int player) {
    return static_cast<SoundCue>(static_cast<int>(SoundCue::Push1) + player);
}
static_assert(PushCue(kPlayerCount - 1) == SoundCue::Push3);

}  // namespace velmoc
