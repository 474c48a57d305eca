#include "render/ColorTexts.h"

namespace velmoc {

const ColorEntry& ColorEntryOf(int value) {
    const auto& table = ColorTable();
    return table[(value >= 0 && value < kColorCount) ? value : kEmptyCell];
}

QColor ColorFromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

QString ColorNameText(const ColorEntry& entry) {
    QString name =
        QString::fromUtf8(entry.ColorName.data(), static_cast<qsizetype>(entry.ColorName.size()));
    name.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return name;
}

QString RestMarks(int restCount) {
    const QString mark = QStringLiteral(u"●");
    if (restCount <= 0) return {};
    if (restCount <= 2) return mark.repeated(restCount);
    return mark + QLatin1Char(' ') + QString::number(restCount);
}

}  // namespace velmoc
