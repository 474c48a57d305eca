// What every harness shares: a check that stops the run with a message when a property of the
// code under test does not hold, so that libFuzzer keeps the input that broke it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#define VELMOC_FUZZ_CHECK(condition)                                                           \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

namespace velmoc::fuzz {

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A seed for the random hand that plays on, taken from the input so a crash replays exactly.
inline std::uint32_t SeedOf(std::string_view bytes) {
    constexpr std::uint32_t kFnvOffset = 2166136261u;  // FNV-1a
    constexpr std::uint32_t kFnvPrime = 16777619u;
    std::uint32_t h = kFnvOffset;
    for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * kFnvPrime;
    return h;
}

}  // namespace velmoc::fuzz
