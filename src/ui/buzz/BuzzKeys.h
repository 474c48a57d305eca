// Keyboard keys as buzzers: which keys may be one (not the operator's keys, no modifiers) and
// how a key is named in the assignment dialog.
#pragma once

#include <QString>

#include "buzz/BuzzAssignments.h"

class QKeyEvent;

namespace velmoc {

// The buzzer a key press stands for: Kind::Key for a key that may be a buzzer, Kind::None for
// an operator key, a key held with Alt, Ctrl or Meta, a modifier alone or a repeat.
BuzzButton KeyBuzzButton(const QKeyEvent& key);

// A buzzer as the dialog shows it: the key's name, or the controller's name and button.
QString KeyName(int key);

}  // namespace velmoc
