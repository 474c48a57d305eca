/*
 * Computes the reflected CRC-32 with a 256-entry table built at compile time.
 */
#include "files/Crc32.h"

#include <array>

namespace velmoc {

namespace {

constexpr std::uint32_t kReversedPolynomial = 0xEDB88320u;
constexpr int kBitsPerByte = 8;
constexpr std::size_t kTableSize = 256;

constexpr std::array<std::uint32_t, kTableSize> MakeTable() {
    std::array<std::uint32_t, kTableSize> table{};
    for (std::uint32_t n = 0; n < kTableSize; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < kBitsPerByte; ++bit) {
            // Each entry is its byte run through eight shift steps, xoring in the polynomial
            // whenever the low bit falls out.
            c = (c & 1u) ? kReversedPolynomial ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, kTableSize> kTable = MakeTable();

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        c = kTable[(c ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (c >> kBitsPerByte);
    }
    // With the starting and final inversions, an empty input gives 0.
    return c ^ 0xFFFFFFFFu;
}

}  // namespace velmoc
