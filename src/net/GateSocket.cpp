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
        if (lines[i].toLower().startsWith("access-control-")) continue;
        out += lines[i];
        if (i + 1 < lines.size()) out += '\n';
    }
    return out;
}

}  // namespace

qint64 GateSocket::writeData(const char* data, qint64 size) {
    if (!stripping_) return QTcpSocket::writeData(data, size);
    head_.append(data, static_cast<qsizetype>(size));
    const qsizetype end = head_.indexOf("\r\n\r\n");
    if (end < 0 && head_.size() <= kMaxHead) return size;  // the rest of the head is still to come
    stripping_ = false;
    QByteArray out = end < 0 ? head_ : WithoutCors(head_.left(end + 4)) + head_.mid(end + 4);
    head_.clear();
    const qint64 written = QTcpSocket::writeData(out.constData(), out.size());
    return written < 0 ? written : size;
}

}  // namespace velmoc
