/*
 * A TCP socket that keeps the gate's state for one connection. Two single-shot timers share one
 * timeout handler. A self-deletion on disconnect can be cancelled by the object that takes the
 * socket over. Once armed, a writeData hook holds back what is written until the head ends, so
 * that its Access-Control-* lines can be dropped.
 */
#include "net/GateSocket.h"

#include <QList>

namespace velmoc {

namespace {

// A head longer than this is written as it came: no answer of Qt WebSockets is near it.
constexpr qsizetype kMaxHead = 8192;

QByteArray WithoutCors(const QByteArray& head) {
    QByteArray out;
    const QList<QByteArray> lines = head.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The name matches in any casing. Kept lines still end in CR, and the '\n' added back
        // between them restores each CR LF.
        if (lines[i].toLower().startsWith("access-control-")) continue;
        out += lines[i];
        if (i + 1 < lines.size()) out += '\n';
    }
    return out;
}

}  // namespace

GateSocket::GateSocket(QObject* parent) : QTcpSocket(parent) {
    for (QTimer* deadline : {&requestDeadline_, &lineDeadline_}) {
        deadline->setSingleShot(true);
        // Whichever deadline fires first stops both, so timedOut_ runs once for each
        // StartDeadlines.
        connect(deadline, &QTimer::timeout, this, [this] {
            EndDeadlines();
            if (timedOut_) timedOut_();
        });
    }
}

void GateSocket::StartDeadlines(std::chrono::milliseconds request, std::chrono::milliseconds line,
                                std::function<void()> timedOut) {
    timedOut_ = std::move(timedOut);
    requestDeadline_.start(request);
    lineDeadline_.start(line);
}

void GateSocket::EndDeadlines() {
    requestDeadline_.stop();
    lineDeadline_.stop();
}

void GateSocket::CloseWithin(std::chrono::milliseconds deadline) {
    disconnectFromHost();
    QTimer::singleShot(deadline, this, &QTcpSocket::abort);
}

void GateSocket::GoWhenDisconnected() {
    goWhenDisconnected_ = connect(this, &QTcpSocket::disconnected, this, &QObject::deleteLater);
}

void GateSocket::TakeOver(QObject* owner) {
    disconnect(goWhenDisconnected_);
    setParent(owner);
}

qint64 GateSocket::writeData(const char* data, qint64 size) {
    if (!stripping_) return QTcpSocket::writeData(data, size);
    head_.append(data, static_cast<qsizetype>(size));
    const qsizetype end = head_.indexOf("\r\n\r\n");
    // All `size` bytes are reported as written while they are held, up to kMaxHead, until the
    // empty line ends the head.
    if (end < 0 && head_.size() <= kMaxHead) return size;  // the rest of the head is still to come
    stripping_ = false;
    QByteArray out = end < 0 ? head_ : WithoutCors(head_.left(end + 4)) + head_.mid(end + 4);
    head_.clear();
    const qint64 written = QTcpSocket::writeData(out.constData(), out.size());
    return written < 0 ? written : size;
}

}  // namespace velmoc
