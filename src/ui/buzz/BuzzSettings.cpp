/*
 * Maps BuzzSettings onto the [Buzz] group through a ConfGroup: a format key, the Mode flag, then
 * for each player a text key with the buzzer and one with its controller's name. LoadBuzzSettings
 * and SaveBuzzSettings only pass the path and that one shared group to ReadConfGroup and
 * WriteConfGroup. BuzzButtonToText and BuzzButtonFromText turn a buzzer into its text and back.
 */
#include "ui/buzz/BuzzSettings.h"

#include <QStringList>
#include <limits>

#include "ui/common/ConfGroup.h"

namespace velmoc {

namespace {

constexpr int kFormat = 1;
// A controller with more buttons than this, or more controllers of one make, is not real.
constexpr int kMaxButton = 1023;
constexpr int kMaxOrdinal = 64;

constexpr qsizetype kMaxDeviceName = 128;

// A whole number in [low, high] (low >= 0), or -1.
int Number(const QString& text, int low, int high) {
    // Because low is at least 0, -1 can never be a valid result. Text that is not a base-10
    // integer, or lies outside the range, gives -1. Example: "0" with low 1 gives -1.
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok && value >= low && value <= high ? value : -1;
}

BuzzButton& PlayerButton(BuzzSettings& s, int player) {
    // The player is expected in [0, kPlayerCount); the group only builds keys for those players.
    return s.Buttons.players[static_cast<std::size_t>(player)];
}
const BuzzButton& PlayerButton(const BuzzSettings& s, int player) {
    return s.Buttons.players[static_cast<std::size_t>(player)];
}

// A player's buzzer; one that cannot be read is left unassigned.
ConfKey<BuzzSettings> PlayerKey(int player) {
    ConfKey<BuzzSettings> key;
    key.Name = QStringLiteral("Player%1").arg(PlayerNumber(player));
    key.Kind = ConfKind::Text;
    // Get always returns a value; for Kind::None it is the empty text from BuzzButtonToText.
    key.Get = [player](const BuzzSettings& s) -> std::optional<ConfValue> {
        return BuzzButtonToText(PlayerButton(s, player));
    };
    key.Set = [player](BuzzSettings& s, const ConfValue& v) {
        // Set always reports success: text that BuzzButtonFromText cannot read leaves the player
        // unassigned instead of rejecting the key.
        PlayerButton(s, player) = BuzzButtonFromText(std::get<QString>(v));
        return true;
    };
    return key;
}

// The name of a player's controller, shown while it is not connected; kept for controllers
// only.
ConfKey<BuzzSettings> DeviceKey(int player) {
    ConfKey<BuzzSettings> key;
    key.Name = QStringLiteral("Player%1Device").arg(PlayerNumber(player));
    key.Kind = ConfKind::Text;
    key.Get = [player](const BuzzSettings& s) -> std::optional<ConfValue> {
        const BuzzButton& b = PlayerButton(s, player);
        // Keyboard buzzers and unassigned players have no device name, so Get returns no value for
        // them.
        if (b.kind != BuzzButton::Kind::Controller) return std::nullopt;
        return QString::fromStdString(b.device);
    };
    key.Set = [player](BuzzSettings& s, const ConfValue& v) {
        BuzzButton& b = PlayerButton(s, player);
        // The name is taken only when the player's buzzer is already a controller, so this key has
        // to be applied after the player's buzzer key; the loop below adds them in that order.
        // Names are cut to 128 characters.
        if (b.kind == BuzzButton::Kind::Controller) {
            b.device = std::get<QString>(v).left(kMaxDeviceName).toStdString();
        }
        return true;
    };
    return key;
}

const ConfGroup<BuzzSettings>& Group() {
    // Built once, on first use, and shared by load and save, so both see the same keys in the same
    // order.
    static const ConfGroup<BuzzSettings> group = [] {
        ConfGroup<BuzzSettings> g{QStringLiteral("Buzz"),
                                  {ConfFormat<BuzzSettings>(kFormat),
                                   ConfFlag("Mode", &BuzzSettings::Mode, ConfBad::Key)}};
        for (int p = 0; p < kPlayerCount; ++p) {
            g.Keys.push_back(PlayerKey(p));
            g.Keys.push_back(DeviceKey(p));
        }
        return g;
    }();
    return group;
}

}  // namespace

QString BuzzButtonToText(const BuzzButton& b) {
    switch (b.kind) {
        case BuzzButton::Kind::Controller:
            // Example: ordinal 2 and button 5 give "pad:<GUID>:2:5"; the ordinal and the button
            // are written as numbers.
            return QStringLiteral("pad:%1:%2:%3")
                .arg(QString::fromStdString(b.guid))
                .arg(b.ordinal)
                .arg(b.button);
        case BuzzButton::Kind::Key:
            return QStringLiteral("key:%1").arg(b.button);
        case BuzzButton::Kind::None:
            break;
    }
    return {};
}

BuzzButton BuzzButtonFromText(const QString& text) {
    // Any failure below yields a default BuzzButton, that is, an unassigned player. Examples:
    // "pad:<GUID>:0:3" fails because ordinals start at 1, and "key:0" fails because key codes
    // start at 1.
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    BuzzButton b;
    if (parts.size() == 4 && parts[0] == QStringLiteral("pad") &&
        IsControllerGuid(parts[1].toStdString())) {
        const int ordinal = Number(parts[2], 1, kMaxOrdinal);
        const int button = Number(parts[3], 0, kMaxButton);
        if (ordinal < 0 || button < 0) return {};
        b.kind = BuzzButton::Kind::Controller;
        b.guid = parts[1].toStdString();
        b.ordinal = ordinal;
        b.button = button;
    } else if (parts.size() == 2 && parts[0] == QStringLiteral("key")) {
        const int key = Number(parts[1], 1, std::numeric_limits<int>::max());
        if (key < 0) return {};
        b.kind = BuzzButton::Kind::Key;
        b.button = key;
    }
    return b;
}

BuzzSettings LoadBuzzSettings(const QString& path) {
    return ReadConfGroup(path, Group());
}

bool SaveBuzzSettings(const QString& path, const BuzzSettings& s) {
    return WriteConfGroup(path, Group(), s);
}

}  // namespace velmoc
