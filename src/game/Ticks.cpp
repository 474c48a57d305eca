/*
 * Reads steady_clock milliseconds cut to 32 bits, and blocks until enough of them pass, sleeping
 * one millisecond between readings.
 */
#include "game/Ticks.h"

#include <chrono>
#include <thread>

namespace velmoc {

std::uint32_t TickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast drops the high bits, so the count wraps.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void WaitTicks(int ms) {
    const std::uint32_t start = TickCount();
    while (!TicksElapsed(start, TickCount(), ms)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace velmoc
