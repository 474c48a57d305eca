// The colour table as the screens show it: an entry for any cell value, colours as QColor, a
// colour's name with its line break, and the rest marks of a score box. The main window's
// labels and the audience screen's picture take them from here, so that both always agree.
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

#include "game/ColorTable.h"

namespace velmoc {

// The entry of a cell value; values outside the table show as an uncoloured panel.
const ColorEntry& ColorEntryOf(int value);

// A colour written 0x00BBGGRR, as the colour table and the design give them.
QColor ColorFromBgr(std::uint32_t bgr);

// A colour's name as a label shows it: two-word names break between the words.
QString ColorNameText(const ColorEntry& entry);

// The rest marks for a count: nothing, "●", "●●", or "●", a blank and the count.
QString RestMarks(int restCount);

}  // namespace velmoc
