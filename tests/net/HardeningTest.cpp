// The board server against a hostile client, with a real main window on 127.0.0.1: what one
// client may cost in memory, fair slots for the operator's pad and the audience, the Host and
// Origin a request must carry, the pages' frame rules and the WebSocket's framing. The
// attacker is a peer of its own (127.0.0.2) unless a case says otherwise; counts and waits are
// bounded.
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "HeapBytes.h"
#include "HostilePeer.h"
#include "NetFixture.h"
#include "support/CaseNames.h"

namespace velmoc::test {
namespace {

using test::PrintTo;

// The longest a ping may be: each is answered with a pong as long.
const QByteArray kLongestPing(125, 'p');
constexpr int kPingsABatch = 500;  // 65 KB
constexpr int kMaxBatches = 200;
constexpr auto kFloodTime = std::chrono::seconds(3);
// Generous beside the goal (under 4 MB a client, measured by the benchmark): the test build
// is unoptimised and sanitized.
constexpr std::size_t kFloodHeapBound = 4u << 20;
constexpr int kSlotHolders = 64;     // the bound on connections mid-request
constexpr int kSilentClients = 256;  // the bound on live clients
constexpr int kSilentBatch = 32;

// The program's bounds, with times short enough for a test.
ServerOptions ShortTimes() {
    ServerOptions options;
    options.RequestLineTimeout = std::chrono::milliseconds(500);
    options.PingInterval = std::chrono::milliseconds(100);
    options.PongTimeout = std::chrono::milliseconds(300);
    return options;
}

class Hardening : public NetTest {
  protected:
    void StartHardened(const ServerOptions& options = ShortTimes()) { StartServer(options); }
    QByteArray Host() const { return "127.0.0.1:" + QByteArray::number(port_); }
    // Opens /live and reads the server's answer to the handshake, nothing after it.
    QByteArray OpenLive(HostilePeer& peer, const QByteArray& origin = {}) {
        if (peer.Send(LiveHandshake(Host(), origin)) == 0) return {};
        return peer.Read(kLoopbackWaitMs, "\r\n\r\n");
    }
};

TEST_F(Hardening, APingFloodIsDroppedAndTheHeapStaysFlat) {
    // The flooder is dropped for what piles up towards it, long before a ping would go.
    ServerOptions options = ShortTimes();
    options.PingInterval = std::chrono::minutes(1);
    StartHardened(options);
    HostilePeer flooder(port_, kOtherPeer, 4096);
    ASSERT_TRUE(flooder.Connected());
    ASSERT_TRUE(OpenLive(flooder).startsWith("HTTP/1.1 101"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return link_->Server().LiveClientCount() == 1; },
                                kLoopbackWaitMs));

    QByteArray batch;
    for (int i = 0; i < kPingsABatch; ++i) batch += ClientFrame(kOpPing, kLongestPing);
    // The window paints (and takes its backing store) before the heap is measured.
    QTest::qWait(300);
    const std::size_t before = HeapBytes();
    std::size_t peak = before;
    std::atomic<bool> done{false};
    std::atomic<int> batches{0};
    // Sends from a thread of its own while this one keeps the window's events going.
    std::thread flood([&] {
        const auto end = std::chrono::steady_clock::now() + kFloodTime;
        while (batches < kMaxBatches && std::chrono::steady_clock::now() < end) {
            if (flooder.Send(batch, 200) < static_cast<std::size_t>(batch.size())) break;
            ++batches;
        }
        done = true;
    });
    while (!done) {
        QTest::qWait(20);
        peak = std::max(peak, HeapBytes());
    }
    flood.join();
    QTest::qWait(200);
    peak = std::max(peak, HeapBytes());
    const std::size_t grown = peak - std::min(peak, before);
    RecordProperty("PingBatchesSent", batches.load());
    RecordProperty("HeapGrowthKiB", static_cast<int>(grown / 1024));
    EXPECT_LT(grown, kFloodHeapBound) << batches << " batches";
    EXPECT_TRUE(QTest::qWaitFor([this] { return link_->Server().LiveClientCount() == 0; },
                                kLoopbackWaitMs));
    Pad("1");
}

TEST_F(Hardening, OnePeerHoldingRequestSlotsLeavesThePadPlaying) {
    StartHardened();
    std::vector<std::unique_ptr<HostilePeer>> holders;
    for (int i = 0; i < kSlotHolders; ++i) {
        holders.push_back(std::make_unique<HostilePeer>(port_));
        ASSERT_TRUE(holders.back()->Connected());
        holders.back()->Send("GET /api/state HTTP/1.1\r\nHost: x\r\n");
    }
    QTest::qWait(100);
    const QByteArray before = GameJson();
    for (const char* key : {"1", "2", "3"}) Pad(key);
    EXPECT_NE(GameJson(), before);
}

TEST_F(Hardening, SilentLiveClientsOfOnePeerGoAndABoardStillConnects) {
    StartHardened();
    std::vector<std::unique_ptr<HostilePeer>> silent;
    for (int i = 0; i < kSilentClients; ++i) {
        silent.push_back(std::make_unique<HostilePeer>(port_, kOtherPeer, 4096));
        silent.back()->Send(LiveHandshake(Host()));
        // Below the bound on connections mid-request, so that every one could be taken.
        if ((i + 1) % kSilentBatch == 0) QTest::qWait(50);
    }
    LiveClient board(port_);
    ASSERT_TRUE(board.WaitConnected());
    ASSERT_TRUE(board.WaitStates(1));
    // The silent ones never answer the server's pings; the board's WebSocket does.
    EXPECT_TRUE(QTest::qWaitFor([this] { return link_->Server().LiveClientCount() == 1; },
                                kLoopbackWaitMs));
    Key('1');
    EXPECT_TRUE(board.WaitFor(GameJson()));
    EXPECT_EQ(board.Socket().state(), QAbstractSocket::ConnectedState);
}

TEST_F(Hardening, APeersLiveSlotsComeBackAsItsClientsGo) {
    ServerOptions options = ShortTimes();
    options.MaxLivePerPeer = 2;
    StartHardened(options);
    for (int i = 0; i < 3 * options.MaxLivePerPeer; ++i) {
        LiveClient board(port_);
        ASSERT_TRUE(board.WaitConnected()) << i;
        ASSERT_TRUE(board.WaitStates(1)) << i;
        board.Socket().close();
        ASSERT_TRUE(QTest::qWaitFor([this] { return link_->Server().LiveClientCount() == 0; },
                                    kLoopbackWaitMs));
        QTest::qWait(20);  // the connection itself goes in a later event
    }
}

struct OriginCase {
    const char* name;
    QByteArray request;  // "SELF" stands for 127.0.0.1:PORT, "PORT" for the port
    int status;
};

class HostAndOrigin : public Hardening, public testing::WithParamInterface<OriginCase> {};

TEST_P(HostAndOrigin, ShowNothingToAnotherSite) {
    StartHardened();
    const QByteArray before = GameJson();
    QByteArray request = GetParam().request;
    request.replace("SELF", Host())
        .replace("PORT", QByteArray::number(port_))
        .replace("TOKEN", link_->Server().Token());
    HostilePeer peer(port_, "127.0.0.1");
    ASSERT_TRUE(peer.Connected());
    peer.Send(request);
    const QByteArray reply = peer.Read(kLoopbackWaitMs, "\r\n\r\n");
    EXPECT_TRUE(reply.startsWith("HTTP/1.1 " + QByteArray::number(GetParam().status) + ' '))
        << reply.left(200).data();
    EXPECT_FALSE(reply.toLower().contains("access-control-")) << reply.data();
    if (GetParam().status >= 400) {
        // The answer and nothing else: no state, and the connection ends.
        EXPECT_TRUE(peer.ClosedWithin(kLoopbackWaitMs));
        EXPECT_FALSE(reply.contains("\"panels\""));
        QTest::qWait(20);
        EXPECT_EQ(GameJson(), before);
        EXPECT_EQ(link_->Server().LiveClientCount(), 0);
    }
}

QByteArray KeyWithHost(const QByteArray& host) {
    return "POST /api/key HTTP/1.1\r\nHost: " + host +
           "\r\nAuthorization: Bearer TOKEN\r\nContent-Length: 11\r\n\r\n{\"key\":\"1\"}";
}

QByteArray StateWithHost(const QByteArray& host) {
    return "GET /api/state HTTP/1.1\r\nHost: " + host + "\r\n\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostAndOrigin,
    testing::Values(
        OriginCase{"ForeignHost", StateWithHost("evil.example:PORT"), 421},
        OriginCase{"ForeignHostWithoutPort", StateWithHost("evil.example"), 421},
        OriginCase{"ForeignHostOnTheBoard",
                   "GET /board HTTP/1.1\r\nHost: evil.example:PORT\r\n\r\n", 421},
        OriginCase{"ForeignHostWithTheToken", KeyWithHost("evil.example:PORT"), 421},
        OriginCase{"ForeignHostOnLive",
                   LiveHandshake("evil.example:PORT", "http://evil.example:PORT"), 421},
        OriginCase{"OwnAddressOtherPort", StateWithHost("127.0.0.1:1"), 421},
        OriginCase{"OwnAddressWithoutPort", StateWithHost("127.0.0.1"), 421},
        OriginCase{"NoHost", "GET /api/state HTTP/1.1\r\n\r\n", 400},
        OriginCase{"TwoHosts", "GET /api/state HTTP/1.1\r\nHost: SELF\r\nHost: SELF\r\n\r\n", 400},
        OriginCase{"ForeignOriginOnLive", LiveHandshake("SELF", "http://evil.example"), 403},
        OriginCase{"NullOriginOnLive", LiveHandshake("SELF", "null"), 403},
        OriginCase{"OwnAddressOtherPortOrigin", LiveHandshake("SELF", "http://127.0.0.1:1"), 403},
        OriginCase{"SecureSchemeOrigin", LiveHandshake("SELF", "https://SELF"), 403},
        OriginCase{"Loopback", StateWithHost("SELF"), 200},
        OriginCase{"LocalhostName", StateWithHost("localhost:PORT"), 200},
        OriginCase{"LocalhostInCapitals", StateWithHost("LOCALHOST:PORT"), 200},
        OriginCase{"LoopbackSix", StateWithHost("[::1]:PORT"), 200},
        OriginCase{"LiveFromItsOwnPage", LiveHandshake("SELF", "http://SELF"), 101},
        OriginCase{"LiveFromLocalhost", LiveHandshake("localhost:PORT", "http://localhost:PORT"),
                   101},
        // A streaming program's browser source sends none.
        OriginCase{"LiveWithoutOrigin", LiveHandshake("SELF"), 101}),
    CaseName());

struct FrameRuleCase {
    const char* name;
    QByteArray path;
    bool framable;
};

class FrameRule : public Hardening, public testing::WithParamInterface<FrameRuleCase> {};

TEST_P(FrameRule, OnlyTheBoardMayBeFramed) {
    StartHardened();
    const HttpReply reply = Get(port_, GetParam().path);
    ASSERT_EQ(reply.Status, 200);
    EXPECT_EQ(reply.Head.contains("frame-ancestors 'none'"), !GetParam().framable)
        << reply.Head.data();
    EXPECT_FALSE(reply.Head.toLower().contains("access-control-"));
}

INSTANTIATE_TEST_SUITE_P(Table, FrameRule,
                         testing::Values(FrameRuleCase{"Pad", "/pad", false},
                                         FrameRuleCase{"State", "/api/state", false},
                                         FrameRuleCase{"Board", "/board", true},
                                         FrameRuleCase{"BoardOverlay",
                                                       "/board?bg=transparent&view=board", true}),
                         CaseName());

struct UnmaskedCase {
    const char* name;
    QByteArray frame;
};

class UnmaskedFrame : public Hardening, public testing::WithParamInterface<UnmaskedCase> {};

TEST_P(UnmaskedFrame, EndsTheConnection) {
    StartHardened();
    HostilePeer peer(port_, "127.0.0.1");
    ASSERT_TRUE(OpenLive(peer).startsWith("HTTP/1.1 101"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return link_->Server().LiveClientCount() == 1; },
                                kLoopbackWaitMs));
    peer.Send(GetParam().frame);
    EXPECT_TRUE(peer.ClosedWithin(kLoopbackWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([this] { return link_->Server().LiveClientCount() == 0; },
                                kLoopbackWaitMs));
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnmaskedFrame,
    testing::Values(UnmaskedCase{"Ping", ClientFrame(kOpPing, "x", false)},
                    UnmaskedCase{"Binary", ClientFrame(kOpBinary, "{}", false)},
                    UnmaskedCase{"AfterAMaskedPing",
                                 ClientFrame(kOpPing, "a") + ClientFrame(kOpPing, "b", false)}),
    CaseName());

TEST_F(Hardening, AMaskedPingIsAnsweredAndTheClientStays) {
    ServerOptions options = ShortTimes();
    options.PingInterval = std::chrono::minutes(1);  // this peer does not answer the server's
    StartHardened(options);
    HostilePeer peer(port_, "127.0.0.1");
    ASSERT_TRUE(OpenLive(peer).startsWith("HTTP/1.1 101"));
    (void)peer.Read(500, "\"panels\"");  // the current state
    peer.Send(ClientFrame(kOpPing, "hi"));
    EXPECT_TRUE(peer.Read(kLoopbackWaitMs, "\x8a\x02hi").contains("\x8a\x02hi"));
    EXPECT_FALSE(peer.ClosedWithin(100));
    EXPECT_EQ(link_->Server().LiveClientCount(), 1);
}

}  // namespace
}  // namespace velmoc::test
