// The operator pad's keys: the body of a key request ({"key": "1"}) read strictly, and the
// keys it may name, which are the main window's operator keys. No Qt: the fuzzer reads it
// without the windows.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace velmoc {

inline constexpr std::size_t kMaxKeyName = 16;

enum class PadKey {
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Enter,
    Wrong,    // "*"
    Through,  // "-"
    Cancel,   // "/"
    PageUp,
    PageDown,
};

// The key a name stands for ("1", "Enter", "*", "PageUp"), or nothing for any other name.
std::optional<PadKey> PadKeyFromName(std::string_view name);

// The key of a request body: a JSON object whose only member is "key" with a string that names
// a pad key. Anything else (other members, repeated members, other types, trailing bytes,
// malformed JSON, a name that is no key) gives nothing.
std::optional<PadKey> ReadKeyBody(std::string_view body);

// Whether two secrets are equal, in a time that depends only on their lengths.
bool SecretsEqual(std::string_view a, std::string_view b);

}  // namespace velmoc
