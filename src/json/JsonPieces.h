// The pieces of JSON that the export (`velmoc --export --json`) and the live board's state
// (/api/state and /live) both write, so that the same thing has the same name and the same
// spelling in both: a colour ("color" as CSS writes it, "#rrggbb", and "colorName"), the
// players, the numbers kept for each player, a panel's place and the board's size.
// docs/game.schema.json describes both documents.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/ColorTable.h"
#include "json/JsonWriter.h"

namespace velmoc {

// "#rrggbb" of a colour written 0x00BBGGRR.
std::string CssColor(std::uint32_t bgr);

// The members every colour has: "color" and "colorName" (the table's name, Japanese whichever
// language the window shows, a two-word name on one line).
void WriteColor(JsonWriter& w, const ColorEntry& entry);

// "players": an object for each name, player 1 first, with its "number", "name", "color",
// "colorName" and "colorWord" ("cyan", "magenta", "yellow").
void WritePlayers(JsonWriter& w, const std::vector<std::string>& names);

// `key` with one number for each player, player 1 first ("scores", "rests", …).
void WritePerPlayer(JsonWriter& w, std::string_view key, const std::vector<int>& values);

// The first members of a panel's object: "number", and "column" and "row" within the board's
// bounding box (from 0 at the left column and the top row).
void WritePanelPlace(JsonWriter& w, int number, int column, int row);

// "boardColumns" and "boardRows": the bounding box of the board's panels.
void WriteBoardSize(JsonWriter& w, int columns, int rows);

}  // namespace velmoc
