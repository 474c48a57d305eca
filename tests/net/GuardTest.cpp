// The board server's guards that need no socket: the Host and Origin a request must carry, the
// slots one peer may hold, and the reading of a client's WebSocket frames. One named row a case.
#include <gtest/gtest.h>

#include <string>

#include "net/ClientFrames.h"
#include "net/HostCheck.h"
#include "net/PeerSlots.h"
#include "support/CaseNames.h"

namespace velmoc {
namespace {

using test::PrintTo;

// All cases are checked against names built for this port; the rows vary the port text around it.
constexpr std::uint16_t kPort = 8642;

// Each value is tried both as a Host header and as an Origin header. The connection's address
// defaults to one IPv4 address, and the IPv6 row replaces it.
struct NameCase {
    const char* name;
    std::string value;
    bool host;                           // as a Host header
    bool origin;                         // as an Origin header
    std::string local = "192.168.1.20";  // the address the connection came in on
};

class ServerName : public testing::TestWithParam<NameCase> {};

TEST_P(ServerName, NamesThisServerOrNot) {
    // NamesFor builds the accepted names from the connection's address and port.
    const ServerNames names = NamesFor(GetParam().local, kPort);
    EXPECT_EQ(HostNamesThisServer(GetParam().value, names), GetParam().host);
    EXPECT_EQ(OriginIsThisServer(GetParam().value, names), GetParam().origin);
}

// A Host must name a loopback address, localhost in any letter case, or the connection's own
// address, with exactly the plain decimal port. IPv6 addresses must be in brackets. An Origin must
// use the http scheme and end at the port. Since a bare host is not an origin and an origin is not
// a host, no row accepts both.
INSTANTIATE_TEST_SUITE_P(
    Table, ServerName,
    testing::Values(NameCase{"Loopback", "127.0.0.1:8642", true, false},
                    NameCase{"Localhost", "localhost:8642", true, false},
                    NameCase{"LocalhostCapitals", "LocalHost:8642", true, false},
                    NameCase{"LoopbackSix", "[::1]:8642", true, false},
                    NameCase{"OwnAddress", "192.168.1.20:8642", true, false},
                    NameCase{"OwnAddressSix", "[fe80::1]:8642", true, false, "fe80::1"},
                    NameCase{"OtherAddressOfTheNetwork", "192.168.1.21:8642", false, false},
                    NameCase{"ForeignName", "evil.example:8642", false, false},
                    NameCase{"ForeignNameEndingLikeOurs", "evil.localhost:8642", false, false},
                    NameCase{"OtherPort", "127.0.0.1:8643", false, false},
                    NameCase{"NoPort", "127.0.0.1", false, false},
                    NameCase{"EmptyPort", "127.0.0.1:", false, false},
                    NameCase{"PortWithSign", "127.0.0.1:+8642", false, false},
                    NameCase{"LongPort", "127.0.0.1:008642", false, false},
                    NameCase{"PortWithLeadingZero", "127.0.0.1:08642", false, false},
                    NameCase{"SixWithoutBrackets", "::1:8642", false, false},
                    NameCase{"Empty", "", false, false},
                    NameCase{"OwnOrigin", "http://127.0.0.1:8642", false, true},
                    NameCase{"OwnOriginByName", "http://localhost:8642", false, true},
                    NameCase{"OwnOriginOnTheNetwork", "http://192.168.1.20:8642", false, true},
                    NameCase{"OriginWithPath", "http://127.0.0.1:8642/", false, false},
                    NameCase{"OriginWithUser", "http://x@127.0.0.1:8642", false, false},
                    NameCase{"SecureOrigin", "https://127.0.0.1:8642", false, false},
                    NameCase{"NullOrigin", "null", false, false},
                    NameCase{"ForeignOrigin", "http://evil.example:8642", false, false}),
    test::CaseName());

// On port 80 the port may be left out or given.
TEST(ServerNameOnPortEighty, MayLeaveThePortOut) {
    const ServerNames names = NamesFor("127.0.0.1", 80);
    EXPECT_TRUE(HostNamesThisServer("localhost", names));
    EXPECT_TRUE(HostNamesThisServer("localhost:80", names));
    EXPECT_TRUE(OriginIsThisServer("http://127.0.0.1", names));
}

TEST(PeerSlotCount, EachPeerItsShareWithinTheWhole) {
    // The test expects each peer to get two slots and all peers together three. "a" is refused its
    // third slot, and "c" is refused once the total reaches three.
    PeerSlots slots(2, 3);
    EXPECT_TRUE(slots.Take("a"));
    EXPECT_TRUE(slots.Take("a"));
    EXPECT_FALSE(slots.Take("a"));  // its share
    EXPECT_TRUE(slots.Take("b"));
    EXPECT_FALSE(slots.Take("c"));  // the whole
    EXPECT_EQ(slots.Held(), 3);
    // Giving one back lets another peer take a slot.
    slots.Give("a");
    EXPECT_EQ(slots.Held("a"), 1);
    EXPECT_TRUE(slots.Take("c"));
    slots.Give("nobody");  // holds nothing: nothing changes
    EXPECT_EQ(slots.Held(), 3);
}

struct FrameCase {
    const char* name;
    std::string bytes;
    FrameVerdict verdict;
};

// Builds a frame from its two WebSocket header bytes and whatever follows. 0x89 starts a final
// ping and 0x82 a final binary frame. In the second byte, 0x80 is the mask bit and the low seven
// bits the length; 126 and 127 mean a 16-bit or 64-bit length follows.
std::string Frame(unsigned char first, unsigned char second, const std::string& rest = {}) {
    return std::string{static_cast<char>(first), static_cast<char>(second)} + rest;
}

// The masking key that follows the length in a masked frame; the cases never check payload
// contents.
const std::string kMask = "\x01\x02\x03\x04";

class FrameReading : public testing::TestWithParam<FrameCase> {};

// Reading all bytes at once and one byte at a time must end with the same verdict, so headers
// split across reads are covered. The limit of 1024 makes the 16-bit length 0x0401 = 1025 too
// long, while 0x0100 = 256 is within it.
TEST_P(FrameReading, WholeAndByteByByte) {
    ClientFrames whole(1024);
    EXPECT_EQ(whole.Read(GetParam().bytes), GetParam().verdict);
    ClientFrames bytes(1024);
    // Verdicts returned during the byte-by-byte reads are ignored; only the final verdict is
    // compared.
    for (const char c : GetParam().bytes) (void)bytes.Read(std::string_view(&c, 1));
    EXPECT_EQ(bytes.Verdict(), GetParam().verdict);
}

// A frame cut off after 2 of its 5 payload bytes is still fine. A later frame without the mask bit
// is caught. A 64-bit length with its top bit set is too long. Two payload bytes shaped like an
// unmasked ping header are read as payload.
INSTANTIATE_TEST_SUITE_P(
    Table, FrameReading,
    testing::Values(
        FrameCase{"MaskedPing", Frame(0x89, 0x80) + kMask, FrameVerdict::Fine},
        FrameCase{"MaskedPings", Frame(0x89, 0x82) + kMask + "ab" + Frame(0x89, 0x80) + kMask,
                  FrameVerdict::Fine},
        FrameCase{"Incomplete", Frame(0x82, 0x85) + kMask + "ab", FrameVerdict::Fine},
        FrameCase{"UnmaskedPing", Frame(0x89, 0x00), FrameVerdict::Unmasked},
        FrameCase{"UnmaskedAfterMasked", Frame(0x82, 0x81) + kMask + "x" + Frame(0x82, 0x01) + "y",
                  FrameVerdict::Unmasked},
        FrameCase{"SixteenBitLengthWithin",
                  Frame(0x82, 0xFE, std::string("\x01\x00", 2)) + kMask + std::string(256, 'x'),
                  FrameVerdict::Fine},
        FrameCase{"SixteenBitLengthOver", Frame(0x82, 0xFE, std::string("\x04\x01", 2)) + kMask,
                  FrameVerdict::TooLong},
        FrameCase{"SixtyFourBitLength",
                  Frame(0x82, 0xFF, std::string("\x80\0\0\0\0\0\0\0", 8)) + kMask,
                  FrameVerdict::TooLong},
        // A payload that looks like an unmasked header is payload.
        FrameCase{"PayloadLikeAHeader", Frame(0x82, 0x82) + kMask + Frame(0x89, 0x00),
                  FrameVerdict::Fine}),
    test::CaseName());

}  // namespace
}  // namespace velmoc
