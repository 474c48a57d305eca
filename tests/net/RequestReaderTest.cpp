// The request reader's bounds and refusals, the key body's strict reading, and the token
// comparison: one named row a case.
#include <gtest/gtest.h>

#include <string>

#include "net/HttpRequest.h"
#include "net/PadKey.h"
#include "support/CaseNames.h"

namespace velmoc {
namespace {

using test::PrintTo;

struct RequestCase {
    const char* name;
    std::string bytes;
    RequestStatus status;
    int code = 0;
};

// Builds a complete GET with a Host header and the blank line that ends the header section; any
// extra headers go in front of that blank line, so each one must end with its own CRLF.
std::string Get(const std::string& target, const std::string& headers = "") {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n";
}

class RequestReading : public testing::TestWithParam<RequestCase> {};

// For a complete read, Consumed may not run past the bytes given; SplitsPathQueryHeadersAndBody
// checks the exact count.
TEST_P(RequestReading, StatusAndCode) {
    const RequestCase& c = GetParam();
    const RequestRead read = ReadRequest(c.bytes);
    EXPECT_EQ(read.Status, c.status);
    EXPECT_EQ(read.RefuseCode, c.code);
    if (read.Status == RequestStatus::Complete) {
        EXPECT_LE(read.Consumed, c.bytes.size());
    }
}

// Each row is named by its name field through CaseName. The bound rows matter most:
// LongLineUnended has no line end at all, yet it is refused with 414 rather than left Incomplete,
// so the reader measures the line before it ends. BodyTooBig is refused from its Content-Length
// alone, with no body sent.
INSTANTIATE_TEST_SUITE_P(
    Table, RequestReading,
    testing::Values(
        RequestCase{"PlainGet", Get("/board"), RequestStatus::Complete},
        RequestCase{"LineNotEnded", "GET /board HTTP/1.1", RequestStatus::Incomplete},
        RequestCase{"HeadersNotEnded", "GET / HTTP/1.1\r\nHost: x\r\n", RequestStatus::Incomplete},
        RequestCase{"BodyNotAllThere", "POST /api/key HTTP/1.1\r\nContent-Length: 10\r\n\r\n{\"k",
                    RequestStatus::Incomplete},
        RequestCase{"LongLineUnended", "GET /" + std::string(kMaxRequestLine, 'a'),
                    RequestStatus::Refused, 414},
        RequestCase{"LongLineEnded", Get("/" + std::string(kMaxRequestLine, 'a')),
                    RequestStatus::Refused, 414},
        RequestCase{"HeaderSectionTooBig",
                    "GET / HTTP/1.1\r\nX: " + std::string(kMaxHeaderBytes, 'a'),
                    RequestStatus::Refused, 431},
        RequestCase{"TooManyHeaders",
                    [] {
                        std::string h;
                        // The <= makes kMaxHeaderCount + 1 X-A headers, and Get adds Host as well,
                        // so the count is past the bound whether or not Host is counted.
                        for (std::size_t i = 0; i <= kMaxHeaderCount; ++i) h += "X-A: 1\r\n";
                        return Get("/", h);
                    }(),
                    RequestStatus::Refused, 431},
        RequestCase{"BodyTooBig",
                    "POST /api/key HTTP/1.1\r\nContent-Length: " +
                        std::to_string(kMaxRequestBody + 1) + "\r\n\r\n",
                    RequestStatus::Refused, 413},
        RequestCase{"HugeLength", "POST / HTTP/1.1\r\nContent-Length: 99999999999999\r\n\r\n",
                    RequestStatus::Refused, 400},
        RequestCase{"NegativeLength", "POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n",
                    RequestStatus::Refused, 400},
        RequestCase{"TwoLengths",
                    "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 1\r\n\r\nx",
                    RequestStatus::Refused, 400},
        RequestCase{"Chunked", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n",
                    RequestStatus::Refused, 501},
        RequestCase{"HttpTwo", "GET / HTTP/2.0\r\n\r\n", RequestStatus::Refused, 505},
        RequestCase{"NoVersion", "GET /\r\n\r\n", RequestStatus::Refused, 400},
        RequestCase{"LowerCaseMethod", "get / HTTP/1.1\r\n\r\n", RequestStatus::Refused, 400},
        RequestCase{"AbsoluteTarget", "GET http://x/ HTTP/1.1\r\n\r\n", RequestStatus::Refused,
                    400},
        RequestCase{"ControlInTarget", "GET /a\x01 HTTP/1.1\r\n\r\n", RequestStatus::Refused, 400},
        RequestCase{"QuoteInTarget", "GET /a\"b HTTP/1.1\r\n\r\n", RequestStatus::Refused, 400},
        RequestCase{"BraceInTarget", "GET /a{b} HTTP/1.1\r\n\r\n", RequestStatus::Refused, 400},
        RequestCase{"FoldedHeader", "GET / HTTP/1.1\r\nX: a\r\n b\r\n\r\n", RequestStatus::Refused,
                    400},
        RequestCase{"HeaderWithoutColon", "GET / HTTP/1.1\r\nX\r\n\r\n", RequestStatus::Refused,
                    400}),
    test::CaseName());

// The 3-byte body is followed by "REST". Only "xyz" belongs to the request, so bytes sent after it
// stay unread. The header name is matched regardless of case, and the value loses its surrounding
// blanks. A query name must match whole: "vie" is not a prefix match for "view" and gives "".
TEST(RequestReader, SplitsPathQueryHeadersAndBody) {
    const RequestRead read = ReadRequest(
        "POST /api/key?view=all&bg=transparent HTTP/1.1\r\nAUTHORIZATION:  Bearer abc \r\n"
        "Content-Length: 3\r\n\r\nxyzREST");
    ASSERT_EQ(read.Status, RequestStatus::Complete);
    EXPECT_EQ(read.Request.Method, "POST");
    EXPECT_EQ(read.Request.Path, "/api/key");
    EXPECT_EQ(read.Request.QueryValue("bg"), "transparent");
    EXPECT_EQ(read.Request.QueryValue("view"), "all");
    EXPECT_EQ(read.Request.QueryValue("vie"), "");
    EXPECT_EQ(read.Request.Header("authorization"), "Bearer abc");
    EXPECT_EQ(read.Request.Body, "xyz");
    // Consumed ends at the last body byte, so the four trailing bytes are left for whatever reads
    // next.
    EXPECT_EQ(read.Consumed,
              std::string_view("POST /api/key?view=all&bg=transparent HTTP/1.1\r\nAUTHORIZATION:  "
                               "Bearer abc \r\nContent-Length: 3\r\n\r\nxyz")
                  .size());
}

// One body row: the text given to ReadKeyBody and the key it must yield, or nullopt when the body
// is refused.
struct BodyCase {
    const char* name;
    std::string body;
    std::optional<PadKey> key;
};

class KeyBodyReading : public testing::TestWithParam<BodyCase> {};

TEST_P(KeyBodyReading, Key) {
    EXPECT_EQ(ReadKeyBody(GetParam().body), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyBodyReading,
    testing::Values(BodyCase{"Digit", R"({"key":"1"})", PadKey::Digit1},
                    BodyCase{"Blanks", " {\n \"key\" :\t\"0\" } \r\n", PadKey::Digit0},
                    BodyCase{"Enter", R"({"key":"Enter"})", PadKey::Enter},
                    BodyCase{"Wrong", R"({"key":"*"})", PadKey::Wrong},
                    BodyCase{"Through", R"({"key":"-"})", PadKey::Through},
                    BodyCase{"EscapedSlash", R"({"key":"\/"})", PadKey::Cancel},
                    BodyCase{"PageUp", R"({"key":"PageUp"})", PadKey::PageUp},
                    BodyCase{"PageDown", R"({"key":"PageDown"})", PadKey::PageDown},
                    BodyCase{"UnknownKey", R"({"key":"F1"})", std::nullopt},
                    BodyCase{"LetterKey", R"({"key":"R"})", std::nullopt},
                    BodyCase{"WrongCase", R"({"key":"enter"})", std::nullopt},
                    BodyCase{"Number", R"({"key":1})", std::nullopt},
                    BodyCase{"OtherMember", R"({"kez":"1"})", std::nullopt},
                    BodyCase{"SecondMember", R"({"key":"1","x":"2"})", std::nullopt},
                    BodyCase{"Trailing", R"({"key":"1"}x)", std::nullopt},
                    BodyCase{"Unclosed", R"({"key":"1")", std::nullopt},
                    BodyCase{"UnicodeEscape", R"({"key":"\u0031"})", std::nullopt},
                    BodyCase{"LongName", R"({"key":"PageDownPageDownPageDown"})", std::nullopt},
                    BodyCase{"Array", R"(["1"])", std::nullopt},
                    BodyCase{"Empty", "", std::nullopt}),
    test::CaseName());

// The length counts as well as the bytes, so a 15-byte prefix of a 16-byte secret is not equal.
// Two empty secrets compare equal.
TEST(Secrets, EqualOnlyWhenEveryByteAndTheLengthAgree) {
    EXPECT_TRUE(SecretsEqual("0123456789abcdef", "0123456789abcdef"));
    EXPECT_FALSE(SecretsEqual("0123456789abcdef", "0123456789abcdee"));
    EXPECT_FALSE(SecretsEqual("0123456789abcdef", "0123456789abcde"));
    EXPECT_FALSE(SecretsEqual("", "0"));
    EXPECT_TRUE(SecretsEqual("", ""));
}

}  // namespace
}  // namespace velmoc
