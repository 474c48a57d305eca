// The live clients of /live and their back-pressure, on the board server's thread. A handshake
// the gate let through goes to Qt WebSockets with a LiveWatch below it; each WebSocket made of
// one is a live client, which gets the newest state at once and every later one as it is
// published. A client that cannot keep up (more than CollapseBytes unsent) gets only the newest
// state once it has caught up, and is dropped when it has not caught up for StallLimit, or at
// once when past one of its watch's bounds.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "net/GateSocket.h"
#include "net/PeerSlots.h"
#include "net/ServerOptions.h"

class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

namespace velmoc {

class LiveWatch;

// What the server's thread counts for the window's thread to read.
struct LiveCounts {
    std::atomic<int> Live{0};
    std::atomic<int> Dropped{0};
};

class LiveClients : public QObject {
  public:
    LiveClients(const ServerOptions& options, LiveCounts& counts);
    ~LiveClients() override;

    // Takes a live client's slot for `peer`; false when none is left to it.
    bool TakeSlot(const std::string& peer);
    // The connection, its handshake in its buffer and a slot taken for its peer, goes to Qt
    // WebSockets; the WebSocket made of it becomes a live client.
    void Upgrade(GateSocket* socket, const QByteArray& handshake);
    // Sends `json` to every live client at once, and keeps it for each new one.
    void Publish(const QByteArray& json);
    // Closes and deletes every live client.
    void CloseAll();

  private:
    struct Client {
        QWebSocket* Socket = nullptr;  // child of the clients
        QByteArray Newest;             // collapsed: the state to send once the client has caught up
        QElapsedTimer Behind;          // running while the client is behind
        QMetaObject::Connection Draining;  // to bytesWritten, while the client is behind
    };
    // A connection handed to Qt WebSockets whose handshake is not yet answered.
    struct Upgrading {
        QPointer<GateSocket> Connection;
        QPointer<LiveWatch> Watch;
    };

    void Accept();
    // Sends, or keeps the state as the newest while the client is behind. False when the client
    // has been behind for longer than the stall limit: then nothing was sent.
    bool Send(Client& client, const QByteArray& json);
    void SendOrDrop(Client& client, const QByteArray& json);
    void Drained(QWebSocket* socket);
    void Drop(QWebSocket* socket);
    // A live client past one of its bounds (or a connection on its way to become one).
    void Exceeded(QTcpSocket* connection);
    Client* Find(const QWebSocket* socket);
    void DropStalled();
    void Counted() { counts_.Live.store(static_cast<int>(clients_.size())); }

    ServerOptions options_;
    LiveCounts& counts_;
    std::unique_ptr<QWebSocketServer> webSockets_;
    std::vector<Upgrading> upgrading_;
    std::vector<std::unique_ptr<Client>> clients_;
    QTimer stallCheck_;  // runs while a client is behind
    QByteArray latest_;
    // Shared with each client's watch, which gives its slot back as it goes, also after the
    // clients.
    std::shared_ptr<PeerSlots> slots_;
};

}  // namespace velmoc
