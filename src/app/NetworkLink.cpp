/*
 * Connects a board server to the main window. The server reads live state through a callback on
 * the game and the status line, pad keys go through a key queue, and a mirror of the server is
 * registered with the window's fan-out for as long as the link lives. The server starts either
 * from the settings file or from an explicit address, and the network dialog rewrites the settings
 * and restarts it. Each start records the bound address and clears the last failure, which the
 * dialog shows later. The page hosts and the warning are derived from that bound address.
 */
#include "app/NetworkLink.h"

#include <QAction>
#include <QLabel>
#include <QNetworkInterface>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "net/LiveMirror.h"
#include "net/PadKeyStroke.h"
#include "net/StateJson.h"
#include "ui/common/PathText.h"
#include "ui/common/Prompter.h"
#include "ui/main/MainMenus.h"
#include "ui/main/MainWindow.h"
#include "ui/main/PadKeyQueue.h"
#include "ui/net/NetworkDialog.h"
#include "ui/net/NetworkSettings.h"

namespace velmoc {

namespace {

QString ConfPath(const MainWindow& window) {
    return PathText(window.Files().ConfPath);
}

// Long enough to be read after the window has come up.
constexpr std::chrono::milliseconds kBalloonTime{15000};

QString AsHost(const QHostAddress& address) {
    return address.protocol() == QAbstractSocket::IPv6Protocol
               ? QLatin1Char('[') + address.toString() + QLatin1Char(']')
               : address.toString();
}

}  // namespace

QStringList PadHosts(const QHostAddress& bound) {
    const bool anyIPv4 = bound == QHostAddress(QHostAddress::AnyIPv4);
    const bool anyIPv6 = bound == QHostAddress(QHostAddress::AnyIPv6);
    if (!anyIPv4 && !anyIPv6 && bound != QHostAddress(QHostAddress::Any)) return {AsHost(bound)};
    // Qt's :: takes IPv4 too.
    const bool ipv4 = !anyIPv6 || bound == QHostAddress(QHostAddress::Any);
    QStringList hosts{ipv4 ? QStringLiteral("127.0.0.1") : QStringLiteral("[::1]")};
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        // Loopback addresses are already covered by the first entry, and link-local ones are
        // skipped.
        if (address.isLoopback() || address.isLinkLocal()) continue;
        const bool isIPv4 = address.protocol() == QAbstractSocket::IPv4Protocol;
        if (isIPv4 ? ipv4 : anyIPv6) hosts.push_back(AsHost(address));
    }
    return hosts;
}

// Every non-loopback address, wildcards included, gets the warning; a loopback bind returns an
// empty text, which callers show as no warning.
QString ExposureWarning(const QHostAddress& bound) {
    if (bound.isLoopback()) return {};
    return NetworkLink::tr(
        "ボードのサーバーはこのPCの外からも開けます。操作パッドのトークンはネットワークを暗号化"
        "されずに流れます。信頼できるネットワークでのみ使ってください。");
}

// The last colon splits host from port, so "[::1]:8642" gives ::1 and 8642. A colon at the start
// (":8642"), a port that is not a number or lies outside 0 to 65535, or a host QHostAddress cannot
// parse yields nothing.
std::optional<ListenAddress> ParseListenAddress(const QString& text) {
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0) return std::nullopt;
    QString host = text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'))) {
        host = host.mid(1, host.size() - 2);
    }
    bool ok = false;
    const int port = text.mid(colon + 1).toInt(&ok);
    ListenAddress where;
    if (!ok || port < 0 || port > 65535 || !where.Address.setAddress(host)) return std::nullopt;
    where.Port = static_cast<quint16>(port);
    return where;
}

// The state callback reads the game and the status line each time it is called. The key callback
// turns a pad key into a stroke and submits it to keys_, read at call time. The mirror is made
// after the server it refers to and is then registered with the window's fan-out.
NetworkLink::NetworkLink(MainWindow& window) : window_(window) {
    Game& game = window.game();
    server_ = std::make_unique<BoardServer>(
        [&window, &game] {
            return LiveStateOf(game.State(), window.controls().statusLabel->text());
        },
        [this](PadKey key) {
            const PadKeyStroke stroke = StrokeOf(key);
            keys_->Submit(stroke.Key, stroke.Text);
        });
    keys_ = new PadKeyQueue(
        game, [&window] { return window.InAction(); }, this);
    mirror_ = std::make_unique<LiveMirror>(*server_);
    window.fanOut().AddMirror(mirror_.get());
    connect(window.menus().networkItem, &QAction::triggered, this, &NetworkLink::OnNetwork);
}

// Unregisters the mirror before it is destroyed with this object, so the fan-out is not left
// pointing at it.
NetworkLink::~NetworkLink() {
    window_.fanOut().RemoveMirror(mirror_.get());
}

// A failure goes to standard error and leaves the server closed, since Apply closes it first;
// failure_ keeps the reason for the dialog.
void NetworkLink::StartFromSettings() {
    QString error;
    const NetworkSettings settings = LoadNetworkSettings(ConfPath(window_));
    if (!Apply(settings, error)) {
        std::fprintf(stderr, "velmoc: %s\n", qPrintable(error));
        return;
    }
    // Chosen in an earlier run and easily forgotten: the operator is told once.
    if (server_->IsListening() && settings.AllAddresses) ShowExposedAgain();
}

// A zero-delay single shot runs the tooltip from the event loop, after the window is shown. It is
// anchored at the status label's top-left corner for kBalloonTime.
void NetworkLink::ShowExposedAgain() {
    // After the window has come up (the start shows it once the server runs).
    QTimer::singleShot(0, this, [this] {
        const QLabel* status = window_.controls().statusLabel;
        QToolTip::showText(status->mapToGlobal(QPoint(0, 0)),
                           tr("「同じネットワーク」でボードを公開しています。") +
                               QLatin1Char('\n') + ExposureWarning(bound_),
                           &window_, QRect(), static_cast<int>(kBalloonTime.count()));
    });
}

// where's address and port override whatever options carry; the rest of options reaches the server
// unchanged. On success, bound_ records the address for the hosts and the warning.
bool NetworkLink::Listen(const ListenAddress& where, QString& error, ServerOptions options) {
    options.Address = where.Address;
    options.Port = where.Port;
    if (server_->Listen(options)) {
        failure_.clear();
        bound_ = where.Address;
        // Said where it is started from, whichever way: the command line or the settings.
        if (!where.Address.isLoopback()) {
            std::fprintf(stderr,
                         "velmoc: warning: the board server listens beyond this machine (%s); the "
                         "pad's token travels in clear on the network: use it on a network you "
                         "trust\n",
                         qPrintable(where.Address.toString()));
        }
        return true;
    }
    failure_ = tr("ボードのサーバーを %1:%2 で開けません (%3)。サーバーなしで続けます。")
                   .arg(where.Address.toString())
                   .arg(where.Port)
                   .arg(server_->ErrorText());
    error = failure_;
    return false;
}

bool NetworkLink::Apply(const NetworkSettings& settings, QString& error) {
    server_->Close();
    failure_.clear();
    if (!settings.Enabled) return true;
    ListenAddress where;
    where.Address =
        QHostAddress(settings.AllAddresses ? QHostAddress::AnyIPv4 : QHostAddress::LocalHost);
    where.Port = static_cast<quint16>(settings.Port);
    return Listen(where, error);
}

void NetworkLink::OnNetwork() {
    EndSelection(window_.game());
    NetworkSettings current = LoadNetworkSettings(ConfPath(window_));
    // Running for this run only (--listen): the dialog starts from what runs.
    if (server_->IsListening() && !current.Enabled) {
        current.Enabled = true;
        current.Port = std::clamp<int>(server_->Port(), kMinPort, kMaxPort);
    }
    std::vector<PageAddress> addresses;
    QString state;
    QString warning;
    // Each host gives two addresses, the board page and the pad page, so a wildcard bind lists a
    // pair per machine address.
    if (server_->IsListening()) {
        warning = ExposureWarning(bound_);
        for (const QString& host : PadHosts(bound_)) {
            const QString base = QStringLiteral("http://%1:%2").arg(host).arg(server_->Port());
            addresses.push_back({tr("ボード"), base + QStringLiteral("/board")});
            addresses.push_back({tr("操作パッド"), server_->PadAddress(host)});
        }
        state = tr("ポート %1 で公開中です。").arg(server_->Port());
    } else {
        // When stopped, the last start failure, if any, replaces the plain stopped text.
        state = failure_.isEmpty() ? tr("停止中です。") : failure_;
    }
    const std::optional<NetworkSettings> chosen =
        NetworkDialog::Run(&window_, current, addresses, state, warning);
    // A cancelled dialog leaves both the file and the running server as they are.
    if (!chosen) return;
    // A failed save is reported, but the choice is still applied to this run.
    if (!SaveNetworkSettings(ConfPath(window_), *chosen)) {
        window_.prompter().Message(tr("ネットワーク"), tr("設定を保存できませんでした。"),
                                   PromptIcon::Warning);
    }
    QString error;
    if (!Apply(*chosen, error)) {
        window_.prompter().Message(tr("ネットワーク"), error, PromptIcon::Warning);
    }
}

}  // namespace velmoc
