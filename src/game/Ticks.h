// The millisecond tick count behind the pauses of a capture and of the clearing animation.
#pragma once

#include <cstdint>

namespace velmoc {

// Milliseconds since an arbitrary moment, wrapping at 2^32.
std::uint32_t TickCount();

// Whether more than `ms` milliseconds lie between two readings; the difference is taken as an
// unsigned 32-bit number, so a wrap of the counter between them does not matter.
constexpr bool TicksElapsed(std::uint32_t start, std::uint32_t now, int ms) {
    return static_cast<std::uint32_t>(now - start) > static_cast<std::uint32_t>(ms);
}

// Blocks until the tick count has advanced by more than `ms`. Handles no event meanwhile;
// it sleeps in short slices instead of spinning a core.
void WaitTicks(int ms);

}  // namespace velmoc
