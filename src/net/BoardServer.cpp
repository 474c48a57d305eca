#include "net/BoardServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "net/HttpRequest.h"

namespace velmoc {

namespace {

constexpr int kTokenBytes = 16;
constexpr qint64 kMaxLiveMessage = 1024;  // the pages send nothing; a ping fits

constexpr std::string_view kPageRules =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; "
    "connect-src 'self'; base-uri 'none'; form-action 'none'";

struct Asset {
    std::string_view Path;
    const char* Resource;
    std::string_view Type;
};

// Every file the server gives out: fixed paths onto compiled-in resources.
constexpr std::array<Asset, 6> kAssets{{
    {"/board", ":/velmoc/web/board.html", "text/html; charset=utf-8"},
    {"/board.js", ":/velmoc/web/board.js", "text/javascript; charset=utf-8"},
    {"/pad", ":/velmoc/web/pad.html", "text/html; charset=utf-8"},
    {"/pad.js", ":/velmoc/web/pad.js", "text/javascript; charset=utf-8"},
    {"/live.js", ":/velmoc/web/live.js", "text/javascript; charset=utf-8"},
    {"/style.css", ":/velmoc/web/style.css", "text/css; charset=utf-8"},
}};

QByteArray Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 413:
            return "Content Too Large";
        case 414:
            return "URI Too Long";
        case 422:
            return "Unprocessable Content";
        case 426:
            return "Upgrade Required";
        case 431:
            return "Request Header Fields Too Large";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        case 505:
            return "HTTP Version Not Supported";
        default:
            return "Error";
    }
}

QByteArray Response(int status, std::string_view type, const QByteArray& body,
                    const QByteArray& extraHeaders = {}) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + Reason(status) + "\r\n";
    if (!type.empty()) {
        out += "Content-Type: " + QByteArray(type.data(), static_cast<qsizetype>(type.size())) +
               "\r\n";
    }
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Content-Security-Policy: " +
           QByteArray(kPageRules.data(), static_cast<qsizetype>(kPageRules.size())) + "\r\n";
    out +=
        "X-Content-Type-Options: nosniff\r\n"
        "Referrer-Policy: no-referrer\r\n"
        "Cache-Control: no-store\r\n"
        "Connection: close\r\n";
    out += extraHeaders;
    out += "\r\n";
    out += body;
    return out;
}

QByteArray Error(int status, const QByteArray& extraHeaders = {}) {
    return Response(status, "text/plain; charset=utf-8", Reason(status) + '\n', extraHeaders);
}

QByteArray ReadResource(const char* name) {
    QFile file(QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QByteArray NewToken() {
    std::array<quint32, kTokenBytes / 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char*>(words.data()), kTokenBytes).toHex();
}

std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace

// The sockets' side, on the server's thread: everything here runs in that thread's event loop
// and never reads the game; the states come from the window's thread, keys go back to it.
class BoardServer::Link : public QObject {
  public:
    Link(BoardServer& owner, Counts& counts) : owner_(&owner), counts_(counts) {}
    ~Link() override;

    bool Listen(const ServerOptions& options, const QByteArray& token, const QByteArray& state,
                QString& error, quint16& port);
    void Publish(const QByteArray& json);

  private:
    struct LiveClient {
        QWebSocket* Socket = nullptr;  // child of the link
        QByteArray Newest;             // collapsed: the state to send once the client has caught up
        QElapsedTimer Behind;          // running while the client is behind
    };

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
    void Counted() { counts_.Live.store(static_cast<int>(clients_.size())); }

    BoardServer* owner_;  // on the window's thread: only the context of the keys handed back
    Counts& counts_;
    ServerOptions options_;
    std::unique_ptr<QTcpServer> tcp_;
    std::unique_ptr<QWebSocketServer> webSockets_;
    std::vector<std::unique_ptr<LiveClient>> clients_;
    std::unique_ptr<QTimer> stallCheck_;  // runs while a client is behind
    QByteArray token_;
    QByteArray latest_;  // the newest state from the window's thread
    int pending_ = 0;
};

BoardServer::Link::~Link() {
    // Each WebSocket goes before the TCP server, with its connection.
    for (auto& client : clients_) {
        client->Socket->disconnect(this);
        client->Socket->abort();
        delete client->Socket;
    }
    clients_.clear();
    Counted();
    if (tcp_) {
        tcp_->close();
        // Sockets still reading a request are the TCP server's children.
        for (QTcpSocket* socket : tcp_->findChildren<QTcpSocket*>()) socket->abort();
    }
    tcp_.reset();
    webSockets_.reset();
    stallCheck_.reset();
}

bool BoardServer::Link::Listen(const ServerOptions& options, const QByteArray& token,
                               const QByteArray& state, QString& error, quint16& port) {
    options_ = options;
    token_ = token;
    latest_ = state;
    tcp_ = std::make_unique<QTcpServer>();
    if (!tcp_->listen(options.Address, options.Port)) {
        error = tcp_->errorString();
        tcp_.reset();
        return false;
    }
    port = tcp_->serverPort();
    connect(tcp_.get(), &QTcpServer::newConnection, this, &Link::Accept);
    webSockets_ = std::make_unique<QWebSocketServer>(QStringLiteral("velmoc"),
                                                     QWebSocketServer::NonSecureMode);
    webSockets_->setHandshakeTimeout(
        std::chrono::duration_cast<std::chrono::milliseconds>(options.RequestTimeout));
    connect(webSockets_.get(), &QWebSocketServer::newConnection, this, &Link::AcceptLive);
    stallCheck_ = std::make_unique<QTimer>();
    stallCheck_->setInterval(options.StallLimit / 2);
    connect(stallCheck_.get(), &QTimer::timeout, this, &Link::DropStalled);
    return true;
}

void BoardServer::Link::Accept() {
    while (QTcpSocket* socket = tcp_->nextPendingConnection()) {
        if (pending_ >= options_.MaxPendingRequests) {
            socket->write(Error(503));
            socket->disconnectFromHost();
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            continue;
        }
        ++pending_;
        // Qt stops reading from the system once a request's ceiling is buffered.
        socket->setReadBufferSize(static_cast<qint64>(kMaxRequestBytes) + 1);
        auto* timeout = new QTimer(socket);
        timeout->setObjectName(QStringLiteral("requestTimeout"));
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, socket, [socket] {
            socket->write(Error(408));
            socket->disconnectFromHost();
        });
        timeout->start(options_.RequestTimeout);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Readable(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            --pending_;
            socket->deleteLater();
        });
    }
}

void BoardServer::Link::Readable(QTcpSocket* socket) {
    // Peeked, not read: a WebSocket handshake is left for Qt WebSockets to read.
    const QByteArray bytes = socket->peek(static_cast<qint64>(kMaxRequestBytes) + 1);
    const RequestRead read = ReadRequest(View(bytes));
    QByteArray reply;
    if (read.Status == RequestStatus::Incomplete) {
        if (bytes.size() <= static_cast<qsizetype>(kMaxRequestBytes)) return;
        reply = Error(400);
    } else if (read.Status == RequestStatus::Refused) {
        reply = Error(read.RefuseCode);
    } else if (read.Request.WantsWebSocket() && read.Request.Path == "/live" &&
               read.Request.Method == "GET") {
        if (static_cast<int>(clients_.size()) < options_.MaxLiveClients) {
            Upgrade(socket);
            return;
        }
        reply = Error(503);
    } else {
        reply = Respond(read.Request);
    }
    // One request a connection: what else the client sent is not read.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    if (auto* timeout = socket->findChild<QTimer*>(QStringLiteral("requestTimeout"))) {
        timeout->stop();
    }
    socket->readAll();
    socket->write(reply);
    socket->disconnectFromHost();
}

void BoardServer::Link::Upgrade(QTcpSocket* socket) {
    disconnect(socket, nullptr, this, nullptr);
    delete socket->findChild<QTimer*>(QStringLiteral("requestTimeout"));
    --pending_;
    socket->setReadBufferSize(0);
    // Goes when the handshake fails; a WebSocket made of it takes it over (AcceptLive).
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    webSockets_->handleConnection(socket);
}

QByteArray BoardServer::Link::Respond(const HttpRequest& request) {
    const std::string& path = request.Path;
    const bool get = request.Method == "GET";
    for (const Asset& asset : kAssets) {
        if (asset.Path != path) continue;
        if (!get) return Error(405, "Allow: GET\r\n");
        return Response(200, asset.Type, ReadResource(asset.Resource));
    }
    if (path == "/api/state") {
        if (!get) return Error(405, "Allow: GET\r\n");
        return Response(200, "application/json", latest_);
    }
    if (path == "/live") return Error(426, "Upgrade: websocket\r\n");
    if (path == "/api/key") {
        if (request.Method != "POST") return Error(405, "Allow: POST\r\n");
        const std::string_view authorization = request.Header("authorization");
        constexpr std::string_view kBearer = "Bearer ";
        const bool known = authorization.substr(0, kBearer.size()) == kBearer &&
                           SecretsEqual(authorization.substr(kBearer.size()), View(token_));
        if (!known) return Error(401, "WWW-Authenticate: Bearer\r\n");
        const std::optional<PadKey> key = ReadKeyBody(request.Body);
        if (!key) return Error(422);
        // Handed over before the answer goes: the key is in the window's line of events by
        // the time the pad hears that it was taken.
        QMetaObject::invokeMethod(
            owner_, [owner = owner_, pressed = *key] { owner->keys_(pressed); },
            Qt::QueuedConnection);
        return Response(204, {}, {});
    }
    return Error(404);
}

void BoardServer::Link::AcceptLive() {
    while (QWebSocket* socket = webSockets_->nextPendingConnection()) {
        socket->setParent(this);
        // The WebSocket uses its connection until its own end, and does not own it: the
        // connection becomes its child, so that it goes with the WebSocket and not before.
        for (QTcpSocket* tcp : tcp_->findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly)) {
            if (tcp->peerPort() == socket->peerPort() &&
                tcp->peerAddress() == socket->peerAddress()) {
                disconnect(tcp, &QTcpSocket::disconnected, tcp, &QObject::deleteLater);
                tcp->setParent(socket);
                break;
            }
        }
        socket->setMaxAllowedIncomingFrameSize(kMaxLiveMessage);
        socket->setMaxAllowedIncomingMessageSize(kMaxLiveMessage);
        auto client = std::make_unique<LiveClient>();
        client->Socket = socket;
        clients_.push_back(std::move(client));
        connect(socket, &QWebSocket::disconnected, this, [this, socket] { Drop(socket); });
        connect(socket, &QWebSocket::bytesWritten, this, [this, socket] { Drained(socket); });
        Counted();
        Send(*clients_.back(), latest_);
    }
}

BoardServer::Link::LiveClient* BoardServer::Link::Find(const QWebSocket* socket) {
    for (auto& client : clients_) {
        if (client->Socket == socket) return client.get();
    }
    return nullptr;
}

void BoardServer::Link::Send(LiveClient& client, const QByteArray& json) {
    if (client.Socket->bytesToWrite() > options_.CollapseBytes) {
        client.Newest = json;
        if (!client.Behind.isValid()) client.Behind.start();
        if (!stallCheck_->isActive()) stallCheck_->start();
        if (client.Behind.elapsed() > options_.StallLimit.count()) Drop(client.Socket);
        return;
    }
    client.Newest.clear();
    client.Behind.invalidate();
    // Binary frames carry the UTF-8 bytes as they are: no conversion a client.
    client.Socket->sendBinaryMessage(json);
    // Out now, also before a pause of the game in which no event is handled.
    client.Socket->flush();
}

void BoardServer::Link::Drained(QWebSocket* socket) {
    LiveClient* client = Find(socket);
    if (client == nullptr || client->Newest.isEmpty()) return;
    if (socket->bytesToWrite() > options_.CollapseBytes) return;
    const QByteArray newest = client->Newest;
    Send(*client, newest);
}

void BoardServer::Link::DropStalled() {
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
    if (!behind) stallCheck_->stop();
}

void BoardServer::Link::Drop(QWebSocket* socket) {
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

void BoardServer::Link::Publish(const QByteArray& json) {
    latest_ = json;
    // Send may drop a client; walk a copy of the list.
    std::vector<QWebSocket*> sockets;
    sockets.reserve(clients_.size());
    for (const auto& client : clients_) sockets.push_back(client->Socket);
    for (QWebSocket* socket : sockets) {
        if (LiveClient* client = Find(socket)) Send(*client, latest_);
    }
}

BoardServer::BoardServer(StateSource state, KeySink keys, QObject* parent)
    : QObject(parent), state_(std::move(state)), keys_(std::move(keys)) {}

BoardServer::~BoardServer() {
    Close();
}

bool BoardServer::Listen(const ServerOptions& options) {
    Close();
    error_.clear();
    token_ = NewToken();
    published_ = state_();
    auto thread = std::make_unique<QThread>();
    thread->setObjectName(QStringLiteral("velmoc board server"));
    auto* link = new Link(*this, counts_);
    link->moveToThread(thread.get());
    // The link and every socket it still has go on its own thread, as the thread ends.
    connect(thread.get(), &QThread::finished, link, &QObject::deleteLater);
    thread->start();
    bool listening = false;
    QString error;
    quint16 port = 0;
    QMetaObject::invokeMethod(
        link,
        [&, link, token = token_, state = published_] {
            listening = link->Listen(options, token, state, error, port);
        },
        Qt::BlockingQueuedConnection);
    thread_ = std::move(thread);
    link_ = link;
    if (!listening) {
        Close();
        error_ = error;
        return false;
    }
    port_ = port;
    return true;
}

void BoardServer::Close() {
    if (!thread_) return;
    thread_->quit();
    thread_->wait();
    thread_.reset();
    link_ = nullptr;
    port_ = 0;
    counts_.Live.store(0);
}

QString BoardServer::PadAddress(const QString& host) const {
    return QStringLiteral("http://%1:%2/pad#%3")
        .arg(host)
        .arg(Port())
        .arg(QString::fromLatin1(token_));
}

void BoardServer::MarkChanged() {
    if (changePosted_ || !IsListening()) return;
    changePosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest));
}

void BoardServer::Publish() {
    changePosted_ = false;
    if (!IsListening()) return;
    QByteArray json = state_();
    if (json == published_) return;
    published_ = std::move(json);
    // Out on the link's thread: the window's thread only builds the bytes.
    QMetaObject::invokeMethod(
        link_, [link = link_, state = published_] { link->Publish(state); }, Qt::QueuedConnection);
}

bool BoardServer::event(QEvent* event) {
    if (event->type() == QEvent::UpdateRequest) {
        Publish();
        return true;
    }
    return QObject::event(event);
}

}  // namespace velmoc
