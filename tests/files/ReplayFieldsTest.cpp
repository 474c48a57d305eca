/*
 * Checks the replay file's small field codecs: two-character scores that switch from decimal to a
 * letter form at 100, zero-padded numbers, lenient number reading, and one-character cell values.
 * Most tests pair a writer with its reader, so a field written by one must come back through the
 * other.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "files/ReplayFields.h"
#include "support/CaseNames.h"

namespace velmoc {
namespace {

// Above 99 the first character is a capital that counts blocks of 36 from A, and the second is a
// base-36 digit (0-9, then A-Z). For example, 288 is 100 + 5 × 36 + 8, so it is written F8.
TEST(ScoreField, Forms) {
    const std::vector<std::pair<int, std::string>> cases{
        {0, "00"},   {7, "07"},   {99, "99"},  {100, "A0"}, {109, "A9"},
        {110, "AA"}, {135, "AZ"}, {136, "B0"}, {288, "F8"}, {972, "Y8"}};
    for (const auto& [score, field] : cases) {
        EXPECT_EQ(FormatScore(score), field) << score;
        EXPECT_EQ(ParseScore(field), score) << field;
    }
}

// Digits sort before capitals in ASCII, so comparing fields as strings keeps score order across
// the switch: "99" < "A0". The last two checks fix the range at 0 to kMaxScore.
TEST(ScoreField, EveryScoreReadsBackAndSortsInOrder) {
    std::string previous;
    for (int score = 0; score <= kMaxScore; ++score) {
        const std::optional<std::string> field = FormatScore(score);
        ASSERT_TRUE(field) << score;
        ASSERT_EQ(field->size(), 2u);
        for (const char c : *field) ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'));
        EXPECT_EQ(ParseScore(*field), score);
        EXPECT_LT(previous, *field);
        previous = *field;
    }
    EXPECT_EQ(FormatScore(kMaxScore + 1), std::nullopt);
    EXPECT_EQ(FormatScore(-1), std::nullopt);
}

// A field that starts with a capital letter is the letter form and must be whole; any other
// is a decimal field.
TEST(ScoreField, LetterFormRefused) {
    // Y9 (973) and Z0 lie past the top score. A-, Aa, "A " and A are not two base-36 digits. 100
    // shows that a third character is refused whatever the first one is.
    for (const std::string field : {"Y9", "Z0", "A-", "Aa", "A ", "A", "100"}) {
        EXPECT_EQ(ParseScore(field), std::nullopt) << field;
    }
}

TEST(ScoreField, DecimalFormReadAsANumberField) {
    // These fields are read as ParseNumber reads them: leading blanks are skipped, digits count up
    // to the first other character, and a sign or no digit gives 0. A lowercase a does not start
    // the letter form.
    const std::vector<std::pair<std::string, int>> cases{{" 5", 5}, {"5 ", 5}, {"5A", 5}, {"a0", 0},
                                                         {"-1", 0}, {"+1", 0}, {"  ", 0}};
    for (const auto& [field, score] : cases) EXPECT_EQ(ParseScore(field), score) << field;
}

// The value must be non-negative and fit in the given number of digits; otherwise no field is
// produced, rather than a wider or signed one.
TEST(NumberFormat, ZeroPaddedToItsWidth) {
    EXPECT_EQ(FormatNumber(5, 3), "005");
    EXPECT_EQ(FormatNumber(999, 3), "999");
    EXPECT_EQ(FormatNumber(1000, 3), std::nullopt);
    EXPECT_EQ(FormatNumber(-1, 3), std::nullopt);
}

struct NumberCase {
    const char* name;
    std::string_view field;
    int value;
};

using test::PrintTo;

class NumberField : public testing::TestWithParam<NumberCase> {};

// Spaces before the digits are skipped but a tab is not, and reading stops at the first non-digit.
// A sign gives 0. Values past int's range stop at its largest instead of wrapping, however many
// digits follow.
TEST_P(NumberField, ReadsTheNumberAtItsStart) {
    EXPECT_EQ(ParseNumber(GetParam().field), GetParam().value);
}

constexpr int kLargest = std::numeric_limits<int>::max();

INSTANTIATE_TEST_SUITE_P(
    Fields, NumberField,
    testing::Values(NumberCase{"ZeroPadded", "042", 42}, NumberCase{"LeadingBlanks", " 42", 42},
                    NumberCase{"TrailingBlank", "42 ", 42}, NumberCase{"BlankInside", "4 2", 4},
                    NumberCase{"LetterAfter", "4x", 4}, NumberCase{"DecimalPoint", "4.9", 4},
                    NumberCase{"LetterFirst", "x4", 0}, NumberCase{"AllBlanks", "  ", 0},
                    NumberCase{"Empty", "", 0}, NumberCase{"MinusSign", "-1", 0},
                    NumberCase{"BlanksThenMinusSign", " -1", 0}, NumberCase{"PlusSign", "+1", 0},
                    NumberCase{"TabIsNoBlank", "\t4", 0},
                    NumberCase{"FullWidthDigit", "\xef\xbc\x94", 0},
                    NumberCase{"LargestInt", "2147483647", kLargest},
                    NumberCase{"JustBelowTheLargestInt", "2147483640", kLargest - 7},
                    NumberCase{"OneBeyondTheLargestInt", "2147483648", kLargest},
                    NumberCase{"LongDigitRun", "000000000000000000000000000000000000000000007", 7},
                    NumberCase{"LongerThanAnyInt", "99999999999999999999999999999 1", kLargest}),
    test::CaseName());

// The codes follow ASCII from '0', so 17 lands on 'A' and 27 on 'K', the highest value CharValue
// accepts here. 'L' and anything below '0' give no value.
TEST(ValueCharacter, Codes) {
    EXPECT_EQ(ValueChar(0), '0');
    EXPECT_EQ(ValueChar(17), 'A');
    EXPECT_EQ(ValueChar(27), 'K');
    EXPECT_EQ(CharValue('K', kNoPanel), 27);
    EXPECT_EQ(CharValue('L', kNoPanel), std::nullopt);
    EXPECT_EQ(CharValue('/', kNoPanel), std::nullopt);
    EXPECT_EQ(CharValue('\xb1', kNoPanel), std::nullopt);
}

}  // namespace
}  // namespace velmoc
