/*
 * Builds the texts shown for buzzers and buzz orders: a player's colour name, a place mark for
 * each entry, and a buzzer's name looked up among the connected controllers. BuzzOrderLine puts
 * the entries on one line, while BuzzOrderLines puts them on separate lines under a heading with
 * the question number; both build each entry through Entry.
 */
#include "ui/buzz/BuzzText.h"

#include <QCoreApplication>

#include "buzz/ControllerInput.h"
#include "game/ColorTable.h"
#include "ui/buzz/BuzzKeys.h"

namespace velmoc {

namespace {

QString ColorNameOf(int player) {
    const std::string_view name =
        ColorTable()[static_cast<std::size_t>(PlayerColor(player))].ColorName;
    // ColorName is a string_view, so its size is passed rather than relying on a terminator;
    // carriage returns are then dropped.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
        .remove(QLatin1Char('\r'));
}

// ①..⑳ for the place in the order.
QString Place(int place) {
    // Places beyond 20 fall back to plain digits: 21 becomes "21.".
    return place >= 1 && place <= 20 ? QString(QChar(0x2460 + place - 1))
                                     : QStringLiteral("%1.").arg(place);
}

QString Entry(const BuzzEntry& e, int place) {
    QString text = Place(place) + ColorNameOf(e.player);
    if (e.outcome == BuzzOutcome::Resting)
        text += QCoreApplication::translate("BuzzText", "(休み)");
    // The first entry has no gap; later ones show theirs, for example " +120ms" for a gapMs of
    // 120.
    if (place > 1) text += QStringLiteral(" +%1ms").arg(e.gapMs);
    return text;
}

}  // namespace

QString MissingName(const BuzzButton& button) {
    return button.device.empty()
               ? QString::fromStdString(button.guid)
               : QStringLiteral("%1 (%2)").arg(QString::fromStdString(button.device),
                                               QString::fromStdString(button.guid));
}

QString BuzzOrderLine(const std::vector<BuzzEntry>& entries) {
    if (entries.empty()) return {};
    QString line = QCoreApplication::translate("BuzzText", "早押し");
    int place = 0;
    // Example: two entries give "早押し", then two spaces, the ① entry, two spaces and the ② entry
    // with its gap.
    for (const BuzzEntry& e : entries) line += QStringLiteral("  ") + Entry(e, ++place);
    return line;
}

QString BuzzOrderLines(const std::vector<BuzzEntry>& entries, int question) {
    if (entries.empty()) return {};
    QString text = QCoreApplication::translate("BuzzText", "早押し (第%1問)").arg(question);
    int place = 0;
    for (const BuzzEntry& e : entries) text += QLatin1Char('\n') + Entry(e, ++place);
    return text;
}

QString BuzzButtonName(const BuzzButton& button, const std::vector<ControllerInfo>& devices) {
    switch (button.kind) {
        case BuzzButton::Kind::None:
            return QCoreApplication::translate("BuzzText", "(なし)");
        case BuzzButton::Kind::Key:
            return QCoreApplication::translate("BuzzText", "キー %1").arg(KeyName(button.button));
        case BuzzButton::Kind::Controller:
            break;
    }
    QString device;
    // With no break in the loop, the last connected device that matches both GUID and ordinal
    // gives the name.
    for (const ControllerInfo& d : devices) {
        if (d.guid == button.guid && d.ordinal == button.ordinal) {
            device = QString::fromStdString(d.name);
        }
    }
    if (device.isEmpty()) {
        device = QCoreApplication::translate("BuzzText", "見つからないコントローラー %1")
                     .arg(MissingName(button));
    }
    // The ordinal is added even to the missing-controller text. The button number is shown
    // counting from 1, so button 0 reads as ボタン1.
    if (button.ordinal > 1) device += QStringLiteral(" #%1").arg(button.ordinal);
    return QCoreApplication::translate("BuzzText", "%1 ボタン%2")
        .arg(device)
        .arg(button.button + 1);
}

}  // namespace velmoc
