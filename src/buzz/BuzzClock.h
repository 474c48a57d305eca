// The one millisecond clock that buzzes are compared on: the system's monotonic clock. SDL's
// event timestamps count from SDL's start and the window system's key timestamps from its
// own; both are brought onto this clock here.
#pragma once

#include <chrono>
#include <cstdint>

namespace velmoc {

inline std::int64_t BuzzClockNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// An SDL event stamped `eventTicks` (SDL_GetTicks() when it was queued, 32 bits that wrap),
// seen when SDL's clock read `ticksNow` and ours `nowMs`.
constexpr std::int64_t BuzzTimeFromSdl(std::uint32_t eventTicks, std::uint64_t ticksNow,
                                       std::int64_t nowMs) {
    const std::uint32_t age = static_cast<std::uint32_t>(ticksNow) - eventTicks;
    return nowMs - static_cast<std::int64_t>(age);
}

// How far back a window system's key timestamp may lie and still be believed.
inline constexpr std::int64_t kBuzzTimestampTrustMs = 2000;

// A key event stamped `keyTime` by the window system. On X11 that is the server's monotonic
// clock in milliseconds, truncated to 32 bits; a stamp from another clock (or none) is not
// believed, and the key counts from `nowMs`, when the program saw it.
constexpr std::int64_t BuzzTimeFromWindowSystem(std::uint64_t keyTime, std::int64_t nowMs) {
    const std::uint32_t age = static_cast<std::uint32_t>(static_cast<std::uint64_t>(nowMs)) -
                              static_cast<std::uint32_t>(keyTime);
    if (keyTime == 0 || age > kBuzzTimestampTrustMs) return nowMs;
    return nowMs - static_cast<std::int64_t>(age);
}

}  // namespace velmoc
