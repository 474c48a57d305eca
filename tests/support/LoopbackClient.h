// Clients of the live board server for tests, on 127.0.0.1 only and in the test's own thread:
// they wait by running the event loop (which takes the states and keys the server's thread
// hands over), each wait bounded.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>
#include <vector>

namespace velmoc::test {

inline constexpr int kLoopbackWaitMs = 5000;

struct HttpReply {
    int Status = 0;  // 0: no answer
    QByteArray Head;
    QByteArray Body;
};

// The Host header's value for the server on `port`: the server answers only to its own names.
inline QByteArray LoopbackHost(quint16 port) {
    return "127.0.0.1:" + QByteArray::number(port);
}

// Sends `request` as it stands and reads until the server closes.
inline HttpReply RawHttp(quint16 port, const QByteArray& request) {
    QTcpSocket socket;
    QByteArray received;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { received += socket.readAll(); });
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    if (!QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; },
                         kLoopbackWaitMs)) {
        return {};
    }
    socket.write(request);
    // The server closes after its answer; what came before a timeout is the answer.
    (void)QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; },
                          kLoopbackWaitMs);
    received += socket.readAll();
    HttpReply reply;
    const qsizetype split = received.indexOf("\r\n\r\n");
    if (split < 0 || !received.startsWith("HTTP/1.1 ")) return reply;
    reply.Head = received.left(split);
    reply.Body = received.mid(split + 4);
    reply.Status = received.mid(9, 3).toInt();
    return reply;
}

inline HttpReply Get(quint16 port, const QByteArray& path) {
    return RawHttp(port, "GET " + path + " HTTP/1.1\r\nHost: " + LoopbackHost(port) + "\r\n\r\n");
}

inline HttpReply PostKey(quint16 port, const QByteArray& authorization, const QByteArray& body) {
    QByteArray request = "POST /api/key HTTP/1.1\r\nHost: " + LoopbackHost(port) + "\r\n";
    if (!authorization.isNull()) request += "Authorization: " + authorization + "\r\n";
    request +=
        "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
        "\r\n\r\n" + body;
    return RawHttp(port, request);
}

// A WebSocket on /live that keeps every state it receives, or only the last one.
class LiveClient {
  public:
    explicit LiveClient(quint16 port, bool keepAll = true) {
        QObject::connect(&socket_, &QWebSocket::binaryMessageReceived,
                         [this, keepAll](const QByteArray& state) {
                             ++received_;
                             if (!keepAll) states_.clear();
                             states_.push_back(state);
                         });
        socket_.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/live").arg(port)));
    }
    bool WaitConnected() {
        return QTest::qWaitFor(
            [this] { return socket_.state() == QAbstractSocket::ConnectedState; }, kLoopbackWaitMs);
    }
    // Waits for the n-th state (counting from 1).
    bool WaitStates(std::size_t n) {
        return QTest::qWaitFor([this, n] { return states_.size() >= n; }, kLoopbackWaitMs);
    }
    bool WaitFor(const QByteArray& state) {
        return QTest::qWaitFor(
            [this, &state] { return !states_.empty() && states_.back() == state; },
            kLoopbackWaitMs);
    }
    const std::vector<QByteArray>& States() const { return states_; }
    std::size_t Received() const { return received_; }
    QJsonObject Last() const {
        return states_.empty() ? QJsonObject() : QJsonDocument::fromJson(states_.back()).object();
    }
    QWebSocket& Socket() { return socket_; }

  private:
    QWebSocket socket_;
    std::vector<QByteArray> states_;
    std::size_t received_ = 0;
};

}  // namespace velmoc::test
