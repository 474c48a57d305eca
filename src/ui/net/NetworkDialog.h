// コンフィグ > ネットワーク: turns the live board server on or off, sets its port and who may
// connect ("このPCのみ", the default, or "同じネットワーク"), and shows the addresses of the
// running server's pages, each with a QR code for a phone. Works on a copy; OK hands back the
// settings. On Windows a note says that the firewall will ask for its permission, shown while
// "同じネットワーク" is chosen.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

#include "ui/net/NetworkSettings.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace velmoc {

struct PageAddress {
    QString Title;  // "ボード", "操作パッド"
    QString Url;
};

class NetworkDialog : public QDialog {
    Q_OBJECT

  public:
    // `addresses` are those of the running server, `state` a line about it ("停止中"),
    // `warning` a line shown apart when the server is open beyond this machine (or empty),
    // `firewallNote` what the system will ask when the server opens to the network (none when
    // empty).
    NetworkDialog(QWidget* parent, const NetworkSettings& current,
                  const std::vector<PageAddress>& addresses, const QString& state,
                  const QString& warning = {}, const QString& firewallNote = FirewallNote());

    NetworkSettings Result() const;

    // This system's note about its firewall: on Windows, that it asks whether the program may
    // take connections the first time the server opens to the network; empty elsewhere
    // (NetworkDialogPosix.cpp, NetworkDialogWindows.cpp).
    static QString FirewallNote();

    static std::optional<NetworkSettings> Run(QWidget* parent, const NetworkSettings& current,
                                              const std::vector<PageAddress>& addresses,
                                              const QString& state, const QString& warning = {});

  private:
    QCheckBox* enabledBox_ = nullptr;
    QSpinBox* portEdit_ = nullptr;
    QRadioButton* thisPcOption_ = nullptr;
    QRadioButton* allAddressesOption_ = nullptr;
};

}  // namespace velmoc
