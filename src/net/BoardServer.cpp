#include "net/BoardServer.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <array>

#include "net/BoardRoutes.h"
#include "net/RequestGate.h"

namespace velmoc {

namespace {

constexpr int kTokenBytes = 16;

QByteArray NewToken() {
    std::array<quint32, kTokenBytes / 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char*>(words.data()), kTokenBytes).toHex();
}

// The link's thread gives way to the window's, its sounds' and the display server's: sending a
// change to a few hundred clients takes a burst of processor time, which on a laptop with two
// cores would otherwise delay the window's repaint. Lowered, not idle: under full load the link
// still gets a share (about a tenth of a core) that is plenty for its sends and the pad's keys.
void YieldToTheWindow() {
#ifdef Q_OS_LINUX
    // On Linux the nice value is the calling thread's own; it starts as the window's.
    constexpr int kBelowTheWindow = 10;
    constexpr int kLowest = 19;
    const auto self = static_cast<id_t>(gettid());
    const int window = getpriority(PRIO_PROCESS, self);
    (void)setpriority(PRIO_PROCESS, self, std::min(window + kBelowTheWindow, kLowest));
#endif
}

}  // namespace

// The sockets' side, on the server's thread: everything here runs in that thread's event loop
// and never reads the game; the states come from the window's thread, keys go back to it. The
// gate, the routes and the live clients are its parts.
class BoardServer::Link : public QObject {
  public:
    Link(BoardServer& owner, LiveCounts& counts, Handover& handover)
        : owner_(&owner), counts_(counts), handover_(handover) {}
    ~Link() override;

    bool Listen(const ServerOptions& options, const QByteArray& token, const LiveState& state,
                QString& error, quint16& port);
    // Sends the state waiting in the handover, if one is.
    void TakeWaiting();

  private:
    void Publish(const LiveState& state);

    BoardServer* owner_;  // on the window's thread: only the context of the keys handed back
    LiveCounts& counts_;
    Handover& handover_;
    std::unique_ptr<LiveClients> live_;
    std::unique_ptr<BoardRoutes> routes_;
    RequestGate* gate_ = nullptr;  // the HTTP server's child
    QByteArray latest_;            // the newest state from the window's thread, as JSON
};

BoardServer::Link::~Link() {
    // Each WebSocket goes before the TCP server, with its connection.
    if (live_) live_->CloseAll();
    if (gate_ != nullptr) gate_->Shut();
    routes_.reset();
    gate_ = nullptr;
    live_.reset();
}

bool BoardServer::Link::Listen(const ServerOptions& options, const QByteArray& token,
                               const LiveState& state, QString& error, quint16& port) {
    YieldToTheWindow();
    latest_ = StateJson(state);
    live_ = std::make_unique<LiveClients>(options, counts_);
    live_->Publish(latest_);
    RequestGate::LiveDoor door;
    door.TakeSlot = [live = live_.get()](const std::string& peer) { return live->TakeSlot(peer); };
    door.Upgrade = [live = live_.get()](GateSocket* socket, const QByteArray& handshake) {
        live->Upgrade(socket, handshake);
    };
    auto gate = std::make_unique<RequestGate>(options, std::move(door));
    if (!gate->listen(options.Address, options.Port)) {
        error = gate->errorString();
        return false;
    }
    port = gate->serverPort();
    // Handed over before the answer goes: the key is in the window's line of events by the time
    // the pad hears that it was taken.
    routes_ = std::make_unique<BoardRoutes>(token, latest_, [owner = owner_](PadKey pressed) {
        QMetaObject::invokeMethod(
            owner, [owner, pressed] { owner->keys_(pressed); }, Qt::QueuedConnection);
    });
    gate_ = gate.release();
    routes_->Serve(gate_);  // the gate becomes the HTTP server's child
    return true;
}

void BoardServer::Link::TakeWaiting() {
    std::optional<LiveState> state;
    {
        std::lock_guard lock(handover_.Mutex);
        state.swap(handover_.Waiting);
    }
    if (state) Publish(*state);
}

void BoardServer::Link::Publish(const LiveState& state) {
    latest_ = StateJson(state);
    live_->Publish(latest_);
}

BoardServer::BoardServer(StateSource state, KeySink keys, QObject* parent)
    : QObject(parent), state_(std::move(state)), keys_(std::move(keys)) {}

BoardServer::~BoardServer() {
    Close();
}

bool BoardServer::Listen(const ServerOptions& options) {
    Close();
    error_.clear();
    token_ = NewToken();
    published_ = state_();
    auto thread = std::make_unique<QThread>();
    thread->setObjectName(QStringLiteral("velmoc board server"));
    {
        std::lock_guard lock(handover_.Mutex);
        handover_.Waiting.reset();
    }
    auto* link = new Link(*this, counts_, handover_);
    link->moveToThread(thread.get());
    // The link and every socket it still has go on its own thread, as the thread ends.
    connect(thread.get(), &QThread::finished, link, &QObject::deleteLater);
    thread->start();
    bool listening = false;
    QString error;
    quint16 port = 0;
    QMetaObject::invokeMethod(
        link,
        [&, link, token = token_, state = published_] {
            listening = link->Listen(options, token, state, error, port);
        },
        Qt::BlockingQueuedConnection);
    thread_ = std::move(thread);
    link_ = link;
    if (!listening) {
        Close();
        error_ = error;
        return false;
    }
    port_ = port;
    return true;
}

void BoardServer::Close() {
    if (!thread_) return;
    thread_->quit();
    thread_->wait();
    thread_.reset();
    link_ = nullptr;
    port_ = 0;
    counts_.Live.store(0);
}

QString BoardServer::PadAddress(const QString& host) const {
    return QStringLiteral("http://%1:%2/pad#%3")
        .arg(host)
        .arg(Port())
        .arg(QString::fromLatin1(token_));
}

void BoardServer::MarkChanged() {
    if (changePosted_ || !IsListening()) return;
    changePosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest));
}

void BoardServer::Publish() {
    changePosted_ = false;
    if (!IsListening()) return;
    LiveState state = state_();
    if (state == published_) return;
    published_ = std::move(state);
    // Written and sent on the link's thread: the window's thread only takes the state.
    bool posted = false;
    {
        std::lock_guard lock(handover_.Mutex);
        posted = handover_.Waiting.has_value();
        handover_.Waiting = published_;
    }
    if (!posted) {
        QMetaObject::invokeMethod(
            link_, [link = link_] { link->TakeWaiting(); }, Qt::QueuedConnection);
    }
}

bool BoardServer::event(QEvent* event) {
    if (event->type() == QEvent::UpdateRequest) {
        Publish();
        return true;
    }
    return QObject::event(event);
}

}  // namespace velmoc
