/*
 * Turns MakeGameTable's rows into CSV text: the byte order mark, then a header row and one row per
 * question, each joined by AddRow with commas, quoted where needed and ended with CR LF. A value
 * that is absent becomes an empty field rather than 0.
 */
#include "export/CsvExport.h"

#include <string_view>
#include <vector>

#include "export/GameTable.h"

namespace velmoc {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

// A field quoted when it holds a comma, a quote or a line break, its quotes doubled.
std::string Field(std::string_view text) {
    // Example: plain stays as it is; a"b becomes "a""b" with the quote doubled and the field
    // enclosed.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// With present false the field is empty; for instance panel 0 is written as nothing.
std::string Number(int value, bool present = true) {
    return present ? std::to_string(value) : std::string();
}

void AddRow(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        out += Field(fields[i]);
    }
    out += kLineEnd;
}

}  // namespace

std::string GameCsv(const GameState& s) {
    const GameTable table = MakeGameTable(s);
    std::string out(kByteOrderMark);
    std::vector<std::string> header{"question", "player", "player_colour",
                                    "result",   "panel",  "changed_panels"};
    // Pushed in the same order as each row's per-player fields below, so the header and the rows
    // line up.
    for (int k = 0; k < kPlayerCount; ++k) {
        header.push_back("score_" + std::to_string(PlayerNumber(k)));
        header.push_back("rest_" + std::to_string(PlayerNumber(k)));
    }
    for (const char* name : {"attack_chance", "attack_target", "bell"}) header.emplace_back(name);
    AddRow(out, header);
    for (const QuestionRow& q : table.Questions) {
        std::vector<std::string> row{
            Number(q.Number),
            q.Player > 0 ? table.Names[PlayerIndex(q.Player)] : std::string(),
            std::string(PlayerColorName(PlayerIndex(q.Player))),
            std::string(ResultWord(q.Result)),
            Number(q.Panel, q.Panel > 0),
            Number(q.ChangedPanels)};
        for (int k = 0; k < kPlayerCount; ++k) {
            // Seats beyond the game's player count get empty score and rest fields.
            const bool playing = k < table.PlayerCount;
            row.push_back(Number(q.Players[k].Score, playing));
            row.push_back(Number(q.Players[k].Rest, playing));
        }
        // Flags become 1 or 0 and are never empty.
        row.push_back(Number(q.AttackChance ? 1 : 0));
        row.push_back(Number(q.AttackTarget, q.AttackTarget > 0));
        row.push_back(Number(q.Bell ? 1 : 0));
        AddRow(out, row);
    }
    return out;
}

}  // namespace velmoc
