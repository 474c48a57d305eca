/*
 * Decides from a QKeyEvent whether a key may serve as a buzzer, and gives a key code its display
 * name. KeyBuzzButton turns away repeats, lone modifiers, Alt/Ctrl/Meta chords and every key that
 * IsOperatorKey reserves for the operator.
 */
#include "ui/buzz/BuzzKeys.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace velmoc {

namespace {

// The characters the operator's key map acts on (game/Game.cpp): the players' keys, the
// commands and the digits of a panel number.
constexpr QStringView kOperatorCharacters = u"0123456789RGWBXMTJUF/*-+.";

bool IsOperatorKey(const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return true;
        default:
            break;
    }
    if (key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35) return true;
    // Upper-casing makes lower-case letters count as their command letters; text of more than one
    // character, or of none, never matches.
    const QString text = key.text().toUpper();
    return text.size() == 1 && kOperatorCharacters.contains(text.front());
}

bool IsModifier(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock ||
           key == Qt::Key_NumLock || key == Qt::Key_unknown || key == 0;
}

}  // namespace

BuzzButton KeyBuzzButton(const QKeyEvent& key) {
    // Shift is not among the masked modifiers, so a key held with Shift can still become a buzzer
    // as long as its text is not an operator character.
    if (key.isAutoRepeat() || IsModifier(key.key()) ||
        (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) ||
        IsOperatorKey(key)) {
        return {};
    }
    BuzzButton b;
    b.kind = BuzzButton::Kind::Key;
    b.button = key.key();
    return b;
}

QString KeyName(int key) {
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

}  // namespace velmoc
