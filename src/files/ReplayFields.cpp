/*
 * Formats and parses the replay file's fixed-width fields: zero-padded decimals, the two-character
 * score and one-character values.
 */
#include "files/ReplayFields.h"

#include <limits>

namespace velmoc {

namespace {

constexpr std::string_view kBase36Digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kDecimalScoreLimit = 100;
constexpr int kNumberCap = std::numeric_limits<int>::max();

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<std::string> FormatNumber(int value, int width) {
    if (value < 0) return std::nullopt;
    std::string text = std::to_string(value);
    if (text.size() > static_cast<std::size_t>(width)) return std::nullopt;
    // Value 7 with width 3 gives "007"; 1234 in width 3 is refused.
    return std::string(static_cast<std::size_t>(width) - text.size(), '0') + text;
}

int ParseNumber(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    int value = 0;
    for (; i < field.size() && IsDigit(field[i]); ++i) {
        const int digit = field[i] - '0';
        // Saturates: every field's range check then refuses the value.
        value = value > (kNumberCap - digit) / 10 ? kNumberCap : value * 10 + digit;
    }
    return value;
}

std::optional<std::string> FormatScore(int score) {
    if (score < 0 || score > kMaxScore) return std::nullopt;
    if (score < kDecimalScoreLimit) return FormatNumber(score, kScoreWidth);
    const int n = score - kLetterScoreBase;
    // Score 135: n is 35, giving letter 'A' and digit 'Z'. Score 972: n is 872, whose 24
    // thirty-sixes give 'Y' and remainder 8 gives '8'.
    return std::string{static_cast<char>('A' + n / kLetterScoreRadix),
                       kBase36Digits[static_cast<std::size_t>(n % kLetterScoreRadix)]};
}

std::optional<int> ParseScore(std::string_view field) {
    if (field.size() != static_cast<std::size_t>(kScoreWidth)) return std::nullopt;
    // Any first character outside A to Z sends the field to ParseNumber.
    if (field[0] < 'A' || field[0] > 'Z') return ParseNumber(field);
    const std::size_t digit = kBase36Digits.find(field[1]);
    if (digit == std::string_view::npos) return std::nullopt;
    const int score =
        kLetterScoreBase + (field[0] - 'A') * kLetterScoreRadix + static_cast<int>(digit);
    if (score > kMaxScore) return std::nullopt;
    return score;
}

char ValueChar(int value) {
    return static_cast<char>(kValueCharOffset + value);
}

std::optional<int> CharValue(char c, int maxValue) {
    // Read as unsigned, so bytes above 127 map to large values rather than negative ones.
    const int value = static_cast<unsigned char>(c) - kValueCharOffset;
    if (value < 0 || value > maxValue) return std::nullopt;
    return value;
}

}  // namespace velmoc
