// The game as the pages read it: one compact JSON object, the same for GET /api/state and every
// message of /live. Members: "questionCount" (questions played), "questionLimit", "players"
// (each with "number", "name", "color", "colorName", "colorWord"), "scores" and "rests" (player
// 1 first), "answering" (0 or the selected player), "status", "boardColumns", "boardRows",
// "panels" (each with "number", "column", "row", "value", "color", "colorName", "textColor";
// colours as "#rrggbb"). The names and pieces it shares with the export are written by
// json/JsonPieces; docs/game.schema.json describes it ("$defs/state").
//
// Two steps: LiveStateOf takes what the pages show from the game, on the window's thread (it
// reads the game); StateJson writes it out on any thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace velmoc {

struct GameState;

struct LiveState {
    struct Panel {
        int Col = 0;  // from the board's left column and top row
        int Row = 0;
        int Value = 0;
        bool operator==(const Panel&) const = default;
    };
    int Question = 0;
    int Limit = 0;
    int Answering = 0;  // the answering player's number, 0 for none
    int Cols = 0;
    int Rows = 0;
    std::vector<QString> Names;  // in player order
    std::vector<int> Scores;
    std::vector<int> Rest;
    std::vector<Panel> Panels;  // panel 1 first
    QString Status;
    bool operator==(const LiveState&) const = default;
};

// `status` is the status line as the window shows it (the engine adds its prompts there).
LiveState LiveStateOf(const GameState& state, const QString& status);
QByteArray StateJson(const LiveState& state);
QByteArray StateJson(const GameState& state, const QString& status);

}  // namespace velmoc
