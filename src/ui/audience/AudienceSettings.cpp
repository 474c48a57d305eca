#include "ui/audience/AudienceSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <optional>

#include "ui/common/CompanionFile.h"

namespace velmoc {

namespace {

constexpr int kFormat = 1;
const QString kGroup = QStringLiteral("Audience");

std::optional<bool> ReadFlag(const QSettings& file, const QString& key, bool fallback) {
    if (!file.contains(key)) return fallback;
    const QString text = file.value(key).toString().trimmed().toLower();
    if (text == QStringLiteral("true")) return true;
    if (text == QStringLiteral("false")) return false;
    return std::nullopt;
}

}  // namespace

AudienceSettings LoadAudienceSettings(const QString& path) {
    const AudienceSettings defaults;
    if (path.isEmpty() || !QFileInfo(path).isFile()) return defaults;
    QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) return defaults;
    file.beginGroup(kGroup);
    // A file of ours names its format; anything else is not taken for settings.
    bool numberOk = false;
    if (file.value(QStringLiteral("Format")).toString().toInt(&numberOk) != kFormat || !numberOk) {
        return defaults;
    }
    AudienceSettings s;
    if (file.contains(QStringLiteral("Background"))) {
        s.Background = QColor(file.value(QStringLiteral("Background")).toString());
        if (!s.Background.isValid()) return defaults;
    }
    s.CurtainPicture = file.value(QStringLiteral("CurtainPicture")).toString();
    s.Screen = file.value(QStringLiteral("Screen")).toString();
    const std::pair<const char*, bool*> flags[] = {
        {"ShowStatus", &s.ShowStatus},
        {"ShowCandidates", &s.ShowCandidates},
        {"Open", &s.Open},
        {"FullScreen", &s.FullScreen},
    };
    for (const auto& [key, value] : flags) {
        const std::optional<bool> read = ReadFlag(file, QLatin1String(key), *value);
        if (!read) return defaults;
        *value = *read;
    }
    return s;
}

bool SaveAudienceSettings(const QString& path, const AudienceSettings& s) {
    return SaveCompanionGroup(path, kGroup,
                              {{QStringLiteral("Format"), kFormat},
                               {QStringLiteral("Background"), s.Background.name(QColor::HexRgb)},
                               {QStringLiteral("CurtainPicture"), s.CurtainPicture},
                               {QStringLiteral("ShowStatus"), s.ShowStatus},
                               {QStringLiteral("ShowCandidates"), s.ShowCandidates},
                               {QStringLiteral("Open"), s.Open},
                               {QStringLiteral("Screen"), s.Screen},
                               {QStringLiteral("FullScreen"), s.FullScreen}});
}

}  // namespace velmoc
