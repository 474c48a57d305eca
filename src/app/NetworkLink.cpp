#include "app/NetworkLink.h"

#include <QAction>
#include <QLabel>
#include <QNetworkInterface>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "net/LiveMirror.h"
#include "net/PadKeyStroke.h"
#include "net/StateJson.h"
#include "ui/common/Prompter.h"
#include "ui/main/MainMenus.h"
#include "ui/main/MainWindow.h"
#include "ui/main/PadKeyQueue.h"
#include "ui/net/NetworkDialog.h"
#include "ui/net/NetworkSettings.h"

namespace velmoc {

namespace {

QString ConfPath(const MainWindow& window) {
    return QString::fromStdString(window.Files().ConfPath.string());
}

// The addresses a phone on the same network can use: the machine's own IPv4 addresses.
std::vector<QString> LocalHosts() {
    std::vector<QString> hosts;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) {
            hosts.push_back(address.toString());
        }
    }
    return hosts;
}

}  // namespace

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

NetworkLink::NetworkLink(MainWindow& window) : window_(window) {
    Game& game = window.game();
    server_ = std::make_unique<BoardServer>(
        [&window, &game] { return LiveStateOf(game.State(), window.controls().lblStatus->text()); },
        [this](PadKey key) {
            const PadKeyStroke stroke = StrokeOf(key);
            keys_->Submit(stroke.Key, stroke.Text);
        });
    keys_ = new PadKeyQueue(
        game, [&window] { return window.InAction(); }, this);
    mirror_ = std::make_unique<LiveMirror>(*server_);
    window.fanOut().AddMirror(mirror_.get());
    connect(window.menus().mnuNetwork, &QAction::triggered, this, &NetworkLink::mnuNetwork_Click);
}

NetworkLink::~NetworkLink() {
    window_.fanOut().RemoveMirror(mirror_.get());
}

void NetworkLink::StartFromSettings() {
    QString error;
    if (!Apply(LoadNetworkSettings(ConfPath(window_)), error)) {
        std::fprintf(stderr, "velmoc: %s\n", qPrintable(error));
    }
}

bool NetworkLink::Listen(const ListenAddress& where, QString& error) {
    ServerOptions options;
    options.Address = where.Address;
    options.Port = where.Port;
    if (server_->Listen(options)) {
        failure_.clear();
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

QString NetworkLink::Host() const {
    return QStringLiteral("127.0.0.1");
}

void NetworkLink::mnuNetwork_Click() {
    EndSelection(window_.game());
    NetworkSettings current = LoadNetworkSettings(ConfPath(window_));
    // Running for this run only (--listen): the dialog starts from what runs.
    if (server_->IsListening() && !current.Enabled) {
        current.Enabled = true;
        current.Port = std::clamp<int>(server_->Port(), kMinPort, kMaxPort);
    }
    std::vector<PageAddress> addresses;
    QString state;
    if (server_->IsListening()) {
        std::vector<QString> hosts{Host()};
        if (current.AllAddresses) {
            for (const QString& host : LocalHosts()) hosts.push_back(host);
        }
        for (const QString& host : hosts) {
            const QString base = QStringLiteral("http://%1:%2").arg(host).arg(server_->Port());
            addresses.push_back({tr("ボード"), base + QStringLiteral("/board")});
            addresses.push_back({tr("操作パッド"), server_->PadAddress(host)});
        }
        state = tr("ポート %1 で公開中です。").arg(server_->Port());
    } else {
        state = failure_.isEmpty() ? tr("停止中です。") : failure_;
    }
    const std::optional<NetworkSettings> chosen =
        NetworkDialog::Run(&window_, current, addresses, state);
    if (!chosen) return;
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
