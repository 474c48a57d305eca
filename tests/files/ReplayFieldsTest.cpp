#include <gtest/gtest.h>

#include "files/ReplayFields.h"

namespace velmoc {
namespace {

TEST(ScoreField, Forms) {
    const std::vector<std::pair<int, std::string>> cases{
        {0, "00"},   {7, "07"},   {99, "99"},  {100, "A0"}, {109, "A9"},
        {110, "AA"}, {135, "AZ"}, {136, "B0"}, {288, "F8"}, {972, "Y8"}};
    for (const auto& [score, field] : cases) {
        EXPECT_EQ(FormatScore(score), field) << score;
        EXPECT_EQ(ParseScore(field), score) << field;
    }
}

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

TEST(ScoreField, Refused) {
    for (const std::string field : {"Y9", "Z0", "a0", "0A", "A-", "A", "100", "-1", "+1"}) {
        EXPECT_EQ(ParseScore(field), std::nullopt) << field;
    }
    EXPECT_EQ(ParseScore(" 5"), 5);
}

TEST(NumberField, FormatAndParse) {
    EXPECT_EQ(FormatNumber(5, 3), "005");
    EXPECT_EQ(FormatNumber(999, 3), "999");
    EXPECT_EQ(FormatNumber(1000, 3), std::nullopt);
    EXPECT_EQ(FormatNumber(-1, 3), std::nullopt);
    EXPECT_EQ(ParseNumber("042"), 42);
    EXPECT_EQ(ParseNumber(" 42"), 42);
    EXPECT_EQ(ParseNumber("  "), 0);
    EXPECT_EQ(ParseNumber("4 2"), std::nullopt);
    EXPECT_EQ(ParseNumber("42 "), std::nullopt);
    EXPECT_EQ(ParseNumber("-1"), std::nullopt);
}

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
