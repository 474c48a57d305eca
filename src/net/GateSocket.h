// A connection as the board server's gate takes it: the peer whose slots it counts against, the
// request's deadlines and the one for its end, who owns it, and, once it asks for a WebSocket,
// the answer to its handshake written without the CORS headers Qt WebSockets puts there (the
// pages come from this server itself: no other site's script is to be told it may read
// anything).
#pragma once

#include <QByteArray>
#include <QTcpSocket>
#include <QTimer>
#include <chrono>
#include <functional>
#include <string>

namespace velmoc {

class GateSocket : public QTcpSocket {
    Q_OBJECT

  public:
    explicit GateSocket(QObject* parent = nullptr);

    // The peer's address as text, an IPv4 address mapped into IPv6 as IPv4; set on arrival.
    const std::string& Peer() const { return peer_; }
    void SetPeer(std::string peer) { peer_ = std::move(peer); }
    // Whether the connection holds one of the slots of connections mid-request.
    bool HoldsRequestSlot() const { return holdsRequestSlot_; }
    void SetHoldsRequestSlot(bool holds) { holdsRequestSlot_ = holds; }

    // The request's deadlines: the whole request within `request`, its first line within
    // `line`; `timedOut` is called at the first one missed.
    void StartDeadlines(std::chrono::milliseconds request, std::chrono::milliseconds line,
                        std::function<void()> timedOut);
    // The request line has come.
    void EndLineDeadline() { lineDeadline_.stop(); }
    // The whole request has come, or the connection is ending.
    void EndDeadlines();

    // Closes once what was written has gone; one that does not take it is cut off at `deadline`.
    void CloseWithin(std::chrono::milliseconds deadline);
    // Deleted (later) once disconnected, until another object takes it over.
    void GoWhenDisconnected();
    // `owner` takes the connection over: it becomes the owner's child and goes with it, not
    // when it disconnects.
    void TakeOver(QObject* owner);
    // The buffer holds a whole request that a reader connected since it came is to read now:
    // tells it, as when the bytes came.
    void OfferBuffered() { emit readyRead(); }

    // The head of the next answer written (up to its empty line) loses every
    // Access-Control-* header line; what follows it goes out as written.
    void StripCorsFromNextHead() { stripping_ = true; }

  protected:
    qint64 writeData(const char* data, qint64 size) override;

  private:
    std::string peer_;
    bool holdsRequestSlot_ = false;
    bool stripping_ = false;
    QByteArray head_;  // the head so far, while stripping
    QTimer requestDeadline_;
    QTimer lineDeadline_;
    QMetaObject::Connection goWhenDisconnected_;
    std::function<void()> timedOut_;
};

}  // namespace velmoc
