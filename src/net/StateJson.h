// The game as the pages read it: one JSON object, the same for GET /api/state and every message
// of /live. Fields: "question" (questions played), "limit", "names", "scores", "rest" (each in
// player order), "playerColors", "answering" (0 or the selected player), "status", "board"
// ({"cols", "rows"}), "panels" (each with "number", "col", "row", "value", "color", "text",
// "name"; colours as "#rrggbb").
#pragma once

#include <QByteArray>
#include <QString>

namespace velmoc {

struct GameState;

// `status` is the status line as the window shows it (the engine adds its prompts there).
QByteArray StateJson(const GameState& state, const QString& status);

}  // namespace velmoc
