// The board server's address and bounds: how many connections and live clients, how long a
// request may take, how much may wait towards a live client. The tests set them short.
#pragma once

#include <QHostAddress>
#include <chrono>

namespace velmoc {

inline constexpr quint16 kDefaultPort = 8642;

struct ServerOptions {
    QHostAddress Address = QHostAddress(QHostAddress::LocalHost);
    quint16 Port = kDefaultPort;
    int MaxLiveClients = 256;
    int MaxLivePerPeer = 16;      // of MaxLiveClients, for one peer address
    int MaxPendingRequests = 64;  // connections that have not yet sent a whole request
    int MaxPendingPerPeer = 8;    // of MaxPendingRequests, for one peer address
    std::chrono::milliseconds RequestTimeout{10000};
    // Shorter: a connection that has not sent its request line by then is closed (408).
    std::chrono::milliseconds RequestLineTimeout{3000};
    // More than this queued towards a live client (states, pongs, anything) and it is dropped at
    // once; well above CollapseBytes and a state.
    qint64 MaxQueuedBytes = 256 * 1024;
    // Each live client is pinged this often and dropped when it has not answered in PongTimeout.
    std::chrono::milliseconds PingInterval{15000};
    std::chrono::milliseconds PongTimeout{10000};
    // A live client with more than this unsent keeps only the newest state to send.
    qint64 CollapseBytes = 64 * 1024;
    std::chrono::milliseconds StallLimit{5000};
};

}  // namespace velmoc
