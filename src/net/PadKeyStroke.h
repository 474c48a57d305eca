// A pad key as the keyboard key that the main window's operator keys map: its Qt key code and
// the text it types.
#pragma once

#include <QString>
#include <Qt>

#include "net/PadKey.h"

namespace velmoc {

struct PadKeyStroke {
    Qt::Key Key = Qt::Key_unknown;
    QString Text;
};

inline PadKeyStroke StrokeOf(PadKey key) {
    switch (key) {
        case PadKey::Enter:
            return {Qt::Key_Return, QStringLiteral("\r")};
        case PadKey::Wrong:
            return {Qt::Key_Asterisk, QStringLiteral("*")};
        case PadKey::Through:
            return {Qt::Key_Minus, QStringLiteral("-")};
        case PadKey::Cancel:
            return {Qt::Key_Slash, QStringLiteral("/")};
        case PadKey::PageUp:
            return {Qt::Key_PageUp, QString()};
        case PadKey::PageDown:
            return {Qt::Key_PageDown, QString()};
        default:
            break;
    }
    const int digit = static_cast<int>(key) - static_cast<int>(PadKey::Digit0);
    return {static_cast<Qt::Key>(Qt::Key_0 + digit), QString(QChar(u'0' + digit))};
}

}  // namespace velmoc
