// Many live clients on 127.0.0.1 through a long random game: every client ends with the game's
// state, memory stays flat, and a client that stops reading is dropped while the others go on.
// Bounded in clients, actions and every wait.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>
#include <memory>
#include <random>

#include "game/ViewFanOut.h"
#include "net/BoardServer.h"
#include "net/LiveMirror.h"
#include "net/StateJson.h"
#include "support/LoopbackClient.h"
#include "support/PlayedGame.h"
#include "support/RandomGame.h"

namespace velmoc::test {
namespace {

constexpr int kClients = 200;
constexpr int kActions = 10000;
constexpr int kConnectBatch = 40;  // below the server's bound on connections mid-request
constexpr int kSettleMs = 60000;

// Resident memory of the process, in KiB (reported, not judged: a sanitized build keeps freed
// memory in quarantine).
long ResidentKiB() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// A client that sends its handshake and then never reads, with a small receive buffer.
class StalledClient {
  public:
    explicit StalledClient(quint16 port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int small = 4096;
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ =
            ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        const std::string handshake =
            "GET /live HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
            "\r\nUpgrade: websocket\r\n"
            "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
            "Sec-WebSocket-Version: 13\r\n\r\n";
        connected_ = connected_ && ::send(fd_, handshake.data(), handshake.size(), 0) ==
                                       static_cast<ssize_t>(handshake.size());
    }
    ~StalledClient() { ::close(fd_); }
    bool Connected() const { return connected_; }

  private:
    int fd_ = -1;
    bool connected_ = false;
};

TEST(LiveLoad, TwoHundredClientsFollowTenThousandActionsAndAStalledOneIsDropped) {
    NullView screen;
    ViewFanOut fanOut(screen);
    Game game(fanOut);
    game.SetOptions(QuietOptions());
    game.StartUp();
    BoardServer server([&game] { return LiveStateOf(game.State(), QString()); }, [](PadKey) {});
    LiveMirror mirror(server);
    fanOut.AddMirror(&mirror);
    ServerOptions options;
    options.Port = 0;
    options.StallLimit = std::chrono::milliseconds(1000);
    // Every client comes from 127.0.0.1 here, where a room's devices would each be a peer of
    // their own: this one peer may take every slot.
    options.MaxLivePerPeer = options.MaxLiveClients;
    options.MaxPendingPerPeer = options.MaxPendingRequests;
    ASSERT_TRUE(server.Listen(options));

    std::vector<std::unique_ptr<LiveClient>> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<LiveClient>(server.Port(), false));
        if ((i + 1) % kConnectBatch == 0) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return server.LiveClientCount() == i + 1; },
                                        kLoopbackWaitMs));
        }
    }
    StalledClient stalled(server.Port());
    ASSERT_TRUE(stalled.Connected());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server.LiveClientCount() == kClients + 1; }, kLoopbackWaitMs));

    std::mt19937 rng(20261213);
    long residentAtTenth = 0;
    for (int i = 0; i < kActions; ++i) {
        if (game.State().GameOver()) game.ResetGame();
        PlayRandomly(game, rng, 1);
        QCoreApplication::processEvents();
        if (i == kActions / 10) residentAtTenth = ResidentKiB();
    }
    const long residentAtEnd = ResidentKiB();
    // The stalled client is dropped once the link holds more than its bound for it and it has
    // been behind for the stall limit. The link skips states it has not got to (it may fall far
    // behind a game played this fast), so the game goes on, at a pace, until then.
    for (int i = 0; i < kActions && server.DroppedClientCount() == 0; ++i) {
        if (game.State().GameOver()) game.ResetGame();
        PlayRandomly(game, rng, 1);
        QTest::qWait(1);
    }
    RecordProperty("ResidentKiBAfterATenth", static_cast<int>(residentAtTenth));
    RecordProperty("ResidentKiBAtTheEnd", static_cast<int>(residentAtEnd));
    std::printf("resident memory: %ld KiB after %d actions, %ld KiB after %d\n", residentAtTenth,
                kActions / 10, residentAtEnd, kActions);
    const QByteArray final = StateJson(game.State(), QString());
    const auto allFollowed = [&] {
        for (const auto& c : clients) {
            if (c->States().empty() || c->States().back() != final) return false;
        }
        return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(allFollowed, kSettleMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.DroppedClientCount() == 1; }, kSettleMs));
    EXPECT_EQ(server.LiveClientCount(), kClients);
    std::size_t fewest = kActions;
    for (const auto& c : clients) fewest = std::min(fewest, c->Received());
    RecordProperty("FewestStatesAClientReceived", static_cast<int>(fewest));
    fanOut.RemoveMirror(&mirror);
}

}  // namespace
}  // namespace velmoc::test
