/*
 * Builds a grid with one row per player (lamp, colour and name, current buzzer, 設定, 解除), plus a
 * row for presses that belong to no player, and edits a copy of the assignments. Presses reach
 * Press by two paths: controller presses through the bridge's pressed signal, and keyboard keys
 * through an application-wide event filter. Press assigns the button when a row is armed, then
 * lights a lamp that a single-shot timer turns off again. The constructor starts the bridge's
 * input with Want(true), and the destructor balances it with Want(false).
 */
#include "ui/buzz/BuzzSetupDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "game/ColorTable.h"
#include "render/ColorTexts.h"
#include "ui/buzz/BuzzBridge.h"
#include "ui/buzz/BuzzKeys.h"
#include "ui/buzz/BuzzText.h"

namespace velmoc {

namespace {

// Long enough to be seen after a quick tap.
constexpr int kLampMs = 400;
constexpr int kLampSize = 18;

// Only the colour changes with the state. Whether a lamp counts as lit is read from its timer, not
// from this style.
QString LampStyle(bool lit) {
    return lit ? QStringLiteral("background:#ff3030;border:1px solid #600;border-radius:9px;")
               : QStringLiteral("background:#505050;border:1px solid #202020;border-radius:9px;");
}

QLabel* NewLamp(QWidget* parent, const QString& name) {
    auto* lamp = new QLabel(parent);
    lamp->setObjectName(name);
    lamp->setFixedSize(kLampSize, kLampSize);
    lamp->setStyleSheet(LampStyle(false));
    return lamp;
}

}  // namespace

BuzzSetupDialog::BuzzSetupDialog(const BuzzAssignments& current,
                                 const std::array<QString, kPlayerCount>& names, BuzzBridge& bridge,
                                 QWidget* parent)
    : QDialog(parent), bridge_(bridge), edited_(current) {
    setObjectName(QStringLiteral("frmBuzz"));
    setWindowTitle(tr("早押しボタンの設定"));
    auto* outer = new QVBoxLayout(this);
    auto* hint =
        new QLabel(tr("「設定」を押してから、そのプレイヤーのボタンかキーを押してください。\n"
                      "押されたボタンのランプが点きます。"),
                   this);
    hint->setObjectName(QStringLiteral("lblBuzzHint"));
    outer->addWidget(hint);

    auto* grid = new QGridLayout();
    outer->addLayout(grid);
    // Each row is named by the player's number: "cmdBuzzSet1" is Cyan's.
    for (int p = 0; p < kPlayerCount; ++p) {
        const auto i = static_cast<std::size_t>(p);
        const int n = PlayerNumber(p);
        auto* player = new QLabel(this);
        player->setObjectName(QStringLiteral("lblBuzzPlayer%1").arg(n));
        // Colour names can hold line breaks; these become spaces to keep the row on one line.
        player->setText(QStringLiteral("%1  %2").arg(
            ColorNameText(ColorTable()[static_cast<std::size_t>(PlayerColor(p))])
                .replace(QLatin1Char('\n'), QLatin1Char(' ')),
            names[i]));
        lamps_[i] = NewLamp(this, QStringLiteral("lblBuzzLamp%1").arg(n));
        buttonNames_[i] = new QLabel(this);
        buttonNames_[i]->setObjectName(QStringLiteral("lblBuzzButton%1").arg(n));
        buttonNames_[i]->setMinimumWidth(320);
        // The &n makes Alt plus the player's number trigger this button; Alt chords are never
        // buzzers, so the event filter lets them through.
        setButtons_[i] = new QPushButton(tr("設定(&%1)").arg(n), this);
        setButtons_[i]->setObjectName(QStringLiteral("cmdBuzzSet%1").arg(n));
        // With auto-default off, Enter on a focused row button does not press it, and OK stays the
        // default button.
        setButtons_[i]->setAutoDefault(false);
        auto* clear = new QPushButton(tr("解除"), this);
        clear->setObjectName(QStringLiteral("cmdBuzzClear%1").arg(n));
        clear->setAutoDefault(false);
        grid->addWidget(lamps_[i], p, 0);
        grid->addWidget(player, p, 1);
        grid->addWidget(buttonNames_[i], p, 2);
        grid->addWidget(setButtons_[i], p, 3);
        grid->addWidget(clear, p, 4);
        connect(setButtons_[i], &QPushButton::clicked, this, [this, p] { Arm(p); });
        connect(clear, &QPushButton::clicked, this, [this, i, p] {
            // Clearing a row that is waiting for a press also disarms it, so the next press does
            // not land on the cleared row.
            edited_.players[i] = {};
            if (armed_ == p) armed_ = kNoPlayer;
            ShowRow(p);
        });
    }
    otherLamp_ = NewLamp(this, QStringLiteral("lblBuzzLamp0"));
    lastBuzzLabel = new QLabel(tr("その他のボタン"), this);
    lastBuzzLabel->setObjectName(QStringLiteral("lblBuzzLast"));
    grid->addWidget(otherLamp_, kPlayerCount, 0);
    grid->addWidget(lastBuzzLabel, kPlayerCount, 1, 1, 4);

    devicesLabel = new QLabel(this);
    devicesLabel->setObjectName(QStringLiteral("lblBuzzDevices"));
    devicesLabel->setWordWrap(true);
    outer->addWidget(devicesLabel);

    auto* box = new QDialogButtonBox(this);
    auto* ok = box->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = box->addButton(tr("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(box);

    // Starting at kNoPlayer gives the other-buttons lamp its timer in the same loop; each timer
    // resets only its own lamp.
    for (int p = kNoPlayer; p < kPlayerCount; ++p) {
        auto* timer = new QTimer(this);
        timer->setSingleShot(true);
        timer->setInterval(kLampMs);
        QLabel* lamp = LampOf(p);
        // Each timer is single-shot and restarts when pressed again while running, so a quick
        // series of presses keeps the lamp on until 400 ms after the last one.
        connect(timer, &QTimer::timeout, this, [lamp] { lamp->setStyleSheet(LampStyle(false)); });
        if (p == kNoPlayer) {
            otherLampTimer_ = timer;
        } else {
            lampTimers_[static_cast<std::size_t>(p)] = timer;
        }
    }

    // The list is copied before Want(true) so that controllers the bridge already knows are named;
    // later changes arrive through devicesChanged.
    devices_ = bridge_.Devices();
    connect(&bridge_, &BuzzBridge::devicesChanged, this,
            [this](const std::vector<ControllerInfo>& devices) {
                devices_ = devices;
                ShowDevices();
            });
    connect(&bridge_, &BuzzBridge::pressed, this,
            [this](const std::vector<ControllerPress>& presses) {
                for (const ControllerPress& press : presses) Press(press.button);
            });
    bridge_.Want(true);
    // Installed on the application so key presses are seen before the focused widget gets them;
    // the destructor removes it.
    qApp->installEventFilter(this);
    ShowDevices();
}

BuzzSetupDialog::~BuzzSetupDialog() {
    qApp->removeEventFilter(this);
    bridge_.Want(false);
}

void BuzzSetupDialog::Arm(int player) {
    armed_ = player;
    // All rows are redrawn, so the row that was armed before drops its waiting text.
    for (int p = 0; p < kPlayerCount; ++p) ShowRow(p);
}

void BuzzSetupDialog::Press(const BuzzButton& button) {
    if (button.kind == BuzzButton::Kind::None) return;
    if (armed_ != kNoPlayer) {
        // A button belongs to one player: taken from whoever had it.
        for (BuzzButton& b : edited_.players) {
            if (b == button) b = {};
        }
        edited_.players[static_cast<std::size_t>(armed_)] = button;
        armed_ = kNoPlayer;
        for (int p = 0; p < kPlayerCount; ++p) ShowRow(p);
    }
    // After an assignment this finds the armed player, so the lamp of the row just set lights up.
    // A button that belongs to no player updates the other-buttons label and lights that lamp.
    const int player = edited_.PlayerOf(button);
    if (player == kNoPlayer) {
        lastBuzzLabel->setText(tr("その他のボタン: %1").arg(BuzzButtonName(button, devices_)));
    }
    Light(player);
}

QLabel* BuzzSetupDialog::LampOf(int player) const {
    return player == kNoPlayer ? otherLamp_ : lamps_[static_cast<std::size_t>(player)];
}

QTimer* BuzzSetupDialog::LampTimerOf(int player) const {
    return player == kNoPlayer ? otherLampTimer_ : lampTimers_[static_cast<std::size_t>(player)];
}

bool BuzzSetupDialog::LampLit(int player) const {
    // A lamp counts as lit exactly while its timer runs; the timeout also sets the style back.
    return LampTimerOf(player)->isActive();
}

void BuzzSetupDialog::Light(int player) {
    LampOf(player)->setStyleSheet(LampStyle(true));
    LampTimerOf(player)->start();
}

void BuzzSetupDialog::ShowRow(int player) {
    const auto i = static_cast<std::size_t>(player);
    // The armed row shows a prompt instead of its buzzer's name. Names depend on devices_, so
    // ShowDevices redraws all rows whenever that list changes.
    buttonNames_[i]->setText(armed_ == player ? tr("ボタンかキーを押してください…")
                                              : BuzzButtonName(edited_.players[i], devices_));
}

void BuzzSetupDialog::ShowDevices() {
    QStringList connected;
    for (const ControllerInfo& d : devices_) {
        // Controllers after the first of one make carry their ordinal: a second one with the same
        // name is listed as "<name> #2".
        connected
            << (d.ordinal > 1
                    ? QStringLiteral("%1 #%2").arg(QString::fromStdString(d.name)).arg(d.ordinal)
                    : QString::fromStdString(d.name));
    }
    QString text = connected.isEmpty()
                       ? tr("接続中のコントローラー: なし")
                       : tr("接続中のコントローラー: %1").arg(connected.join(QStringLiteral(", ")));
    for (int p = 0; p < kPlayerCount; ++p) {
        const BuzzButton& b = edited_.players[static_cast<std::size_t>(p)];
        if (b.kind != BuzzButton::Kind::Controller) continue;
        // A controller buzzer counts as present only when a connected device matches both its GUID
        // and its ordinal. Each one that does not adds a line naming the player and its
        // MissingName.
        const bool present = std::any_of(devices_.begin(), devices_.end(), [&](const auto& d) {
            return d.guid == b.guid && d.ordinal == b.ordinal;
        });
        if (!present) {
            text +=
                QLatin1Char('\n') +
                tr("見つかりません (プレイヤー%1): %2").arg(PlayerNumber(p)).arg(MissingName(b));
        }
    }
    devicesLabel->setText(text);
    for (int p = 0; p < kPlayerCount; ++p) ShowRow(p);
}

bool BuzzSetupDialog::eventFilter(QObject* watched, QEvent* event) {
    // Keys typed into this dialog, before a focused button could take a buzzer key (Space).
    if (event->type() != QEvent::KeyPress || watched != windowHandle()) return false;
    const BuzzButton key = KeyBuzzButton(*static_cast<const QKeyEvent*>(event));
    // Keys that cannot be buzzers, such as Enter, Escape or Tab, pass through, so navigation and
    // OK/Cancel still work. A buzzer key is consumed so a focused button does not act on it.
    if (key.kind == BuzzButton::Kind::None) return false;
    Press(key);
    return true;
}

}  // namespace velmoc
