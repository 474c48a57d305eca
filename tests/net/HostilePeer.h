// A client of the board server that behaves as an attacker on the same machine or network would:
// raw bytes over a plain socket, from a loopback source address of its choice (127.0.0.2 is a
// peer of its own to the server, which listens on 127.0.0.1), never reading unless asked.
// Every call is bounded in time; nothing leaves the loopback interface.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>

namespace velmoc::test {

inline constexpr const char* kOtherPeer = "127.0.0.2";

class HostilePeer {
  public:
    // `receiveBuffer` > 0 shrinks the socket's receive buffer, so that a peer that never reads
    // fills it soon.
    HostilePeer(quint16 port, const char* source = kOtherPeer, int receiveBuffer = 0) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd_ < 0) return;
        if (receiveBuffer > 0) {
            ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        }
        sockaddr_in from{};
        from.sin_family = AF_INET;
        ::inet_pton(AF_INET, source, &from.sin_addr);
        if (::bind(fd_, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0) return;
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
        // Every later call waits with poll, never in the system call itself.
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    }
    ~HostilePeer() {
        if (fd_ >= 0) ::close(fd_);
    }
    HostilePeer(const HostilePeer&) = delete;
    HostilePeer& operator=(const HostilePeer&) = delete;

    bool Connected() const { return connected_; }
    // Whether the connection is known to have ended (a send failed, or a read found its end).
    bool Closed() const { return closed_; }

    // Sends all of `bytes` unless the server stops taking them for `waitMs` or the connection
    // ends; the number of bytes sent.
    std::size_t Send(const QByteArray& bytes, int waitMs = 1000) {
        std::size_t sent = 0;
        const auto size = static_cast<std::size_t>(bytes.size());
        while (sent < size) {
            const ssize_t n = ::send(fd_, bytes.constData() + sent, size - sent, MSG_NOSIGNAL);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                closed_ = true;
                break;
            }
            pollfd p{fd_, POLLOUT, 0};
            const int ready = ::poll(&p, 1, waitMs);
            if (ready > 0 && (p.revents & (POLLERR | POLLHUP)) != 0) closed_ = true;
            if (ready <= 0 || closed_) break;
        }
        return sent;
    }

    // Reads what comes within `waitMs`, until `until` has been read (when given) or the server
    // closes.
    QByteArray Read(int waitMs, const QByteArray& until = {}) {
        QByteArray got;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        for (;;) {
            if (!until.isEmpty() && got.contains(until)) return got;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(std::max<long long>(left.count(), 0))) <= 0) {
                return got;
            }
            char buffer[4096];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) {
                closed_ = true;
                return got;
            }
            got.append(buffer, static_cast<qsizetype>(n));
            if (left.count() <= 0) return got;  // one look only, once the time is up
        }
    }

    // Whether the server has ended the connection within `waitMs` (what it sent meanwhile is
    // read and dropped).
    bool ClosedWithin(int waitMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        while (!closed_ && std::chrono::steady_clock::now() < end) (void)Read(10);
        return closed_;
    }

  private:
    int fd_ = -1;
    bool connected_ = false;
    bool closed_ = false;
};

// The handshake of a WebSocket on /live; `origin` empty: no Origin header.
inline QByteArray LiveHandshake(const QByteArray& host, const QByteArray& origin = {}) {
    QByteArray request = "GET /live HTTP/1.1\r\nHost: " + host +
                         "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                         "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                         "Sec-WebSocket-Version: 13\r\n";
    if (!origin.isEmpty()) request += "Origin: " + origin + "\r\n";
    return request + "\r\n";
}

// One client frame of up to 125 bytes, masked as a browser masks it or not.
inline QByteArray ClientFrame(std::uint8_t opcode, const QByteArray& payload, bool masked = true) {
    QByteArray frame;
    frame.append(static_cast<char>(0x80 | opcode));
    frame.append(static_cast<char>((masked ? 0x80 : 0x00) | payload.size()));
    const QByteArray mask("\x12\x34\x56\x78", 4);
    if (masked) frame += mask;
    for (qsizetype i = 0; i < payload.size(); ++i) {
        frame.append(masked ? static_cast<char>(payload[i] ^ mask[i % 4]) : payload[i]);
    }
    return frame;
}

inline constexpr std::uint8_t kOpBinary = 0x2;
inline constexpr std::uint8_t kOpPing = 0x9;

}  // namespace velmoc::test
