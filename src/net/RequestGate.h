// The board server's listening socket and the gate every connection passes first. A connection
// is not handed to the HTTP server when it arrives: the gate takes one of the slots of
// connections mid-request for its peer, reads its request within ReadRequest's bounds while it is
// only peeked at (QHttpServer would take a body of any length), checks the method, the Host and
// the Origin, and only then admits it to the HTTP server, whose routes answer it, or hands an
// upgrade to /live to the live clients. Everything else it refuses with an answer of its own.
// Each connection serves one request and closes.
#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <functional>
#include <string>

#include "net/PeerSlots.h"
#include "net/ServerOptions.h"

namespace velmoc {

class GateSocket;
struct HttpRequest;

class RequestGate : public QTcpServer {
  public:
    // Where a WebSocket handshake on /live goes once the gate has let it through.
    struct LiveDoor {
        // Takes one of the live clients' slots for the peer; false when none is left to it.
        std::function<bool(const std::string& peer)> TakeSlot;
        // The connection, with its handshake (and nothing more) in its buffer, becomes a live
        // client; the gate has let go of it.
        std::function<void(GateSocket* socket, const QByteArray& handshake)> Upgrade;
    };

    RequestGate(const ServerOptions& options, LiveDoor live);

    // Stops listening and cuts every connection still at the gate.
    void Shut();

  protected:
    void incomingConnection(qintptr descriptor) override;

  private:
    void Arrived(GateSocket* socket);
    void Readable(GateSocket* socket);
    // The connection no longer counts as one mid-request (once only).
    void EndRequest(GateSocket* socket);
    void Refuse(GateSocket* socket, const QByteArray& reply);
    // The status that refuses a whole request for its Host or Origin, or 0.
    int RefusedByName(const GateSocket& socket, const HttpRequest& request) const;
    // The HTTP server takes the socket, with the whole request in its buffer.
    void Admit(GateSocket* socket);

    ServerOptions options_;
    PeerSlots requestSlots_;  // connections mid-request
    LiveDoor live_;
};

}  // namespace velmoc
