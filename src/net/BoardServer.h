// The live board server: the read-only pages and data (/board, /api/state, the WebSocket
// /live), the operator pad (/pad, POST /api/key with the run's token), all in the window's event
// loop. Requests are read by ReadRequest within its bounds and answered from a fixed table of
// Qt resources; each connection serves one request and closes, except /live, which Qt WebSockets
// takes over; states go out to it as binary frames of UTF-8 JSON. A change is published when
// the window repaints: MarkChanged posts the same
// update request the window's widgets get, so the new state leaves in that event, before the
// pauses of a capture too. A client that cannot keep up gets only the newest state once it has
// caught up, and is dropped when it has not caught up for StallLimit.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "net/PadKey.h"

class QTcpServer;
class QTcpSocket;
class QTimer;
class QWebSocket;
class QWebSocketServer;

namespace velmoc {

struct HttpRequest;

inline constexpr quint16 kDefaultPort = 8642;

struct ServerOptions {
    QHostAddress Address = QHostAddress(QHostAddress::LocalHost);
    quint16 Port = kDefaultPort;
    int MaxLiveClients = 256;
    int MaxPendingRequests = 64;  // connections that have not yet sent a whole request
    std::chrono::milliseconds RequestTimeout{10000};
    // A live client with more than this unsent keeps only the newest state to send.
    qint64 CollapseBytes = 64 * 1024;
    std::chrono::milliseconds StallLimit{5000};
};

class BoardServer : public QObject {
    Q_OBJECT

  public:
    using StateSource = std::function<QByteArray()>;  // the game as StateJson
    using KeySink = std::function<void(PadKey)>;

    BoardServer(StateSource state, KeySink keys, QObject* parent = nullptr);
    ~BoardServer() override;

    // Starts listening with a new token; false, with ErrorText(), when the address cannot be
    // taken (a port in use).
    bool Listen(const ServerOptions& options);
    void Close();
    bool IsListening() const;
    quint16 Port() const;
    QString ErrorText() const { return error_; }
    // 32 hexadecimal digits, 128 random bits, new at every Listen.
    const QByteArray& Token() const { return token_; }
    // "http://HOST:PORT/pad#TOKEN"
    QString PadAddress(const QString& host) const;

    // The game changed: its state goes out when the posted update request is handled.
    void MarkChanged();
    // Sends the state to every live client now, unless it is the one they have.
    void Publish();

    int LiveClientCount() const { return static_cast<int>(clients_.size()); }
    int DroppedClientCount() const { return dropped_; }

  protected:
    bool event(QEvent* event) override;

  private:
    struct LiveClient;

    void Accept();
    void Readable(QTcpSocket* socket);
    void Upgrade(QTcpSocket* socket);
    QByteArray Respond(const HttpRequest& request);
    void AcceptLive();
    void Send(LiveClient& client, const QByteArray& json);
    void Drained(QWebSocket* socket);
    void Drop(QWebSocket* socket);
    LiveClient* Find(const QWebSocket* socket);
    void DropStalled();

    StateSource state_;
    KeySink keys_;
    ServerOptions options_;
    std::unique_ptr<QTcpServer> tcp_;
    std::unique_ptr<QWebSocketServer> webSockets_;
    std::vector<std::unique_ptr<LiveClient>> clients_;
    std::unique_ptr<QTimer> stallCheck_;  // runs while a client is behind
    QByteArray token_;
    QByteArray published_;
    QString error_;
    int pending_ = 0;
    int dropped_ = 0;
    bool changePosted_ = false;
};

}  // namespace velmoc
