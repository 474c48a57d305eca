// The buzzers' settings in "velmoc.conf" (group [Buzz]): whether 早押しモード is on and each
// player's buzzer. A player's buzzer is written as "pad:<GUID>:<n>:<button>" or "key:<code>".
#pragma once

#include <QString>

#include "buzz/BuzzAssignments.h"

namespace velmoc {

struct BuzzSettings {
    bool Mode = false;
    BuzzAssignments Buttons;
    bool operator==(const BuzzSettings&) const = default;
};

// The settings kept at `path`; the defaults (mode off, no buzzers) when the file or its group
// is missing or damaged. A damaged buzzer alone is left unassigned.
BuzzSettings LoadBuzzSettings(const QString& path);
// Replaces the group, keeping the rest of the file; false when it could not be written.
bool SaveBuzzSettings(const QString& path, const BuzzSettings& settings);

QString BuzzButtonToText(const BuzzButton& button);
BuzzButton BuzzButtonFromText(const QString& text);

}  // namespace velmoc
