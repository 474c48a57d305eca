// The board server under a hostile client, measured on the real program: `velmoc --listen
// 127.0.0.1:0` runs in a process of its own (offscreen, with settings and data folders of its
// own), and this program attacks it from 127.0.0.2 while it plays the operator's pad from
// 127.0.0.1. It reports the program's resident memory under a ping flood from 1 and from 10
// clients (each reconnecting whenever it is dropped), and the pad's keys (latency from connect
// to answer, and how many were taken) with no attacker, while one peer holds every request slot
// it can, and while one peer floods pings. Loopback only; every count and time bounded.
//   velmoc_hostile_load PROGRAM
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/HostilePeer.h"

namespace velmoc::bench {
namespace {

using Clock = std::chrono::steady_clock;
using test::ClientFrame;
using test::HostilePeer;
using test::kOpPing;
using test::LiveHandshake;

constexpr auto kFloodTime = std::chrono::seconds(10);
// The longest a ping may be: each is answered with a pong as long.
const QByteArray kLongestPing(125, 'p');
constexpr int kPingsABatch = 500;  // 65 KB
constexpr int kSlotHolders = 64;   // the server's bound on connections mid-request
constexpr int kPadKeys = 200;
constexpr auto kKeyGap = std::chrono::milliseconds(50);  // 200 keys over about 10 s

// The program under test, with its pad's address read from its first line.
class Program {
  public:
    explicit Program(const char* path) {
        char folder[] = "/tmp/velmoc-hostile-XXXXXX";
        folder_ = mkdtemp(folder) != nullptr ? folder : "/tmp";
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
            setenv("XDG_DATA_HOME", folder_.c_str(), 1);
            execl(path, path, "--listen", "127.0.0.1:0", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        std::string line;
        char c = 0;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        // "pad: http://127.0.0.1:PORT/pad#TOKEN"
        const std::size_t colon = line.rfind(':');
        const std::size_t slash = line.find('/', colon);
        const std::size_t hash = line.find('#');
        if (colon == std::string::npos || slash == std::string::npos || hash == std::string::npos)
            return;
        port_ = static_cast<quint16>(std::stoi(line.substr(colon + 1, slash - colon - 1)));
        token_ = QByteArray::fromStdString(line.substr(hash + 1));
    }
    ~Program() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        std::system(("rm -rf '" + folder_ + "'").c_str());
    }
    bool Running() const { return port_ != 0; }
    quint16 Port() const { return port_; }
    const QByteArray& Token() const { return token_; }
    QByteArray Host() const { return "127.0.0.1:" + QByteArray::number(port_); }
    // VmRSS, in KiB.
    long ResidentKiB() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string field;
        while (status >> field) {
            if (field == "VmRSS:") {
                long kib = 0;
                status >> kib;
                return kib;
            }
        }
        return 0;
    }

  private:
    pid_t pid_ = -1;
    std::string folder_;
    quint16 port_ = 0;
    QByteArray token_;
};

// Clients that open /live and send pings without pause, never reading; one that is dropped
// opens again.
void Flood(const Program& program, int clients, const std::atomic<bool>& stop,
           std::atomic<long>& reopened) {
    QByteArray batch;
    for (int i = 0; i < kPingsABatch; ++i) batch += ClientFrame(kOpPing, kLongestPing);
    const auto open = [&] {
        auto peer = std::make_unique<HostilePeer>(program.Port(), test::kOtherPeer, 4096);
        peer->Send(LiveHandshake(program.Host()));
        (void)peer->Read(1000, "\r\n\r\n");
        return peer;
    };
    struct Flooder {
        std::unique_ptr<HostilePeer> Peer;
        qsizetype Offset = 0;  // into the batch: a frame is never cut short
    };
    std::vector<Flooder> flooders;
    for (int i = 0; i < clients; ++i) flooders.push_back({open(), 0});
    while (!stop) {
        for (Flooder& flooder : flooders) {
            const std::size_t sent = flooder.Peer->Send(batch.mid(flooder.Offset), 1);
            flooder.Offset = (flooder.Offset + static_cast<qsizetype>(sent)) % batch.size();
            if (flooder.Peer->Closed()) {
                flooder = {open(), 0};
                ++reopened;
            }
        }
    }
}

// One peer that keeps every request slot it can: a request line and a header, then nothing;
// each slot the server takes back is opened again.
void HoldSlots(const Program& program, const std::atomic<bool>& stop, std::atomic<long>& reopened) {
    const auto open = [&] {
        auto peer = std::make_unique<HostilePeer>(program.Port());
        peer->Send("GET /api/state HTTP/1.1\r\nHost: " + program.Host() + "\r\n");
        return peer;
    };
    std::vector<std::unique_ptr<HostilePeer>> holders;
    for (int i = 0; i < kSlotHolders; ++i) holders.push_back(open());
    while (!stop) {
        for (auto& holder : holders) {
            (void)holder->Read(0);
            if (holder->Closed()) {
                holder = open();
                ++reopened;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

struct Keys {
    int Played = 0;
    double MedianMs = 0;
    double WorstMs = 0;
};

// The operator's pad: kPadKeys keys, one connection each, as the pad sends them.
Keys PlayPad(const Program& program) {
    const QByteArray body = R"({"key":"PageDown"})";
    const QByteArray request =
        "POST /api/key HTTP/1.1\r\nHost: " + program.Host() + "\r\nAuthorization: Bearer " +
        program.Token() +
        "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
        "\r\n\r\n" + body;
    Keys keys;
    std::vector<double> times;
    for (int i = 0; i < kPadKeys; ++i) {
        const auto start = Clock::now();
        HostilePeer pad(program.Port(), "127.0.0.1");
        pad.Send(request);
        const QByteArray answer = pad.Read(5000, "\r\n\r\n");
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (answer.startsWith("HTTP/1.1 204")) ++keys.Played;
        std::this_thread::sleep_for(kKeyGap);
    }
    std::sort(times.begin(), times.end());
    keys.MedianMs = times[times.size() / 2];
    keys.WorstMs = times.back();
    return keys;
}

void ReportKeys(const char* what, const Keys& keys) {
    std::printf("pad keys, %s: %d of %d taken (%.0f %%), median %.2f ms, worst %.1f ms\n", what,
                keys.Played, kPadKeys, 100.0 * keys.Played / kPadKeys, keys.MedianMs, keys.WorstMs);
}

int Run(const char* path) {
    for (const int clients : {1, 10}) {
        Program program(path);
        if (!program.Running()) return 1;
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const long before = program.ResidentKiB();
        std::atomic<bool> stop{false};
        std::atomic<long> reopened{0};
        std::thread flood([&] { Flood(program, clients, stop, reopened); });
        long peak = before;
        const auto end = Clock::now() + kFloodTime;
        while (Clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            peak = std::max(peak, program.ResidentKiB());
        }
        stop = true;
        flood.join();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        std::printf(
            "ping flood, %d client(s) for %lld s: resident %.1f MB before, %.1f MB at most "
            "(+%.1f MB), %.1f MB a second after; reconnected %ld times\n",
            clients, static_cast<long long>(kFloodTime.count()), before / 1024.0, peak / 1024.0,
            (peak - before) / 1024.0, program.ResidentKiB() / 1024.0, reopened.load());
    }
    {
        Program program(path);
        if (!program.Running()) return 1;
        ReportKeys("no attacker", PlayPad(program));
    }
    {
        Program program(path);
        if (!program.Running()) return 1;
        std::atomic<bool> stop{false};
        std::atomic<long> reopened{0};
        std::thread holder([&] { HoldSlots(program, stop, reopened); });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ReportKeys("one peer holding request slots", PlayPad(program));
        stop = true;
        holder.join();
    }
    {
        Program program(path);
        if (!program.Running()) return 1;
        std::atomic<bool> stop{false};
        std::atomic<long> reopened{0};
        std::thread flood([&] { Flood(program, 1, stop, reopened); });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ReportKeys("one peer flooding pings", PlayPad(program));
        stop = true;
        flood.join();
    }
    return 0;
}

}  // namespace
}  // namespace velmoc::bench

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmoc_hostile_load PROGRAM\n");
        return 2;
    }
    return velmoc::bench::Run(argv[1]);
}
