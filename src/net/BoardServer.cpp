#include "net/BoardServer.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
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

#include "net/GateSocket.h"
#include "net/HostCheck.h"
#include "net/HttpRequest.h"
#include "net/LiveWatch.h"
#include "net/PeerSlots.h"

namespace velmoc {

namespace {

constexpr int kTokenBytes = 16;
constexpr qint64 kMaxLiveMessage = 1024;    // the pages send nothing; a ping fits
constexpr int kLiveSendBuffer = 64 * 1024;  // a state is a few KiB
// Qt stops reading a live client's connection once this is unread: a frame is at most
// kMaxLiveMessage and its header.
constexpr qint64 kLiveReadBuffer = 8 * 1024;

// The board may be framed (a stream overlay composed of pages); nothing else may, the pad least
// of all: another site could frame it and lead the operator's clicks.
constexpr std::string_view kFramableRules =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; "
    "connect-src 'self'; base-uri 'none'; form-action 'none'";
constexpr std::string_view kPageRules =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; "
    "connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
constexpr std::string_view kFramablePath = "/board";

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
        case 403:
            return "Forbidden";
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
        case 421:
            return "Misdirected Request";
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

// The headers every answer carries besides the pages' rules: no sniffing, no caching, and one
// request a connection.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kCommonHeaders{{
    {"X-Content-Type-Options", "nosniff"},
    {"Referrer-Policy", "no-referrer"},
    {"Cache-Control", "no-store"},
    {"Connection", "close"},
}};

QByteArray Bytes(std::string_view text) {
    return {text.data(), static_cast<qsizetype>(text.size())};
}

// An answer written by the gate itself, to a request that never reaches the HTTP server.
QByteArray RawError(int status, const QByteArray& extraHeaders = {}) {
    const QByteArray body = Reason(status) + '\n';
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + Reason(status) + "\r\n";
    out += "Content-Type: text/plain; charset=utf-8\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Content-Security-Policy: " + Bytes(kPageRules) + "\r\n";
    for (const auto& [name, value] : kCommonHeaders)
        out += Bytes(name) + ": " + Bytes(value) + "\r\n";
    out += extraHeaders;
    out += "\r\n";
    out += body;
    return out;
}

using Status = QHttpServerResponder::StatusCode;

QHttpServerResponse Answer(std::string_view type, const QByteArray& body) {
    return QHttpServerResponse(Bytes(type), body);
}

QHttpServerResponse ErrorAnswer(Status status, const char* header = nullptr,
                                const char* value = nullptr) {
    QHttpServerResponse answer("text/plain; charset=utf-8", Reason(static_cast<int>(status)) + '\n',
                               status);
    if (header != nullptr) answer.addHeader(header, value);
    return answer;
}

QHttpServerResponse WithCommonHeaders(QHttpServerResponse&& answer, bool framable = false) {
    answer.setHeader("Content-Security-Policy", Bytes(framable ? kFramableRules : kPageRules));
    for (const auto& [name, value] : kCommonHeaders) answer.setHeader(Bytes(name), Bytes(value));
    return std::move(answer);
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

// The link's thread gives way to the window's, its sounds' and the display server's: sending a
// change to a few hundred clients takes a burst of processor time, which on a laptop with two
// cores would otherwise delay the window's repaint. Lowered, not idle: under full load the link
// still gets a share (about a tenth of a core) that is plenty for its sends and the pad's keys.
void YieldToTheWindow() {
#ifdef Q_OS_LINUX
    // On Linux the nice value is the calling thread's own; it starts as the window's.
    constexpr int kBelowTheWindow = 10;
    constexpr int kLowest = 19;
    const auto self = static_cast<id_t>(gettid());
    const int window = getpriority(PRIO_PROCESS, self);
    (void)setpriority(PRIO_PROCESS, self, std::min(window + kBelowTheWindow, kLowest));
#endif
}

std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// The listening socket of the link. A connection is not handed to the HTTP server when it
// arrives: the link first reads its request within ReadRequest's bounds (QHttpServer would take
// a body of any length) and admits it only then.
class RequestGate : public QTcpServer {
  public:
    explicit RequestGate(std::function<void(GateSocket*)> arrived) : arrived_(std::move(arrived)) {}

    // The HTTP server takes the socket from the pending connections.
    void Admit(QTcpSocket* socket) {
        addPendingConnection(socket);
        emit newConnection();
    }

  protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new GateSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        arrived_(socket);
    }

  private:
    std::function<void(GateSocket*)> arrived_;
};

// An IPv4 address mapped into IPv6 as the IPv4 address, without a scope: how the slots count a
// peer and how HostCheck names the address a connection came in on.
std::string PlainAddress(QHostAddress address) {
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    if (isIPv4) address = QHostAddress(ipv4);
    address.setScopeId(QString());
    return address.toString().toStdString();
}

}  // namespace

// The sockets' side, on the server's thread: everything here runs in that thread's event loop
// and never reads the game; the states come from the window's thread, keys go back to it.
class BoardServer::Link : public QObject {
  public:
    Link(BoardServer& owner, Counts& counts, Handover& handover)
        : owner_(&owner), counts_(counts), handover_(handover), requestSlots_(0, 0) {}
    ~Link() override;

    bool Listen(const ServerOptions& options, const QByteArray& token, const LiveState& state,
                QString& error, quint16& port);
    // Sends the state waiting in the handover, if one is.
    void TakeWaiting();

  private:
    void Publish(const LiveState& state);
    struct LiveClient {
        QWebSocket* Socket = nullptr;  // child of the link
        QByteArray Newest;             // collapsed: the state to send once the client has caught up
        QElapsedTimer Behind;          // running while the client is behind
        QMetaObject::Connection Draining;  // to bytesWritten, while the client is behind
    };

    void Route();
    void Arrived(GateSocket* socket);
    void Readable(GateSocket* socket);
    // The connection no longer counts as one mid-request (once only).
    void EndRequest(GateSocket* socket);
    void Refuse(GateSocket* socket, const QByteArray& reply);
    // The status that refuses a whole request for its Host or Origin, or 0.
    int RefusedByName(const GateSocket& socket, const HttpRequest& request) const;
    void Upgrade(GateSocket* socket, const QByteArray& handshake);
    QHttpServerResponse Key(const QHttpServerRequest& request);
    void AcceptLive();
    // Sends, or keeps the state as the newest while the client is behind. False when the client
    // has been behind for longer than the stall limit: then nothing was sent.
    bool Send(LiveClient& client, const QByteArray& json);
    void SendOrDrop(LiveClient& client, const QByteArray& json);
    void Drained(QWebSocket* socket);
    void Drop(QWebSocket* socket);
    // A live client past one of its bounds (or a connection on its way to become one).
    void Exceeded(QTcpSocket* connection);
    LiveClient* Find(const QWebSocket* socket);
    void DropStalled();
    void Counted() { counts_.Live.store(static_cast<int>(clients_.size())); }

    BoardServer* owner_;  // on the window's thread: only the context of the keys handed back
    Counts& counts_;
    Handover& handover_;
    ServerOptions options_;
    std::unique_ptr<QHttpServer> http_;
    RequestGate* gate_ = nullptr;  // the HTTP server's child
    std::unique_ptr<QWebSocketServer> webSockets_;
    std::vector<std::unique_ptr<LiveClient>> clients_;
    std::unique_ptr<QTimer> stallCheck_;  // runs while a client is behind
    QByteArray token_;
    QByteArray latest_;       // the newest state from the window's thread
    PeerSlots requestSlots_;  // connections mid-request
    // Live clients, from the upgrade on. Shared with each client's watch, which gives its slot
    // back as it goes, also after the link.
    std::shared_ptr<PeerSlots> liveSlots_;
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
    if (gate_ != nullptr) {
        gate_->close();
        // Connections still open are the gate's children.
        for (QTcpSocket* socket : gate_->findChildren<QTcpSocket*>()) {
            socket->disconnect(this);
            socket->abort();
        }
    }
    http_.reset();
    gate_ = nullptr;
    webSockets_.reset();
    stallCheck_.reset();
}

bool BoardServer::Link::Listen(const ServerOptions& options, const QByteArray& token,
                               const LiveState& state, QString& error, quint16& port) {
    options_ = options;
    token_ = token;
    requestSlots_ = PeerSlots(options.MaxPendingPerPeer, options.MaxPendingRequests);
    liveSlots_ = std::make_shared<PeerSlots>(options.MaxLivePerPeer, options.MaxLiveClients);
    YieldToTheWindow();
    latest_ = StateJson(state);
    auto gate = std::make_unique<RequestGate>([this](GateSocket* socket) { Arrived(socket); });
    if (!gate->listen(options.Address, options.Port)) {
        error = gate->errorString();
        return false;
    }
    port = gate->serverPort();
    http_ = std::make_unique<QHttpServer>();
    gate_ = gate.release();
    http_->bind(gate_);  // the gate becomes the HTTP server's child
    Route();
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

void BoardServer::Link::Route() {
    // A route's path is a pattern in which "." matches any character: each handler makes sure
    // that the path is exactly its own.
    for (const Asset& asset : kAssets) {
        http_->route(
            QString::fromLatin1(Bytes(asset.Path)), [asset](const QHttpServerRequest& request) {
                if (request.url().path() !=
                    QLatin1String(asset.Path.data(), static_cast<qsizetype>(asset.Path.size()))) {
                    return ErrorAnswer(Status::NotFound);
                }
                if (request.method() != QHttpServerRequest::Method::Get) {
                    return ErrorAnswer(Status::MethodNotAllowed, "Allow", "GET");
                }
                return Answer(asset.Type, ReadResource(asset.Resource));
            });
    }
    http_->route(QStringLiteral("/api/state"), [this](const QHttpServerRequest& request) {
        if (request.method() != QHttpServerRequest::Method::Get) {
            return ErrorAnswer(Status::MethodNotAllowed, "Allow", "GET");
        }
        return Answer("application/json", latest_);
    });
    http_->route(QStringLiteral("/api/key"),
                 [this](const QHttpServerRequest& request) { return Key(request); });
    http_->route(QStringLiteral("/live"), [](const QHttpServerRequest&) {
        return ErrorAnswer(Status::UpgradeRequired, "Upgrade", "websocket");
    });
    http_->afterRequest([](QHttpServerResponse&& answer, const QHttpServerRequest& request) {
        const bool framable =
            request.url().path() ==
            QLatin1String(kFramablePath.data(), static_cast<qsizetype>(kFramablePath.size()));
        return WithCommonHeaders(std::move(answer), framable);
    });
    http_->setMissingHandler([](const QHttpServerRequest&, QHttpServerResponder&& responder) {
        WithCommonHeaders(ErrorAnswer(Status::NotFound)).write(std::move(responder));
    });
}

void BoardServer::Link::Arrived(GateSocket* socket) {
    socket->SetPeer(PlainAddress(socket->peerAddress()));
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // One peer holds at most its share of the slots: the others, the operator's pad among
    // them, still find one free.
    if (!requestSlots_.Take(socket->Peer())) {
        socket->write(RawError(503));
        socket->disconnectFromHost();
        return;
    }
    socket->SetHoldsRequestSlot(true);
    // The slot is given back however the connection ends, also when it goes with the link.
    connect(socket, &QObject::destroyed, this,
            [this, peer = socket->Peer()] { requestSlots_.Give(peer); });
    // Qt stops reading from the system once a request's ceiling is buffered.
    socket->setReadBufferSize(static_cast<qint64>(kMaxRequestBytes) + 1);
    // A connection that says nothing holds its slot for a moment only.
    socket->StartDeadlines(options_.RequestTimeout, options_.RequestLineTimeout, [socket] {
        socket->write(RawError(408));
        socket->disconnectFromHost();
    });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Readable(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { EndRequest(socket); });
}

void BoardServer::Link::EndRequest(GateSocket* socket) {
    socket->EndDeadlines();
    if (!socket->HoldsRequestSlot()) return;
    socket->SetHoldsRequestSlot(false);
    requestSlots_.Give(socket->Peer());
    // Given back now: the one the destruction would give back is not to be given twice.
    disconnect(socket, &QObject::destroyed, this, nullptr);
}

int BoardServer::Link::RefusedByName(const GateSocket& socket, const HttpRequest& request) const {
    int hosts = 0;
    for (const auto& [name, value] : request.Headers) hosts += name == "host" ? 1 : 0;
    if (hosts != 1) return 400;  // HTTP/1.1 asks for exactly one
    const ServerNames names = NamesFor(PlainAddress(socket.localAddress()), socket.localPort());
    // Another site's page that has rebound its name to this machine sends that name.
    if (!HostNamesThisServer(request.Header("host"), names)) return 421;
    const std::string_view origin = request.Header("origin");
    // Only a WebSocket is checked for its page's origin: a browser lets any site open one
    // and read it. Without an Origin (a streaming program's browser source) it is let in.
    if (request.WantsWebSocket() && !origin.empty() && !OriginIsThisServer(origin, names)) {
        return 403;
    }
    return 0;
}

void BoardServer::Link::Readable(GateSocket* socket) {
    // Peeked, not read: the request is left for the HTTP server or Qt WebSockets to read.
    const QByteArray bytes = socket->peek(static_cast<qint64>(kMaxRequestBytes) + 1);
    if (bytes.contains("\r\n")) socket->EndLineDeadline();
    const RequestRead read = ReadRequest(View(bytes));
    if (read.Status == RequestStatus::Incomplete) {
        if (bytes.size() > static_cast<qsizetype>(kMaxRequestBytes)) Refuse(socket, RawError(400));
        return;
    }
    if (read.Status == RequestStatus::Refused) {
        Refuse(socket, RawError(read.RefuseCode));
        return;
    }
    const HttpRequest& request = read.Request;
    // Methods the HTTP server has no name for it would leave without an answer.
    constexpr std::array<std::string_view, 7> kKnownMethods{"GET",    "HEAD",  "POST",   "PUT",
                                                            "DELETE", "PATCH", "OPTIONS"};
    if (std::find(kKnownMethods.begin(), kKnownMethods.end(), request.Method) ==
        kKnownMethods.end()) {
        Refuse(socket, RawError(501));
        return;
    }
    if (const int refused = RefusedByName(*socket, request)) {
        Refuse(socket, RawError(refused));
        return;
    }
    // Upgrades are the link's own: only /live becomes a WebSocket (the HTTP server would take
    // one on any path, and would close the connection without an answer on any other upgrade).
    if (!request.Header("upgrade").empty()) {
        if (request.Path != "/live") {
            Refuse(socket, RawError(400));
        } else if (!request.WantsWebSocket() || request.Method != "GET") {
            Refuse(socket, RawError(426, "Upgrade: websocket\r\n"));
        } else if (static_cast<std::size_t>(bytes.size()) != read.Consumed) {
            // Frames may follow the handshake only once its answer has come.
            Refuse(socket, RawError(400));
        } else if (!liveSlots_->Take(socket->Peer())) {
            Refuse(socket, RawError(503));
        } else {
            Upgrade(socket, bytes);
        }
        return;
    }
    // The whole request is buffered and within bounds: the HTTP server reads it, answers at
    // once, and the connection closes after its one request. Whatever the client sent behind
    // it is not read: only the request itself is left in the socket's buffer.
    disconnect(socket, nullptr, this, nullptr);
    EndRequest(socket);
    if (static_cast<std::size_t>(bytes.size()) > read.Consumed) {
        socket->readAll();
        for (std::size_t i = read.Consumed; i-- > 0;)
            socket->ungetChar(bytes[static_cast<qsizetype>(i)]);
    }
    gate_->Admit(socket);
    emit socket->readyRead();
    // Whatever the HTTP server made of it (one it cannot parse it leaves without an answer,
    // its connections to the socket cut), the connection ends here and the socket with it;
    // a client that does not take its answer is cut off at the request's deadline.
    socket->disconnectFromHost();
    QTimer::singleShot(options_.RequestTimeout, socket, &QTcpSocket::abort);
}

void BoardServer::Link::Refuse(GateSocket* socket, const QByteArray& reply) {
    // What else the client sent is not read.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    socket->EndDeadlines();
    socket->readAll();
    socket->write(reply);
    socket->disconnectFromHost();
    // One that does not take the answer goes at the request's deadline all the same.
    QTimer::singleShot(options_.RequestTimeout, socket, &QTcpSocket::abort);
}

void BoardServer::Link::Upgrade(GateSocket* socket, const QByteArray& handshake) {
    disconnect(socket, nullptr, this, nullptr);
    EndRequest(socket);
    // Read as it comes, within a bound: what Qt WebSockets has not taken yet is never more.
    socket->setReadBufferSize(kLiveReadBuffer);
    // The system holds little for a live client: one that stops reading is soon behind in the
    // link's own count (and dropped), and a few hundred of them cannot tie up much memory.
    socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, kLiveSendBuffer);
    socket->StripCorsFromNextHead();
    LiveBounds bounds;
    bounds.MaxQueued = options_.MaxQueuedBytes;
    bounds.MaxPayload = kMaxLiveMessage;
    bounds.PingInterval = options_.PingInterval;
    bounds.PongTimeout = options_.PongTimeout;
    new LiveWatch(
        *socket, handshake, bounds, [this, socket] { Exceeded(socket); },
        [shared = liveSlots_, peer = socket->Peer()] { shared->Give(peer); });
    // The socket still goes when it disconnects (Arrived), as when the handshake fails; a
    // WebSocket made of it takes it over (AcceptLive).
    webSockets_->handleConnection(socket);
}

void BoardServer::Link::Exceeded(QTcpSocket* connection) {
    // A live client's connection is its WebSocket's child (AcceptLive).
    if (auto* webSocket = qobject_cast<QWebSocket*>(connection->parent())) {
        Drop(webSocket);
        return;
    }
    counts_.Dropped.fetch_add(1);
    connection->abort();
}

QHttpServerResponse BoardServer::Link::Key(const QHttpServerRequest& request) {
    if (request.method() != QHttpServerRequest::Method::Post) {
        return ErrorAnswer(Status::MethodNotAllowed, "Allow", "POST");
    }
    const QByteArray authorization = request.value("Authorization");
    constexpr std::string_view kBearer = "Bearer ";
    const std::string_view sent = View(authorization);
    const bool known = sent.substr(0, kBearer.size()) == kBearer &&
                       SecretsEqual(sent.substr(kBearer.size()), View(token_));
    if (!known) return ErrorAnswer(Status::Unauthorized, "WWW-Authenticate", "Bearer");
    const QByteArray body = request.body();
    const std::optional<PadKey> key = ReadKeyBody(View(body));
    if (!key) return ErrorAnswer(Status::UnprocessableEntity);
    // Handed over before the answer goes: the key is in the window's line of events by the time
    // the pad hears that it was taken.
    QMetaObject::invokeMethod(
        owner_, [owner = owner_, pressed = *key] { owner->keys_(pressed); }, Qt::QueuedConnection);
    return QHttpServerResponse(Status::NoContent);
}

void BoardServer::Link::AcceptLive() {
    while (QWebSocket* socket = webSockets_->nextPendingConnection()) {
        socket->setParent(this);
        // The WebSocket uses its connection until its own end, and does not own it: the
        // connection becomes its child, so that it goes with the WebSocket and not before.
        LiveWatch* watch = nullptr;
        for (QTcpSocket* tcp : gate_->findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly)) {
            if (tcp->peerPort() == socket->peerPort() &&
                tcp->peerAddress() == socket->peerAddress()) {
                disconnect(tcp, &QTcpSocket::disconnected, tcp, &QObject::deleteLater);
                tcp->setParent(socket);
                watch = tcp->findChild<LiveWatch*>(QString(), Qt::FindDirectChildrenOnly);
                break;
            }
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
        auto client = std::make_unique<LiveClient>();
        client->Socket = socket;
        clients_.push_back(std::move(client));
        connect(socket, &QWebSocket::disconnected, this, [this, socket] { Drop(socket); });
        Counted();
        SendOrDrop(*clients_.back(), latest_);
    }
}

BoardServer::Link::LiveClient* BoardServer::Link::Find(const QWebSocket* socket) {
    for (auto& client : clients_) {
        if (client->Socket == socket) return client.get();
    }
    return nullptr;
}

bool BoardServer::Link::Send(LiveClient& client, const QByteArray& json) {
    QWebSocket* socket = client.Socket;
    if (socket->bytesToWrite() > options_.CollapseBytes) {
        client.Newest = json;
        if (!client.Behind.isValid()) client.Behind.start();
        if (!stallCheck_->isActive()) stallCheck_->start();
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

void BoardServer::Link::SendOrDrop(LiveClient& client, const QByteArray& json) {
    if (!Send(client, json)) Drop(client.Socket);
}

void BoardServer::Link::Drained(QWebSocket* socket) {
    LiveClient* client = Find(socket);
    if (client == nullptr || client->Newest.isEmpty()) return;
    if (socket->bytesToWrite() > options_.CollapseBytes) return;
    const QByteArray newest = client->Newest;
    SendOrDrop(*client, newest);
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

void BoardServer::Link::TakeWaiting() {
    std::optional<LiveState> state;
    {
        std::lock_guard lock(handover_.Mutex);
        state.swap(handover_.Waiting);
    }
    if (state) Publish(*state);
}

void BoardServer::Link::Publish(const LiveState& state) {
    latest_ = StateJson(state);
    // A socket may report its end while another is written to (and leave the list then): walk
    // a copy. Clients behind for too long go once every other has its state.
    std::vector<QWebSocket*> sockets;
    sockets.reserve(clients_.size());
    for (const auto& client : clients_) sockets.push_back(client->Socket);
    std::vector<QWebSocket*> stalled;
    for (QWebSocket* socket : sockets) {
        LiveClient* client = Find(socket);
        if (client != nullptr && !Send(*client, latest_)) stalled.push_back(socket);
    }
    for (QWebSocket* socket : stalled) Drop(socket);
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
    {
        std::lock_guard lock(handover_.Mutex);
        handover_.Waiting.reset();
    }
    auto* link = new Link(*this, counts_, handover_);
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
    LiveState state = state_();
    if (state == published_) return;
    published_ = std::move(state);
    // Written and sent on the link's thread: the window's thread only takes the state.
    bool posted = false;
    {
        std::lock_guard lock(handover_.Mutex);
        posted = handover_.Waiting.has_value();
        handover_.Waiting = published_;
    }
    if (!posted) {
        QMetaObject::invokeMethod(
            link_, [link = link_] { link->TakeWaiting(); }, Qt::QueuedConnection);
    }
}

bool BoardServer::event(QEvent* event) {
    if (event->type() == QEvent::UpdateRequest) {
        Publish();
        return true;
    }
    return QObject::event(event);
}

}  // namespace velmoc
