// Keeps a live client within what it may cost, below Qt WebSockets and at every moment, not
// only when a state goes out: the frames it sends are read as they come (ClientFrames: masked,
// within the bound), the bytes queued towards it (states, pongs, anything) are looked at after
// everything it sends, and it is pinged and must answer within a bound. A client past a bound
// is reported at once (`exceeded`), and the link drops it. The watch is the connection's
// child, from the upgrade on.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>

#include "net/ClientFrames.h"

class QTcpSocket;
class QWebSocket;

namespace velmoc {

struct LiveBounds {
    qint64 MaxQueued = 0;          // bytes towards the client not yet taken by the system
    std::uint64_t MaxPayload = 0;  // of a frame from the client
    std::chrono::milliseconds PingInterval{0};
    std::chrono::milliseconds PongTimeout{0};
};

class LiveWatch : public QObject {
    Q_OBJECT

  public:
    // To be made before Qt WebSockets reads `socket`, which then holds `handshake` and nothing
    // more: the watch reads every byte before Qt WebSockets does. `released` is called when the
    // watch goes with its connection, however that ends (Qt WebSockets cuts every connection
    // of the socket's own signals as it goes, `destroyed` included).
    LiveWatch(QTcpSocket& socket, QByteArray handshake, const LiveBounds& bounds,
              std::function<void()> exceeded, std::function<void()> released);
    ~LiveWatch() override;

    // Qt WebSockets has taken the connection. False when the client sent anything before it
    // had the answer to its handshake (no browser does): then it is not watched.
    bool Start(QWebSocket& webSocket);
    // False once more is queued towards the client than the bound.
    bool WithinBounds() const;

  private:
    void BeforeRead();
    void AfterRead();
    void Ping();
    void Exceeded();

    QTcpSocket& socket_;
    QByteArray handshake_;
    LiveBounds bounds_;
    std::function<void()> exceeded_;
    std::function<void()> released_;
    ClientFrames frames_;
    QWebSocket* webSocket_ = nullptr;  // once started
    QTimer ping_;
    QTimer pongDeadline_;
    qint64 seen_ = 0;  // bytes in the socket's buffer that the watch has read already
    bool early_ = false;
    bool done_ = false;
};

}  // namespace velmoc
