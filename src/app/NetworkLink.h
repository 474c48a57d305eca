// Wires the live board server to the main window: the server's mirror behind the engine's view
// fan-out, pad keys into the window's pad key line, コンフィグ > ネットワーク, the settings of
// "velmoc.conf", and `--listen ADDR:PORT` for one run.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "net/BoardServer.h"

namespace velmoc {

class LiveMirror;
class MainWindow;
class PadKeyQueue;
struct NetworkSettings;

struct ListenAddress {
    QHostAddress Address;
    quint16 Port = 0;
};

// "127.0.0.1:8642" or "0.0.0.0:8642" (IPv4, or [IPv6]:PORT); nothing when it is not one.
std::optional<ListenAddress> ParseListenAddress(const QString& text);

// The hosts by which the machine's own browsers and phones can reach a server bound to
// `bound`, as a page address carries them ("127.0.0.1", "192.168.1.20", "[::1]"): the address
// itself, or for every address (0.0.0.0, ::) the loopback address and each of the machine's
// addresses of that kind (IPv6 link-local ones left out: no browser opens them).
QStringList PadHosts(const QHostAddress& bound);

// One line for the operator when the server listens beyond this machine, else empty.
QString ExposureWarning(const QHostAddress& bound);

class NetworkLink : public QObject {
    Q_OBJECT

  public:
    explicit NetworkLink(MainWindow& window);
    ~NetworkLink() override;

    // Starts the server as "velmoc.conf" says (off unless the operator turned it on).
    void StartFromSettings();
    // Starts the server on `where` for this run, with `options` for its bounds; false with the
    // reason in `error`.
    bool Listen(const ListenAddress& where, QString& error, ServerOptions options = {});
    void OnNetwork();

    BoardServer& Server() { return *server_; }
    PadKeyQueue& Keys() { return *keys_; }

  private:
    bool Apply(const NetworkSettings& settings, QString& error);
    // Says once, over the status line, that the server is open to the network again.
    void ShowExposedAgain();

    MainWindow& window_;
    std::unique_ptr<BoardServer> server_;
    std::unique_ptr<LiveMirror> mirror_;
    PadKeyQueue* keys_ = nullptr;
    QString failure_;     // why the server is not running, when it should be
    QHostAddress bound_;  // the address the running server listens on
};

}  // namespace velmoc
