#include "ui/net/NetworkSettings.h"

#include <QFileInfo>
#include <QSettings>

#include "ui/common/CompanionFile.h"

namespace velmoc {

namespace {

const QString kGroup = QStringLiteral("Network");

bool ReadBool(const QSettings& file, const QString& key, bool fallback, bool& ok) {
    if (!file.contains(key)) return fallback;
    const QString text = file.value(key).toString().trimmed().toLower();
    if (text == QStringLiteral("true")) return true;
    if (text != QStringLiteral("false")) ok = false;
    return false;
}

}  // namespace

NetworkSettings LoadNetworkSettings(const QString& confPath) {
    const NetworkSettings defaults;
    if (confPath.isEmpty() || !QFileInfo(confPath).isFile()) return defaults;
    QSettings file(confPath, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) return defaults;
    file.beginGroup(kGroup);
    bool ok = true;
    NetworkSettings s;
    s.Enabled = ReadBool(file, QStringLiteral("Enabled"), defaults.Enabled, ok);
    s.AllAddresses = ReadBool(file, QStringLiteral("AllAddresses"), defaults.AllAddresses, ok);
    if (file.contains(QStringLiteral("Port"))) {
        bool number = false;
        s.Port = file.value(QStringLiteral("Port")).toString().toInt(&number);
        ok = ok && number && s.Port >= kMinPort && s.Port <= kMaxPort;
    }
    return ok ? s : defaults;
}

bool SaveNetworkSettings(const QString& confPath, const NetworkSettings& s) {
    return SaveCompanionGroup(confPath, kGroup,
                              {{QStringLiteral("Enabled"), s.Enabled},
                               {QStringLiteral("Port"), s.Port},
                               {QStringLiteral("AllAddresses"), s.AllAddresses}});
}

}  // namespace velmoc
