#include "ui/audience/AudienceSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>
#include <cstdio>
#include <optional>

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
    if (path.isEmpty()) return false;
    const QFileInfo target(path);
    // A fresh name in the target's folder, so that the rename below stays on one file system.
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.velmoc.conf-XXXXXX"));
    if (!temp.open()) return false;
    const QString tempPath = temp.fileName();
    temp.close();
    {
        QSettings file(tempPath, QSettings::IniFormat);
        file.beginGroup(kGroup);
        file.setValue(QStringLiteral("Format"), kFormat);
        file.setValue(QStringLiteral("Background"), s.Background.name(QColor::HexRgb));
        file.setValue(QStringLiteral("CurtainPicture"), s.CurtainPicture);
        file.setValue(QStringLiteral("ShowStatus"), s.ShowStatus);
        file.setValue(QStringLiteral("ShowCandidates"), s.ShowCandidates);
        file.setValue(QStringLiteral("Open"), s.Open);
        file.setValue(QStringLiteral("Screen"), s.Screen);
        file.setValue(QStringLiteral("FullScreen"), s.FullScreen);
        file.endGroup();
        file.sync();
        if (file.status() != QSettings::NoError) return false;
    }
    // rename(2) replaces the old file in one step; QFile::rename would refuse an existing one.
    if (std::rename(QFile::encodeName(tempPath).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        return false;
    }
    temp.setAutoRemove(false);
    return true;
}

}  // namespace velmoc
