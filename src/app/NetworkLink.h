// Wires the live board server to the main window: the server's mirror behind the engine's view
// fan-out, pad keys into the window's pad key line, コンフィグ > ネットワーク, the settings of
// "velmoc.conf", and `--listen ADDR:PORT` for one run.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>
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

class NetworkLink : public QObject {
    Q_OBJECT

  public:
    explicit NetworkLink(MainWindow& window);
    ~NetworkLink() override;

    // Starts the server as "velmoc.conf" says (off unless the operator turned it on).
    void StartFromSettings();
    // Starts the server on `where` for this run; false with the reason in `error`.
    bool Listen(const ListenAddress& where, QString& error);
    void mnuNetwork_Click();

    BoardServer& Server() { return *server_; }
    PadKeyQueue& Keys() { return *keys_; }

  private:
    bool Apply(const NetworkSettings& settings, QString& error);
    QString Host() const;

    MainWindow& window_;
    std::unique_ptr<BoardServer> server_;
    std::unique_ptr<LiveMirror> mirror_;
    PadKeyQueue* keys_ = nullptr;
    QString failure_;  // why the server is not running, when it should be
};

}  // namespace velmoc
