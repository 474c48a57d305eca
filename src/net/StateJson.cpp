/*
 * Turns the game's state into the snapshot the pages read, then into compact JSON. LiveStateOf
 * copies the counts, the players' names, scores and rest counts, and each panel's value with its
 * place measured from the board's left column and top row. StateJson(LiveState) writes that
 * snapshot through the shared JSON pieces. The GameState overload simply runs the two steps in
 * order.
 */
#include "net/StateJson.h"

#include <string>

#include "game/Game.h"
#include "json/JsonPieces.h"
#include "json/JsonWriter.h"
#include "render/ColorTexts.h"

namespace velmoc {

LiveState LiveStateOf(const GameState& state, const QString& status) {
    LiveState live;
    live.Question = state.QuestionNo();
    live.Limit = state.LimQ;
    // kNoPlayer becomes 0; any other index goes through PlayerNumber, so "answering" holds either
    // 0 or a player's number as the pages show it.
    live.Answering = state.AnswerPlayer == kNoPlayer ? 0 : PlayerNumber(state.AnswerPlayer);
    live.Cols = state.BoardCols;
    live.Rows = state.BoardRows;
    for (int p = 0; p < state.PlayerCount; ++p) {
        const std::string& name = state.PlayerName[p];
        live.Names.push_back(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        live.Scores.push_back(state.Score[p]);
        live.Rest.push_back(state.RestCount[p]);
    }
    live.Panels.reserve(static_cast<std::size_t>(state.PanelCount));
    for (int i = 0; i < state.PanelCount; ++i) {
        // A panel in column 5 of a board whose left column is 3 gets Col 2, so the pages count
        // places from 0.
        live.Panels.push_back({state.PanelCol[i] - state.BoardLeftCol,
                               state.PanelRow[i] - state.BoardTopRow, state.Cell(i)});
    }
    live.Status = status;
    return live;
}

QByteArray StateJson(const LiveState& state) {
    // About 170 bytes a panel.
    JsonWriter w(512 + 170 * state.Panels.size(), JsonWriter::Layout::Compact);
    w.BeginObject();
    w.Member("questionCount", state.Question).Member("questionLimit", state.Limit);
    std::vector<std::string> names;
    names.reserve(state.Names.size());
    // WritePlayers takes std::string names, so each QString goes back to UTF-8 here.
    for (const QString& name : state.Names) names.push_back(name.toStdString());
    WritePlayers(w, names);
    WritePerPlayer(w, "scores", state.Scores);
    WritePerPlayer(w, "rests", state.Rest);
    w.Member("answering", state.Answering);
    w.Member("status", std::string_view(state.Status.toStdString()));
    WriteBoardSize(w, state.Cols, state.Rows);
    w.Key("panels").BeginArray();
    int number = 0;
    for (const LiveState::Panel& panel : state.Panels) {
        const ColorEntry& entry = ColorEntryOf(panel.Value);
        w.BeginObject();
        // Numbers follow the vector's order and start at 1, since the increment comes first.
        WritePanelPlace(w, ++number, panel.Col, panel.Row);
        w.Member("value", panel.Value);
        WriteColor(w, entry);
        w.Member("textColor", std::string_view(CssColor(entry.TextRgb)));
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    const std::string json = w.Take();
    return {json.data(), static_cast<qsizetype>(json.size())};
}

QByteArray StateJson(const GameState& state, const QString& status) {
    return StateJson(LiveStateOf(state, status));
}

}  // namespace velmoc
