/*
 * Writes JSON fragments into a JsonWriter: a colour as CSS hex plus its name, the player list,
 * arrays of numbers for each player, and the members for a panel's place and the board's size.
 * Each helper only appends keys, members or items to whatever the caller has open. The caller must
 * open the right object or array first and close it afterwards.
 */
#include "json/JsonPieces.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace velmoc {

namespace {

// The players' colours in machine-read words, player 1 first.
constexpr std::array<std::string_view, kPlayerCount> kPlayerColorWords{"cyan", "magenta", "yellow"};

}  // namespace

std::string CssColor(std::uint32_t bgr) {
    char text[8];
    // Byte 0 becomes the first pair, so for example 0x00123456 gives "#563412". Eight chars hold
    // '#', six hex digits and the terminator.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", bgr & 0xFFu, (bgr >> 8) & 0xFFu,
                  (bgr >> 16) & 0xFFu);
    return text;
}

void WriteColor(JsonWriter& w, const ColorEntry& entry) {
    std::string name(entry.ColorName);
    // Only carriage returns are removed from the name.
    std::erase(name, '\r');
    w.Member("color", std::string_view(CssColor(entry.ColorRgb)));
    w.Member("colorName", std::string_view(name));
}

void WritePlayers(JsonWriter& w, const std::vector<std::string>& names) {
    w.Key("players").BeginArray();
    // Names beyond the three colour words are not written.
    const std::size_t count = std::min(names.size(), kPlayerColorWords.size());
    for (std::size_t p = 0; p < count; ++p) {
        const int player = static_cast<int>(p);
        w.BeginObject();
        w.Member("number", PlayerNumber(player)).Member("name", std::string_view(names[p]));
        WriteColor(w, ColorTable()[static_cast<std::size_t>(PlayerColor(player))]);
        w.Member("colorWord", kPlayerColorWords[p]);
        w.EndObject();
    }
    w.EndArray();
}

void WritePerPlayer(JsonWriter& w, std::string_view key, const std::vector<int>& values) {
    w.Key(key).BeginArray(true);
    for (const int v : values) w.Value(v);
    w.EndArray();
}

void WritePanelPlace(JsonWriter& w, int number, int column, int row) {
    w.Member("number", number).Member("column", column).Member("row", row);
}

void WriteBoardSize(JsonWriter& w, int columns, int rows) {
    w.Member("boardColumns", columns).Member("boardRows", rows);
}

}  // namespace velmoc
