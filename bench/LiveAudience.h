// Live clients for the benchmarks: WebSockets on /live in a thread of their own (as browsers
// are other processes), each noting when its last state came.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QUrl>
#include <QWebSocket>
#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

namespace velmoc {

class LiveAudience : public QThread {
  public:
    struct Seat {
        std::atomic<int> States{0};
        std::atomic<long long> LastNs{0};  // steady_clock, when the last state came
    };

    LiveAudience(quint16 port, int clients) : port_(port), seats_(clients) {
        for (auto& seat : seats_) seat = std::make_unique<Seat>();
    }
    ~LiveAudience() override {
        quit();
        wait();
    }

    static long long NowNs() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    std::vector<std::unique_ptr<Seat>>& Seats() { return seats_; }
    int Connected() const { return connected_.load(); }

  protected:
    void run() override {
        std::vector<std::unique_ptr<QWebSocket>> sockets;
        for (auto& seat : seats_) {
            auto socket = std::make_unique<QWebSocket>();
            Seat* s = seat.get();
            QObject::connect(socket.get(), &QWebSocket::connected, [this] { ++connected_; });
            QObject::connect(socket.get(), &QWebSocket::binaryMessageReceived,
                             [s](const QByteArray&) {
                                 s->LastNs = NowNs();
                                 ++s->States;
                             });
            socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/live").arg(port_)));
            sockets.push_back(std::move(socket));
            // A few at a time, as an audience arrives: each group once the last is in.
            if (sockets.size() % kGroup == 0) {
                QElapsedTimer waited;
                waited.start();
                while (connected_.load() < static_cast<int>(sockets.size()) &&
                       waited.elapsed() < kGroupWaitMs) {
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                }
            }
        }
        exec();
    }

  private:
    static constexpr std::size_t kGroup = 20;
    static constexpr int kGroupWaitMs = 10000;
    quint16 port_;
    std::vector<std::unique_ptr<Seat>> seats_;
    std::atomic<int> connected_{0};
};

}  // namespace velmoc
