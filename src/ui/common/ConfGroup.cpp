/*
 * Reads single keys of one opened INI group and turns record values back into the values to write.
 * ReadConfGroup and WriteConfGroup in the header call these once per table row, in the table's
 * order.
 */
#include "ui/common/ConfGroup.h"

#include <QFileInfo>
#include <QSettings>

namespace velmoc {

ConfReader::ConfReader(const QString& path, const QString& group, bool readsDamagedFile) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) return;
    file_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
    // A file that QSettings reports as damaged is dropped unless the group asked to read it
    // anyway. file_ then stays empty and Usable is false.
    if (file_->status() != QSettings::NoError && !readsDamagedFile) {
        file_.reset();
        return;
    }
    file_->beginGroup(group);
}

ConfReader::~ConfReader() = default;

ConfReader::Read ConfReader::Key(const QString& name, ConfKind kind, int min, int max,
                                 const QStringList& choices) const {
    if (!file_->contains(name)) return {};
    const QString text = file_->value(name).toString();
    const Read bad{Found::Bad, {}};
    switch (kind) {
        case ConfKind::Flag: {
            const QString flag = text.trimmed().toLower();
            if (flag == QStringLiteral("true")) return {Found::Value, true};
            if (flag == QStringLiteral("false")) return {Found::Value, false};
            return bad;
        }
        case ConfKind::Format:
            // A format key accepts exactly one number. With max set to min, the range check below
            // turns Min 2 into accepting "2" and rejecting "3".
            max = min;
            [[fallthrough]];
        case ConfKind::Number: {
            bool ok = false;
            const int number = text.toInt(&ok, 10);
            if (!ok || number < min || number > max) return bad;
            return {Found::Value, number};
        }
        case ConfKind::Text:
            return {Found::Value, text};
        case ConfKind::Choice: {
            // The match is exact and case-sensitive: with choices {"", "ja", "en"}, "en" gives
            // index 2, "EN" is Bad, and an empty text gives index 0.
            const qsizetype index = choices.indexOf(text);
            if (index < 0) return bad;
            return {Found::Value, static_cast<int>(index)};
        }
    }
    return bad;
}

QVariant StoredConfValue(ConfKind kind, const QStringList& choices, const ConfValue& value) {
    switch (kind) {
        case ConfKind::Flag:
            return std::get<bool>(value);
        case ConfKind::Format:
        case ConfKind::Number:
            return std::get<int>(value);
        case ConfKind::Text:
            return std::get<QString>(value);
        case ConfKind::Choice: {
            const int index = std::get<int>(value);
            // An out-of-range index or an empty choice gives an invalid QVariant, which
            // WriteConfGroup takes as leaving the key out. This is how an empty first choice is
            // never written.
            if (index < 0 || index >= choices.size() || choices[index].isEmpty()) return {};
            return choices[index];
        }
    }
    return {};
}

}  // namespace velmoc
