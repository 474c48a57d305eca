/*
 * TicksElapsed is true only when more than the span has passed since the start, even across a wrap
 * of the 32-bit counter. From 0xFFFFFF00 to 0x158 is 256 + 344 = 600 ticks, which is not yet past
 * 600.
 */
#include <gtest/gtest.h>

#include "game/Ticks.h"

namespace velmoc {
namespace {

TEST(Ticks, ElapsedAcrossAWrapOfTheCounter) {
    EXPECT_FALSE(TicksElapsed(1000, 1600, 600));
    EXPECT_TRUE(TicksElapsed(1000, 1601, 600));
    EXPECT_FALSE(TicksElapsed(0xFFFFFF00u, 0x00000158u, 600));  // 600 across the wrap
    EXPECT_TRUE(TicksElapsed(0xFFFFFF00u, 0x00000159u, 600));
    EXPECT_FALSE(TicksElapsed(5, 5, 0));
    EXPECT_TRUE(TicksElapsed(5, 6, 0));
}

}  // namespace
}  // namespace velmoc
