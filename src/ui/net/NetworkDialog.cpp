/*
 * Builds the network dialog from the current settings: an enable box, a port spin box, two
 * exclusive radio buttons for who may connect, the server's state and warning lines, and a
 * scrolling list of addresses with QR codes. Result reads the three controls back into a
 * NetworkSettings. Run shows the dialog modally and returns that result only on OK, so Cancel or
 * closing changes nothing. Each widget gets an object name, so it can be found with findChild.
 */
#include "ui/net/NetworkDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSizePolicy>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/net/QrCode.h"

namespace velmoc {

namespace {

constexpr int kQrScale = 3;

// One row per address, with its QR code in column 0 and its title above its URL in column 1. Names
// are numbered by row, so the second address gets picQr1 and lblAddress1.
QWidget* AddressList(const std::vector<PageAddress>& addresses) {
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("lstAddresses"));
    auto* grid = new QGridLayout(list);
    int row = 0;
    for (const PageAddress& address : addresses) {
        auto* qr = new QLabel;
        qr->setObjectName(QStringLiteral("picQr%1").arg(row));
        // A URL that cannot be encoded gives a null image, so its label shows no picture.
        qr->setPixmap(QPixmap::fromImage(QrCodeImage(address.Url, kQrScale)));
        auto* text = new QLabel(address.Title + QLatin1Char('\n') + address.Url);
        text->setObjectName(QStringLiteral("lblAddress%1").arg(row));
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(qr, row, 0);
        grid->addWidget(text, row, 1);
        ++row;
    }
    return list;
}

}  // namespace

NetworkDialog::NetworkDialog(QWidget* parent, const NetworkSettings& current,
                             const std::vector<PageAddress>& addresses, const QString& state,
                             const QString& warning, const QString& firewallNote)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmNetwork"));
    setWindowTitle(tr("ネットワーク"));
    auto* layout = new QVBoxLayout(this);

    enabledBox_ = new QCheckBox(tr("ボードと操作パッドを公開する(&O)"));
    enabledBox_->setObjectName(QStringLiteral("chkEnabled"));
    enabledBox_->setChecked(current.Enabled);
    layout->addWidget(enabledBox_);

    auto* form = new QFormLayout;
    portEdit_ = new QSpinBox;
    portEdit_->setObjectName(QStringLiteral("txtPort"));
    // The spin box clamps a stored port outside 1024–65535 to the nearest end of that range.
    portEdit_->setRange(kMinPort, kMaxPort);
    portEdit_->setValue(current.Port);
    form->addRow(tr("ポート(&P):"), portEdit_);
    layout->addLayout(form);

    auto* who = new QGroupBox(tr("接続できるもの"));
    auto* whoLayout = new QVBoxLayout(who);
    thisPcOption_ = new QRadioButton(tr("このPCのみ"));
    thisPcOption_->setObjectName(QStringLiteral("optLocal"));
    allAddressesOption_ = new QRadioButton(tr("同じネットワーク"));
    allAddressesOption_->setObjectName(QStringLiteral("optNetwork"));
    (current.AllAddresses ? allAddressesOption_ : thisPcOption_)->setChecked(true);
    whoLayout->addWidget(thisPcOption_);
    whoLayout->addWidget(allAddressesOption_);
    if (!firewallNote.isEmpty()) {
        auto* note = new QLabel(firewallNote);
        note->setObjectName(QStringLiteral("lblFirewall"));
        note->setWordWrap(true);
        // Its place stays when it hides, so that the choices do not move under the pointer.
        QSizePolicy keepPlace = note->sizePolicy();
        keepPlace.setRetainSizeWhenHidden(true);
        note->setSizePolicy(keepPlace);
        note->setVisible(allAddressesOption_->isChecked());
        // From here on the note follows the network choice, and it hides again when the other
        // option is picked.
        connect(allAddressesOption_, &QRadioButton::toggled, note, &QWidget::setVisible);
        whoLayout->addWidget(note);
    }
    layout->addWidget(who);

    auto* stateLabel = new QLabel(state);
    stateLabel->setObjectName(QStringLiteral("lblState"));
    stateLabel->setWordWrap(true);
    layout->addWidget(stateLabel);
    if (!warning.isEmpty()) {
        auto* warningLabel = new QLabel(warning);
        warningLabel->setObjectName(QStringLiteral("lblWarning"));
        warningLabel->setWordWrap(true);
        warningLabel->setStyleSheet(QStringLiteral("color: #b00000;"));
        layout->addWidget(warningLabel);
    }
    // With no addresses, no scroll area is added at all.
    if (!addresses.empty()) {
        auto* scroll = new QScrollArea;
        scroll->setWidget(AddressList(addresses));
        scroll->setWidgetResizable(true);
        scroll->setMinimumSize(640, 300);
        layout->addWidget(scroll);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    // Only Cancel's text is replaced; OK keeps Qt's own label.
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

NetworkSettings NetworkDialog::Result() const {
    NetworkSettings s;
    s.Enabled = enabledBox_->isChecked();
    s.Port = portEdit_->value();
    s.AllAddresses = allAddressesOption_->isChecked();
    return s;
}

// Run passes no firewall note, so the constructor's default, this system's FirewallNote, is used.
std::optional<NetworkSettings> NetworkDialog::Run(QWidget* parent, const NetworkSettings& current,
                                                  const std::vector<PageAddress>& addresses,
                                                  const QString& state, const QString& warning) {
    NetworkDialog dialog(parent, current, addresses, state, warning);
    // Anything but accept, including closing the window, gives nullopt.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Result();
}

}  // namespace velmoc
