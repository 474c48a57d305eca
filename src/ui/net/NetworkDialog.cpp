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
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/net/QrCode.h"

namespace velmoc {

namespace {

constexpr int kQrScale = 3;

QWidget* AddressList(const std::vector<PageAddress>& addresses) {
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("lstAddresses"));
    auto* grid = new QGridLayout(list);
    int row = 0;
    for (const PageAddress& address : addresses) {
        auto* qr = new QLabel;
        qr->setObjectName(QStringLiteral("picQr%1").arg(row));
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
                             const QString& warning)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmNetwork"));
    setWindowTitle(tr("ネットワーク"));
    auto* layout = new QVBoxLayout(this);

    chkEnabled_ = new QCheckBox(tr("ボードと操作パッドを公開する(&O)"));
    chkEnabled_->setObjectName(QStringLiteral("chkEnabled"));
    chkEnabled_->setChecked(current.Enabled);
    layout->addWidget(chkEnabled_);

    auto* form = new QFormLayout;
    txtPort_ = new QSpinBox;
    txtPort_->setObjectName(QStringLiteral("txtPort"));
    txtPort_->setRange(kMinPort, kMaxPort);
    txtPort_->setValue(current.Port);
    form->addRow(tr("ポート(&P):"), txtPort_);
    layout->addLayout(form);

    auto* who = new QGroupBox(tr("接続できるもの"));
    auto* whoLayout = new QVBoxLayout(who);
    optLocal_ = new QRadioButton(tr("このPCのみ"));
    optLocal_->setObjectName(QStringLiteral("optLocal"));
    optNetwork_ = new QRadioButton(tr("同じネットワーク"));
    optNetwork_->setObjectName(QStringLiteral("optNetwork"));
    (current.AllAddresses ? optNetwork_ : optLocal_)->setChecked(true);
    whoLayout->addWidget(optLocal_);
    whoLayout->addWidget(optNetwork_);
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
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

NetworkSettings NetworkDialog::Result() const {
    NetworkSettings s;
    s.Enabled = chkEnabled_->isChecked();
    s.Port = txtPort_->value();
    s.AllAddresses = optNetwork_->isChecked();
    return s;
}

std::optional<NetworkSettings> NetworkDialog::Run(QWidget* parent, const NetworkSettings& current,
                                                  const std::vector<PageAddress>& addresses,
                                                  const QString& state, const QString& warning) {
    NetworkDialog dialog(parent, current, addresses, state, warning);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Result();
}

}  // namespace velmoc
