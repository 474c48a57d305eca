#include "net/LiveClients.h"

#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>

#include "net/GateSocket.h"
#include "net/LiveWatch.h"

namespace velmoc {

namespace {

constexpr qint64 kMaxLiveMessage = 1024;    // the pages send nothing; a ping fits
constexpr int kLiveSendBuffer = 64 * 1024;  // a state is a few KiB
// Qt stops reading a live client's connection once this is unread: a frame is at most
// kMaxLiveMessage and its header.
constexpr qint64 kLiveReadBuffer = 8 * 1024;

}  // namespace

LiveClients::LiveClients(const ServerOptions& options, LiveCounts& counts)
    : options_(options),
      counts_(counts),
      webSockets_(std::make_unique<QWebSocketServer>(QStringLiteral("velmoc"),
                                                     QWebSocketServer::NonSecureMode)),
      slots_(std::make_shared<PeerSlots>(options.MaxLivePerPeer, options.MaxLiveClients)) {
    webSockets_->setHandshakeTimeout(
        std::chrono::duration_cast<std::chrono::milliseconds>(options.RequestTimeout));
    connect(webSockets_.get(), &QWebSocketServer::newConnection, this, &LiveClients::Accept);
    stallCheck_.setInterval(options.StallLimit / 2);
    connect(&stallCheck_, &QTimer::timeout, this, &LiveClients::DropStalled);
}

LiveClients::~LiveClients() {
    CloseAll();
}

void LiveClients::CloseAll() {
    for (auto& client : clients_) {
        client->Socket->disconnect(this);
        client->Socket->abort();
        delete client->Socket;
    }
    clients_.clear();
    Counted();
}

bool LiveClients::TakeSlot(const std::string& peer) {
    return slots_->Take(peer);
}

void LiveClients::Upgrade(GateSocket* socket, const QByteArray& handshake) {
    // Read as it comes, within a bound: what Qt WebSockets has not taken yet is never more.
    socket->setReadBufferSize(kLiveReadBuffer);
    // The system holds little for a live client: one that stops reading is soon behind in the
    // clients' own count (and dropped), and a few hundred of them cannot tie up much memory.
    socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, kLiveSendBuffer);
    socket->StripCorsFromNextHead();
    LiveBounds bounds;
    bounds.MaxQueued = options_.MaxQueuedBytes;
    bounds.MaxPayload = kMaxLiveMessage;
    bounds.PingInterval = options_.PingInterval;
    bounds.PongTimeout = options_.PongTimeout;
    auto* watch = new LiveWatch(
        *socket, handshake, bounds, [this, socket] { Exceeded(socket); },
        [shared = slots_, peer = socket->Peer()] { shared->Give(peer); });
    // Those whose handshake failed have gone with their connections.
    std::erase_if(upgrading_, [](const Upgrading& u) { return u.Connection.isNull(); });
    upgrading_.push_back({socket, watch});
    // The socket still goes when it disconnects, as when the handshake fails; a WebSocket made
    // of it takes it over (Accept).
    webSockets_->handleConnection(socket);
}

void LiveClients::Accept() {
    while (QWebSocket* socket = webSockets_->nextPendingConnection()) {
        socket->setParent(this);
        // The WebSocket uses its connection until its own end, and does not own it: the
        // connection becomes its child, so that it goes with the WebSocket and not before.
        LiveWatch* watch = nullptr;
        const auto it = std::find_if(upgrading_.begin(), upgrading_.end(), [socket](const auto& u) {
            return !u.Connection.isNull() && u.Connection->peerPort() == socket->peerPort() &&
                   u.Connection->peerAddress() == socket->peerAddress();
        });
        if (it != upgrading_.end()) {
            it->Connection->TakeOver(socket);
            watch = it->Watch.data();
            upgrading_.erase(it);
        }
        if (watch == nullptr || !watch->Start(*socket)) {
            // Sent frames before its handshake had been answered: no browser does.
            socket->disconnect(this);
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Qt WebSockets sets its connection's read buffer as its own says: bounded again, so
        // that one burst of frames is read (and answered) a bounded part at a time.
        socket->setReadBufferSize(kLiveReadBuffer);
        socket->setMaxAllowedIncomingFrameSize(kMaxLiveMessage);
        socket->setMaxAllowedIncomingMessageSize(kMaxLiveMessage);
        auto client = std::make_unique<Client>();
        client->Socket = socket;
        clients_.push_back(std::move(client));
        connect(socket, &QWebSocket::disconnected, this, [this, socket] { Drop(socket); });
        Counted();
        SendOrDrop(*clients_.back(), latest_);
    }
}

void LiveClients::Exceeded(QTcpSocket* connection) {
    // A live client's connection is its WebSocket's child (Accept).
    if (auto* webSocket = qobject_cast<QWebSocket*>(connection->parent())) {
        Drop(webSocket);
        return;
    }
    counts_.Dropped.fetch_add(1);
    connection->abort();
}

LiveClients::Client* LiveClients::Find(const QWebSocket* socket) {
    for (auto& client : clients_) {
        if (client->Socket == socket) return client.get();
    }
    return nullptr;
}

bool LiveClients::Send(Client& client, const QByteArray& json) {
    QWebSocket* socket = client.Socket;
    if (socket->bytesToWrite() > options_.CollapseBytes) {
        client.Newest = json;
        if (!client.Behind.isValid()) client.Behind.start();
        if (!stallCheck_.isActive()) stallCheck_.start();
        // Only a client that is behind listens for its bytes going out.
        if (!client.Draining) {
            client.Draining = connect(socket, &QWebSocket::bytesWritten, this,
                                      [this, socket] { Drained(socket); });
        }
        return client.Behind.elapsed() <= options_.StallLimit.count();
    }
    if (client.Draining) {
        disconnect(client.Draining);
        client.Draining = {};
    }
    client.Newest.clear();
    client.Behind.invalidate();
    // Binary frames carry the UTF-8 bytes as they are: no conversion a client.
    socket->sendBinaryMessage(json);
    // Out now, also before a pause of the game in which no event is handled.
    socket->flush();
    return socket->bytesToWrite() <= options_.MaxQueuedBytes;
}

void LiveClients::SendOrDrop(Client& client, const QByteArray& json) {
    if (!Send(client, json)) Drop(client.Socket);
}

void LiveClients::Drained(QWebSocket* socket) {
    Client* client = Find(socket);
    if (client == nullptr || client->Newest.isEmpty()) return;
    if (socket->bytesToWrite() > options_.CollapseBytes) return;
    const QByteArray newest = client->Newest;
    SendOrDrop(*client, newest);
}

void LiveClients::DropStalled() {
    std::vector<QWebSocket*> stalled;
    bool behind = false;
    for (const auto& client : clients_) {
        if (!client->Behind.isValid()) continue;
        behind = true;
        if (client->Behind.elapsed() > options_.StallLimit.count()) {
            stalled.push_back(client->Socket);
        }
    }
    for (QWebSocket* socket : stalled) Drop(socket);
    if (!behind) stallCheck_.stop();
}

void LiveClients::Drop(QWebSocket* socket) {
    const auto it = std::find_if(clients_.begin(), clients_.end(),
                                 [socket](const auto& c) { return c->Socket == socket; });
    if (it == clients_.end()) return;
    const bool stalled = socket->state() == QAbstractSocket::ConnectedState;
    clients_.erase(it);
    Counted();
    socket->disconnect(this);
    if (stalled) {
        counts_.Dropped.fetch_add(1);
        socket->abort();
    }
    socket->deleteLater();
}

void LiveClients::Publish(const QByteArray& json) {
    latest_ = json;
    // A socket may report its end while another is written to (and leave the list then): walk
    // a copy. Clients behind for too long go once every other has its state.
    std::vector<QWebSocket*> sockets;
    sockets.reserve(clients_.size());
    for (const auto& client : clients_) sockets.push_back(client->Socket);
    std::vector<QWebSocket*> stalled;
    for (QWebSocket* socket : sockets) {
        Client* client = Find(socket);
        if (client != nullptr && !Send(*client, latest_)) stalled.push_back(socket);
    }
    for (QWebSocket* socket : stalled) Drop(socket);
}

}  // namespace velmoc
