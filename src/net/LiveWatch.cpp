#include "net/LiveWatch.h"

#include <QTcpSocket>
#include <QWebSocket>
#include <string_view>

namespace velmoc {

LiveWatch::LiveWatch(QTcpSocket& socket, QByteArray handshake, const LiveBounds& bounds,
                     std::function<void()> exceeded, std::function<void()> released)
    : QObject(&socket),
      socket_(socket),
      handshake_(std::move(handshake)),
      bounds_(bounds),
      exceeded_(std::move(exceeded)),
      released_(std::move(released)),
      frames_(bounds.MaxPayload) {
    // Connected before Qt WebSockets connects its own: each time bytes come, the watch reads
    // them first, while they are still in the socket's buffer.
    connect(&socket, &QTcpSocket::readyRead, this, &LiveWatch::BeforeRead);
    ping_.setInterval(bounds.PingInterval);
    connect(&ping_, &QTimer::timeout, this, &LiveWatch::Ping);
    pongDeadline_.setSingleShot(true);
    pongDeadline_.setInterval(bounds.PongTimeout);
    connect(&pongDeadline_, &QTimer::timeout, this, &LiveWatch::Exceeded);
}

LiveWatch::~LiveWatch() {
    released_();
}

bool LiveWatch::Start(QWebSocket& webSocket) {
    // Whatever came after the handshake has been read by Qt WebSockets already, unwatched.
    if (early_ || socket_.bytesAvailable() > 0) return false;
    webSocket_ = &webSocket;
    seen_ = 0;
    // Connected after Qt WebSockets' own: runs once it has read what it could.
    connect(&socket_, &QTcpSocket::readyRead, this, &LiveWatch::AfterRead);
    connect(&webSocket, &QWebSocket::pong, &pongDeadline_, &QTimer::stop);
    ping_.start();
    return true;
}

bool LiveWatch::WithinBounds() const {
    return socket_.bytesToWrite() <= bounds_.MaxQueued;
}

void LiveWatch::BeforeRead() {
    if (done_) return;
    const qint64 available = socket_.bytesAvailable();
    if (webSocket_ == nullptr) {
        // The handshake is still to be read, or has just been: anything beyond it came before
        // the client had its answer.
        const bool handshakeThere = socket_.peek(handshake_.size()) == handshake_;
        if (available > (handshakeThere ? handshake_.size() : 0)) early_ = true;
        return;
    }
    if (available <= seen_) return;
    // The buffer holds what Qt WebSockets left unread last time (seen) and what came since.
    const QByteArray bytes = socket_.peek(available);
    const std::string_view fresh(bytes.constData() + seen_,
                                 static_cast<std::size_t>(available - seen_));
    seen_ = available;
    if (frames_.Read(fresh) != FrameVerdict::Fine) Exceeded();
}

void LiveWatch::AfterRead() {
    if (done_) return;
    seen_ = socket_.bytesAvailable();
    // A ping is answered as it is read: a client that sends pings and reads nothing piles up
    // pongs here.
    if (!WithinBounds()) Exceeded();
}

void LiveWatch::Ping() {
    if (pongDeadline_.isActive()) return;  // one ping unanswered at a time
    webSocket_->ping();
    pongDeadline_.start();
    if (!WithinBounds()) Exceeded();
}

void LiveWatch::Exceeded() {
    if (done_) return;
    done_ = true;
    ping_.stop();
    pongDeadline_.stop();
    exceeded_();
}

}  // namespace velmoc
