#include "ui/buzz/BuzzSettings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <limits>

#include "ui/common/CompanionFile.h"

namespace velmoc {

namespace {

constexpr int kFormat = 1;
const QString kGroup = QStringLiteral("Buzz");
// A controller with more buttons than this, or more controllers of one make, is not real.
constexpr int kMaxButton = 1023;
constexpr int kMaxOrdinal = 64;

QString PlayerKey(int player) {
    return QStringLiteral("Player%1").arg(PlayerNumber(player));
}
// The name of a player's controller, shown while it is not connected.
QString DeviceKey(int player) {
    return QStringLiteral("Player%1Device").arg(PlayerNumber(player));
}
constexpr qsizetype kMaxDeviceName = 128;

// A whole number in [low, high] (low >= 0), or -1.
int Number(const QString& text, int low, int high) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok && value >= low && value <= high ? value : -1;
}

}  // namespace

QString BuzzButtonToText(const BuzzButton& b) {
    switch (b.kind) {
        case BuzzButton::Kind::Controller:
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
    BuzzSettings s;
    if (path.isEmpty() || !QFileInfo(path).isFile()) return s;
    QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) return s;
    file.beginGroup(kGroup);
    if (Number(file.value(QStringLiteral("Format")).toString(), kFormat, kFormat) != kFormat) {
        return s;
    }
    s.Mode =
        file.value(QStringLiteral("Mode")).toString().trimmed().toLower() == QStringLiteral("true");
    for (int p = 0; p < kPlayerCount; ++p) {
        BuzzButton& b = s.Buttons.players[static_cast<std::size_t>(p)];
        b = BuzzButtonFromText(file.value(PlayerKey(p)).toString());
        if (b.kind == BuzzButton::Kind::Controller) {
            b.device = file.value(DeviceKey(p)).toString().left(kMaxDeviceName).toStdString();
        }
    }
    return s;
}

bool SaveBuzzSettings(const QString& path, const BuzzSettings& s) {
    CompanionValues values{{QStringLiteral("Format"), kFormat}, {QStringLiteral("Mode"), s.Mode}};
    for (int p = 0; p < kPlayerCount; ++p) {
        const BuzzButton& b = s.Buttons.players[static_cast<std::size_t>(p)];
        values.emplace_back(PlayerKey(p), BuzzButtonToText(b));
        if (b.kind == BuzzButton::Kind::Controller) {
            values.emplace_back(DeviceKey(p), QString::fromStdString(b.device));
        }
    }
    return SaveCompanionGroup(path, kGroup, values);
}

}  // namespace velmoc
