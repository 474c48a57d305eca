#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Never reach for a real sound card: tests that need another driver set it themselves.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
