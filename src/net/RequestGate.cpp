#include "net/RequestGate.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "net/GateSocket.h"
#include "net/HostCheck.h"
#include "net/HttpReplies.h"
#include "net/HttpRequest.h"

namespace velmoc {

namespace {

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

RequestGate::RequestGate(const ServerOptions& options, LiveDoor live)
    : options_(options),
      requestSlots_(options.MaxPendingPerPeer, options.MaxPendingRequests),
      live_(std::move(live)) {}

void RequestGate::Shut() {
    close();
    // Connections still open are the gate's children.
    for (QTcpSocket* socket : findChildren<QTcpSocket*>()) {
        socket->disconnect(this);
        socket->abort();
    }
}

void RequestGate::incomingConnection(qintptr descriptor) {
    auto* socket = new GateSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    Arrived(socket);
}

void RequestGate::Arrived(GateSocket* socket) {
    socket->SetPeer(PlainAddress(socket->peerAddress()));
    socket->GoWhenDisconnected();
    // One peer holds at most its share of the slots: the others, the operator's pad among
    // them, still find one free.
    if (!requestSlots_.Take(socket->Peer())) {
        socket->write(RawReply(503));
        socket->disconnectFromHost();
        return;
    }
    socket->SetHoldsRequestSlot(true);
    // The slot is given back however the connection ends, also when it goes with the gate.
    connect(socket, &QObject::destroyed, this,
            [this, peer = socket->Peer()] { requestSlots_.Give(peer); });
    // Qt stops reading from the system once a request's ceiling is buffered.
    socket->setReadBufferSize(static_cast<qint64>(kMaxRequestBytes) + 1);
    // A connection that says nothing holds its slot for a moment only.
    socket->StartDeadlines(options_.RequestTimeout, options_.RequestLineTimeout, [socket] {
        socket->write(RawReply(408));
        socket->disconnectFromHost();
    });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Readable(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { EndRequest(socket); });
}

void RequestGate::EndRequest(GateSocket* socket) {
    socket->EndDeadlines();
    if (!socket->HoldsRequestSlot()) return;
    socket->SetHoldsRequestSlot(false);
    requestSlots_.Give(socket->Peer());
    // Given back now: the one the destruction would give back is not to be given twice.
    disconnect(socket, &QObject::destroyed, this, nullptr);
}

int RequestGate::RefusedByName(const GateSocket& socket, const HttpRequest& request) const {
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

void RequestGate::Readable(GateSocket* socket) {
    // Peeked, not read: the request is left for the HTTP server or Qt WebSockets to read.
    const QByteArray bytes = socket->peek(static_cast<qint64>(kMaxRequestBytes) + 1);
    if (bytes.contains("\r\n")) socket->EndLineDeadline();
    const RequestRead read = ReadRequest(View(bytes));
    if (read.Status == RequestStatus::Incomplete) {
        if (bytes.size() > static_cast<qsizetype>(kMaxRequestBytes)) Refuse(socket, RawReply(400));
        return;
    }
    if (read.Status == RequestStatus::Refused) {
        Refuse(socket, RawReply(read.RefuseCode));
        return;
    }
    const HttpRequest& request = read.Request;
    // Methods the HTTP server has no name for it would leave without an answer.
    constexpr std::array<std::string_view, 7> kKnownMethods{"GET",    "HEAD",  "POST",   "PUT",
                                                            "DELETE", "PATCH", "OPTIONS"};
    if (std::find(kKnownMethods.begin(), kKnownMethods.end(), request.Method) ==
        kKnownMethods.end()) {
        Refuse(socket, RawReply(501));
        return;
    }
    if (const int refused = RefusedByName(*socket, request)) {
        Refuse(socket, RawReply(refused));
        return;
    }
    // Upgrades are the gate's own: only /live becomes a WebSocket (the HTTP server would take
    // one on any path, and would close the connection without an answer on any other upgrade).
    if (!request.Header("upgrade").empty()) {
        if (request.Path != "/live") {
            Refuse(socket, RawReply(400));
        } else if (!request.WantsWebSocket() || request.Method != "GET") {
            Refuse(socket, RawReply(426, "Upgrade: websocket\r\n"));
        } else if (static_cast<std::size_t>(bytes.size()) != read.Consumed) {
            // Frames may follow the handshake only once its answer has come.
            Refuse(socket, RawReply(400));
        } else if (!live_.TakeSlot(socket->Peer())) {
            Refuse(socket, RawReply(503));
        } else {
            disconnect(socket, nullptr, this, nullptr);
            EndRequest(socket);
            live_.Upgrade(socket, bytes);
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
    Admit(socket);
    // Whatever the HTTP server made of it (one it cannot parse it leaves without an answer,
    // its connections to the socket cut), the connection ends here and the socket with it;
    // a client that does not take its answer is cut off at the request's deadline.
    socket->CloseWithin(options_.RequestTimeout);
}

void RequestGate::Admit(GateSocket* socket) {
    // The HTTP server takes it from the pending connections, connects to it, and reads.
    addPendingConnection(socket);
    emit newConnection();
    socket->OfferBuffered();
}

void RequestGate::Refuse(GateSocket* socket, const QByteArray& reply) {
    // What else the client sent is not read.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    socket->EndDeadlines();
    socket->readAll();
    socket->write(reply);
    // One that does not take the answer goes at the request's deadline all the same.
    socket->CloseWithin(options_.RequestTimeout);
}

}  // namespace velmoc
