// The live board server: the read-only pages and data (/board, /api/state, the WebSocket
// /live), the operator pad (/pad, POST /api/key with the run's token). The sockets live on a
// thread of the server's own (Link), in three parts: the listening socket with its gate, which
// reads each request within ReadRequest's bounds (RequestGate), the routes of Qt HttpServer that
// answer the requests it admits (BoardRoutes), and the live clients of Qt WebSockets
// (LiveClients). Each connection serves one request and closes, except /live, which Qt
// WebSockets takes over; states go out to it as binary frames of UTF-8 JSON.
//
// This class keeps the thread and the hand-over between the threads. The window's thread reads
// the game: a change is published when the window repaints (MarkChanged posts the same update
// request the window's widgets get), and in that event what the pages show is taken from the
// game once (LiveStateOf) and handed to the link, which writes it as JSON, sends it at once and
// keeps it for /api/state and new live clients; so the new state leaves in the event of the
// repaint, before the pauses of a capture too. A pad key the link accepts is handed back to the
// window's thread, to the KeySink, in the order keys came.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "net/LiveClients.h"
#include "net/PadKey.h"
#include "net/ServerOptions.h"
#include "net/StateJson.h"

class QThread;

namespace velmoc {

class BoardServer : public QObject {
    Q_OBJECT

  public:
    using StateSource = std::function<LiveState()>;  // read on the window's thread
    using KeySink = std::function<void(PadKey)>;

    BoardServer(StateSource state, KeySink keys, QObject* parent = nullptr);
    ~BoardServer() override;

    // Starts listening with a new token; false, with ErrorText(), when the address cannot be
    // taken (a port in use). Returns once the link's thread listens or has failed to.
    bool Listen(const ServerOptions& options);
    // Stops the link's thread: every connection closed, every socket deleted on that thread.
    void Close();
    bool IsListening() const { return link_ != nullptr; }
    quint16 Port() const { return port_; }
    QString ErrorText() const { return error_; }
    // 32 hexadecimal digits, 128 random bits, new at every Listen.
    const QByteArray& Token() const { return token_; }
    // "http://HOST:PORT/pad#TOKEN"
    QString PadAddress(const QString& host) const;

    // The game changed: its state goes out when the posted update request is handled.
    void MarkChanged();
    // Hands the state to the link, which sends it to every live client at once, unless it is
    // the one they have. States the link has not yet taken are replaced by the newest.
    void Publish();

    // As the link last counted them.
    int LiveClientCount() const { return counts_.Live.load(std::memory_order_relaxed); }
    int DroppedClientCount() const { return counts_.Dropped.load(std::memory_order_relaxed); }

  protected:
    bool event(QEvent* event) override;

  private:
    class Link;
    // The newest state on its way to the link. One at most: when the link is still busy with
    // the last, a newer one takes the place of the one waiting, so the link never falls behind
    // the game by more than a state and nothing piles up between the threads.
    struct Handover {
        std::mutex Mutex;
        std::optional<LiveState> Waiting;
    };

    StateSource state_;
    KeySink keys_;
    std::unique_ptr<QThread> thread_;
    Link* link_ = nullptr;  // lives on thread_, deleted there when it finishes
    LiveCounts counts_;     // the link's thread updates them for the window's thread to read
    Handover handover_;
    QByteArray token_;
    LiveState published_;
    QString error_;
    quint16 port_ = 0;
    bool changePosted_ = false;
};

}  // namespace velmoc
