// The layout of a replay file and the encoding of its fields: zero-padded decimal numbers,
// the two-character score field, and single characters whose code is a value plus 48.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/Constants.h"

namespace velmoc {

inline constexpr std::string_view kReplayHeader = "velmoc reappearance file ver3.07";
inline constexpr std::size_t kHeaderPrefixLength = 28;  // "velmoc reappearance file ver"
inline constexpr int kVersionLimit = 1000;              // versions 10.00 and later are refused
inline constexpr int kQuotedLinesVersion = 302;         // version 3.02 quoted every line

inline constexpr int kValueCharOffset = 48;  // a one-character value is written as '0' + value

// The status line.
inline constexpr int kIndexWidth = 3;  // SnapshotIndex, RedoCount
inline constexpr int kTakenWidth = 2;
inline constexpr int kFlagWidth = 1;  // BellRung, FirstPanelTaken
inline constexpr int kAttackIndexWidth = 1;
inline constexpr std::size_t kStatusLength =
    2 * kIndexWidth + kTakenWidth + kFlagWidth + kAttackIndexWidth;

// A player's block in row line B and in the players line.
inline constexpr int kScoreWidth = 2;
inline constexpr int kRestWidth = 1;
inline constexpr int kCountWidth = 3;  // CorrectCount, WrongCount
inline constexpr std::size_t kPlayerBlockLength = kScoreWidth + kRestWidth + 2 * kCountWidth;
inline constexpr std::size_t kPlayersLength = kPlayerCount * kPlayerBlockLength;

// Row line B: the player blocks, FirstPanelTaken and the question record.
inline constexpr int kRecordFieldWidth = 2;
inline constexpr std::size_t kRowLineBLength =
    kPlayersLength + kFlagWidth + kRecordColumns * kRecordFieldWidth;

inline constexpr std::size_t kBoardLineLength = kGridSize * kGridSize;

// Scores of 100 and more: a capital letter and a base-36 digit (0-9, then A-Z) hold
// score - 100, the letter counting 36s. 100 is "A0", 135 "AZ", 136 "B0", 972 "Y8".
inline constexpr int kLetterScoreBase = 100;
inline constexpr int kLetterScoreRadix = 36;

// `value` in decimal, zero-padded to `width`; nullopt when it is negative or needs more digits.
std::optional<std::string> FormatNumber(int value, int width);
// A decimal field: the number at its start, blanks before it skipped and whatever follows its
// digits ignored, as files of other installations may hold them; a field without digits reads
// as 0. A value too large for an int reads as the largest int.
int ParseNumber(std::string_view field);

// A score 0..972 in two characters; below 100 the plain two-digit number.
std::optional<std::string> FormatScore(int score);
// A two-character score field: a capital letter first makes it the letter form, which must be
// whole and at most 972 (else nullopt); any other field is a decimal field as above.
std::optional<int> ParseScore(std::string_view field);

// The character of a one-character value (0 is '0', 17 'A', 27 'K').
char ValueChar(int value);
// The value of such a character; nullopt unless it is 0..maxValue.
std::optional<int> CharValue(char c, int maxValue);

}  // namespace velmoc
