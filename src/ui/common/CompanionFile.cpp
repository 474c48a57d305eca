#include "ui/common/CompanionFile.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryFile>

#include "files/FileBytes.h"
#include "ui/common/PathText.h"

namespace velmoc {

bool SaveCompanionGroup(const QString& path, const QString& group, const CompanionValues& values) {
    if (path.isEmpty()) return false;
    // QSettings writes only files of its own and not atomically: it edits a private copy,
    // whose bytes then replace the file in one step.
    QTemporaryFile copy;
    if (!copy.open()) return false;
    {
        QFile old(path);
        if (old.exists()) {
            if (!old.open(QIODevice::ReadOnly)) return false;
            if (copy.write(old.readAll()) < 0) return false;
        }
    }
    copy.close();
    {
        QSettings file(copy.fileName(), QSettings::IniFormat);
        file.remove(group);
        file.beginGroup(group);
        for (const auto& [key, value] : values) file.setValue(key, value);
        file.endGroup();
        file.sync();
        if (file.status() != QSettings::NoError) return false;
    }
    // By name: QSettings put a new file in the copy's place, and the copy's own handle still
    // reads the old one.
    QFile written(copy.fileName());
    if (!written.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = written.readAll();
    return WriteFileAtomically(
        PathOf(path), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace velmoc
