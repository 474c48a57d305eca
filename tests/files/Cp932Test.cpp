/*
 * Checks the code page 932 converter and the line helpers built on it. Text is encoded, decoded
 * and encoded again, and the second encoding must match the first. Other tests cover text the
 * converter refuses, bytes it will not decode, a decode whose output outgrows its input, and a
 * failed conversion followed by a good one. The last tests pin down which line text is writable
 * and how lines join and split with CR LF.
 */
#include <gtest/gtest.h>

#include "files/Cp932.h"
#include "files/TextLines.h"
#include "support/CaseNames.h"

namespace velmoc {
namespace {

// In WaveDash, MinusSign and DoubleVerticalLine, readBack differs from text: reading the bytes
// gives another character than the one written.
struct Cp932Case {
    const char* name;
    std::string text;      // UTF-8 as the program holds it
    std::string bytes;     // code page 932
    std::string readBack;  // UTF-8 after reading the bytes back
};

// Lets gtest show the case name in failure output instead of the struct's raw bytes.
void PrintTo(const Cp932Case& c, std::ostream* os) {
    *os << c.name;
}

class Cp932RoundTrip : public testing::TestWithParam<Cp932Case> {};

TEST_P(Cp932RoundTrip, EncodesAndReadsBack) {
    const Cp932Case& c = GetParam();
    // The text must pass CanHold before Encode is expected to return bytes.
    EXPECT_TRUE(Cp932::CanHold(c.text));
    EXPECT_EQ(Cp932::Encode(c.text), c.bytes);
    EXPECT_EQ(Cp932::Decode(c.bytes), c.readBack);
    EXPECT_EQ(Cp932::Encode(c.readBack), c.bytes);  // a second save writes the same bytes
}

INSTANTIATE_TEST_SUITE_P(Names, Cp932RoundTrip,
                         testing::Values(Cp932Case{"Ascii", "a\\b~1", "a\\b~1", "a\\b~1"},
                                         Cp932Case{"KanaAndKanji", "シアン髙",
                                                   "\x83\x56\x83\x41\x83\x93\xfb\xfc", "シアン髙"},
                                         Cp932Case{"HalfWidthKana", "ｶﾅ", "\xb6\xc5", "ｶﾅ"},
                                         Cp932Case{"WaveDash", "〜", "\x81\x60", "～"},
                                         Cp932Case{"MinusSign", "−", "\x81\x7c", "－"},
                                         Cp932Case{"CircledOne", "①", "\x87\x40", "①"},
                                         Cp932Case{"SmallRomanOne", "ⅰ", "\xfa\x40", "ⅰ"},
                                         Cp932Case{"DoubleVerticalLine", "‖", "\x81\x61", "∥"}),
                         test::CaseName());

TEST(Cp932, TextItCannotHold) {
    // One character that cannot be held rejects the whole text, as "a😀" shows; "\xff" is not valid
    // UTF-8 at all.
    for (const std::string text : {"😀", "a😀", "한", "é", "¥100", "‾", "\xff"}) {
        EXPECT_FALSE(Cp932::CanHold(text)) << text;
    }
    // Encode fails with nullopt for invalid UTF-8 as well as for a character the code page lacks.
    EXPECT_EQ(Cp932::Encode("😀"), std::nullopt);
    EXPECT_EQ(Cp932::Encode("\xff"), std::nullopt);
}

TEST(Cp932, BytesThatAreNotCp932) {
    // Decode fails the whole input rather than skipping a bad byte; PrintToString shows the bytes
    // escaped in the message.
    for (const std::string bytes : {"\x80", "\xa0", "\xfd", "a\x81", "\x81\x20", "\x85\x40"}) {
        EXPECT_EQ(Cp932::Decode(bytes), std::nullopt) << testing::PrintToString(bytes);
    }
}

TEST(Cp932, LongTextGrowsTheBuffer) {
    std::string kana;
    for (int i = 0; i < 1000; ++i) kana += "ｱ";  // one byte in, three bytes out
    // 1000 input bytes must decode to 3000 bytes of UTF-8, so the output cannot be sized by the
    // input length.
    EXPECT_EQ(Cp932::Decode(std::string(1000, '\xb1')), kana);
}

// The converters are kept between calls: a conversion that failed half-way must leave nothing
// behind for the next one.
TEST(Cp932, ConversionAfterAFailedOne) {
    EXPECT_EQ(Cp932::Decode("\x82\xa0\x81"), std::nullopt);  // あ, then half a character
    // The half character left over from the failed call must not join this input.
    EXPECT_EQ(Cp932::Decode("\x82\xa2"), "い");
    EXPECT_EQ(Cp932::Encode("あ😀"), std::nullopt);
    // Likewise, the character encoded before the failure must not lead this output.
    EXPECT_EQ(Cp932::Encode("う"), "\x82\xa4");
    // Empty input decodes to an empty string, not nullopt.
    EXPECT_EQ(Cp932::Decode(""), "");
}

// Line text is writable only if it has no line break of either kind and code page 932 can hold it;
// the empty string passes.
TEST(TextLines, WritableLineText) {
    EXPECT_TRUE(IsWritableLineText(""));
    EXPECT_TRUE(IsWritableLineText("〜①"));
    EXPECT_FALSE(IsWritableLineText("a\r\nb"));
    EXPECT_FALSE(IsWritableLineText("a\nb"));
    EXPECT_FALSE(IsWritableLineText("😀"));
}

TEST(TextLines, JoinAndSplit) {
    // Every line, the last included, gets CR LF, so an empty line becomes a bare CR LF.
    EXPECT_EQ(JoinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(SplitLines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
    // SplitLines also takes a lone LF, and a lone CR at the end. A final line ending adds no empty
    // line, and empty input gives no lines.
    EXPECT_EQ(SplitLines("a\nb"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SplitLines("a\r\nb\r"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(SplitLines("").empty());
}

}  // namespace
}  // namespace velmoc
