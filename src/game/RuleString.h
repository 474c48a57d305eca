// The 98-character rule string that defines a board and its rules: its layout, the default
// value, the check for strings that come from outside, and the decoding of its fields.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/Constants.h"

namespace velmoc {

inline constexpr int kRuleStringLength = 98;
inline constexpr int kMapCharOffset = 64;     // map character code = cell value + 64
inline constexpr int kTimingCharOffset = 32;  // timing character code = timing + 32

// 0-based offsets of the fields.
inline constexpr int kRuleStartPanelPos = 81;   // 2 digits
inline constexpr int kRuleAttackCountPos = 83;  // 1 digit
inline constexpr int kRuleTimingPos = 84;       // 9 characters
inline constexpr int kRulePlayerPos = 93;       // 1 digit
inline constexpr int kRuleLimitPos = 94;        // 3 digits
inline constexpr int kRulePenaltyPos = 97;      // 1 digit

// The rule fields that a rule string carries besides its map.
struct RuleFields {
    std::array<int, kMaxPanels> Map{};  // cell values, row by row from the top
    int StartPanel = 0;
    int AttackCount = 0;
    std::array<int, kMaxAttacks> AtQ{};
    int PlayerDigit = 0;
    int LimQ = 0;
    int Pty = 0;
};

std::string DefaultRuleString();

// Why an outside rule string was refused; Ok when it may be parsed.
enum class RuleStringError {
    Ok,
    WrongLength,
    BadMapCharacter,
    BadNumberField,
    BadTimingCharacter,
    NoPanel,
    StartPanelOutOfRange,
};

RuleStringError ValidateRuleString(std::string_view rules);
inline bool IsValidRuleString(std::string_view rules) {
    return ValidateRuleString(rules) == RuleStringError::Ok;
}

// Decodes a well-formed rule string (one that ValidateRuleString accepts, or one this program
// wrote). A number field is the decimal value of its characters, blanks counting as 0.
RuleFields DecodeRuleString(std::string_view rules);

// The decimal value of a fixed-width field of digits and blanks.
int RuleNumber(std::string_view field);

}  // namespace velmoc
