/*
 * Writes the whole game as one JSON object in a fixed order: rules, colour table, panel places,
 * player names, the starting board, one object per question from MakeGameTable, and the final live
 * state. Boards go out as colour codes looked up in ColorTable, and per-player lists hold only the
 * first PlayerCount players.
 */
#include "export/JsonExport.h"

#include <string_view>

#include "export/GameTable.h"
#include "game/ColorTable.h"
#include "json/JsonPieces.h"
#include "json/JsonWriter.h"

namespace velmoc {

namespace {

std::string_view CodeOf(int value) {
    // A cell value outside the colour table becomes an empty code rather than an out-of-range
    // lookup.
    return value >= 0 && value < kColorCount ? ColorTable()[value].ColorCode : std::string_view();
}

void Board(JsonWriter& w, std::string_view key, const std::vector<int>& cells) {
    w.Key(key).BeginArray(true);
    for (int v : cells) w.Value(CodeOf(v));
    w.EndArray();
}

template <typename Get>
void PerPlayer(JsonWriter& w, std::string_view key, int players, Get get) {
    std::vector<int> values;
    // Values are gathered in player order 0..players-1 before WritePerPlayer writes them under the
    // key.
    for (int k = 0; k < players; ++k) values.push_back(get(k));
    WritePerPlayer(w, key, values);
}

}  // namespace

std::string GameJson(const GameState& s) {
    const GameTable table = MakeGameTable(s);
    // About 600 bytes a question with its board.
    JsonWriter w(4096 + 700 * table.Questions.size());
    w.BeginObject();
    w.Member("format", "velmoc-game").Member("formatVersion", kJsonFormatVersion);

    w.Key("rules").BeginObject();
    w.Member("ruleString", std::string_view(s.RuleString));
    w.Member("panelCount", s.PanelCount);
    WriteBoardSize(w, s.BoardCols, s.BoardRows);
    w.Key("startPanel").NumberOrNull(s.StartPanel);
    w.Member("questionLimit", s.LimQ).Member("penalty", s.Pty);
    w.Key("attackChances").BeginArray(true);
    for (int j = 0; j < s.AttackCount; ++j) w.Value(s.AtQ[static_cast<std::size_t>(j)]);
    w.EndArray();
    w.EndObject();

    w.Key("colors").BeginArray();
    // Both ends are inclusive, so every colour from kFirstColor to kLastColor gets an entry with
    // its code.
    for (int v = kFirstColor; v <= kLastColor; ++v) {
        w.BeginObject();
        w.Member("code", CodeOf(v));
        WriteColor(w, ColorTable()[v]);
        w.EndObject();
    }
    w.EndArray();

    w.Key("panels").BeginArray();
    for (int i = 0; i < s.PanelCount; ++i) {
        w.BeginObject();
        // Places are relative to the board's top-left column and row, so a panel in the board's
        // first column writes 0.
        WritePanelPlace(w, PanelNumber(i), s.PanelCol[i] - s.BoardLeftCol,
                        s.PanelRow[i] - s.BoardTopRow);
        w.EndObject();
    }
    w.EndArray();

    WritePlayers(
        w, std::vector<std::string>(s.PlayerName.begin(), s.PlayerName.begin() + s.PlayerCount));

    Board(w, "startBoard", table.StartBoard);

    w.Key("questions").BeginArray();
    for (const QuestionRow& q : table.Questions) {
        w.BeginObject();
        w.Member("number", q.Number);
        // Player, panel and attack target are 0 for none in the row and go through NumberOrNull.
        w.Key("player").NumberOrNull(q.Player);
        w.Member("result", ResultWord(q.Result));
        w.Key("panel").NumberOrNull(q.Panel);
        w.Member("changedPanels", q.ChangedPanels).Member("attackChance", q.AttackChance);
        w.Key("attackTarget").NumberOrNull(q.AttackTarget);
        w.Member("bell", q.Bell);
        PerPlayer(w, "scores", s.PlayerCount, [&q](int k) { return q.Players[k].Score; });
        PerPlayer(w, "rests", s.PlayerCount, [&q](int k) { return q.Players[k].Rest; });
        Board(w, "board", q.Board);
        w.EndObject();
    }
    w.EndArray();

    std::vector<int> now(static_cast<std::size_t>(s.PanelCount));
    // The final board is read from the live cells, not from a snapshot row.
    for (int i = 0; i < s.PanelCount; ++i) now[static_cast<std::size_t>(i)] = s.Cell(i);
    w.Key("final").BeginObject();
    // questionCount is the game's own question number, which can exceed the number of question
    // rows when fewer records are kept.
    w.Member("questionCount", s.QuestionNo()).Member("gameOver", s.GameOver());
    PerPlayer(w, "scores", s.PlayerCount, [&s](int k) { return s.Score[k]; });
    PerPlayer(w, "rests", s.PlayerCount, [&s](int k) { return s.RestCount[k]; });
    PerPlayer(w, "correct", s.PlayerCount, [&s](int k) { return s.CorrectCount[k]; });
    PerPlayer(w, "wrong", s.PlayerCount, [&s](int k) { return s.WrongCount[k]; });
    Board(w, "board", now);
    w.EndObject();

    w.EndObject();
    return w.Take();
}

}  // namespace velmoc
