// The live board's audience for the benchmarks: N WebSocket clients on /live of a port on
// 127.0.0.1, each noting its states in the seats the benchmark shares (see LiveAudience.h).
//   velmoc_live_audience PORT CLIENTS SHARED-NAME WHERE
// WHERE is "here" (an audience on the same machine, as the program's equal) or "elsewhere".
// The benchmark ends it with SIGTERM.
#include <sched.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrl>
#include <QWebSocket>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "LiveAudience.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: velmoc_live_audience PORT CLIENTS SHARED-NAME elsewhere|here\n");
        return 2;
    }
    // Set before any thread is started, so that every thread of the audience has it.
    if (std::strcmp(argv[4], "elsewhere") == 0) {
        // Standing in for phones and other computers: only processor time that nothing else
        // wants (SCHED_IDLE), and on the last core only, so that its own work and the network
        // stack's on its behalf stay away from the cores the program could use.
        sched_param none{};
        if (sched_setscheduler(0, SCHED_IDLE, &none) != 0) std::perror("sched_setscheduler");
        cpu_set_t last;
        CPU_ZERO(&last);
        CPU_SET(static_cast<int>(std::thread::hardware_concurrency()) - 1, &last);
        if (sched_setaffinity(0, sizeof last, &last) != 0) std::perror("sched_setaffinity");
    } else if (std::strcmp(argv[4], "here") != 0) {
        std::fprintf(stderr, "velmoc_live_audience: WHERE is 'elsewhere' or 'here'\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const int port = std::atoi(argv[1]);
    const int clients = std::atoi(argv[2]);
    velmoc::SharedSeats seats(argv[3], /*create=*/false);

    std::vector<std::unique_ptr<QWebSocket>> sockets;
    int connected = 0;
    for (int i = 0; i < clients; ++i) {
        auto socket = std::make_unique<QWebSocket>();
        velmoc::Seat* seat = &seats[i];
        QObject::connect(socket.get(), &QWebSocket::connected, [&connected] { ++connected; });
        QObject::connect(socket.get(), &QWebSocket::binaryMessageReceived,
                         [seat](const QByteArray&) {
                             seat->LastNs = velmoc::NowNs();
                             ++seat->States;
                         });
        socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/live").arg(port)));
        sockets.push_back(std::move(socket));
        // A few at a time, as an audience arrives: each group once the last is in.
        constexpr int kGroup = 20;
        if (sockets.size() % kGroup == 0) {
            QElapsedTimer waited;
            waited.start();
            while (connected < static_cast<int>(sockets.size()) && waited.elapsed() < 10000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            }
        }
    }
    return app.exec();
}
