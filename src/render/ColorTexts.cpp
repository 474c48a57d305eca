/*
 * Turns colour-table entries into what the screens show: a cell value outside 0 to kColorCount-1
 * falls back to the kEmptyCell entry, 0x00BBGGRR words become QColor, names are translated with
 * carriage returns turned into line breaks, and rest counts become marks.
 */
#include "render/ColorTexts.h"

#include <QCoreApplication>
#include <string>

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
    // The table's names are marked for translation in the "Color" context.
    QString name = QCoreApplication::translate("Color", std::string(entry.ColorName).c_str());
    name.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return name;
}

QString RestMarks(int restCount) {
    const QString mark = QStringLiteral(u"●");
    if (restCount <= 0) return {};
    // From three rests up the count is written out instead of repeated, so 5 gives "● 5".
    if (restCount <= 2) return mark.repeated(restCount);
    return mark + QLatin1Char(' ') + QString::number(restCount);
}

}  // namespace velmoc
