// The game log: a text record of the game for a fixed-pitch font in which a full-width
// character takes two columns. Five sections: the players, the questions, the board, the
// scores and the totals (layout in README.md beside this file).
#pragma once

#include <string>

#include "files/FileResult.h"
#include "game/Game.h"

namespace velmoc {

class GameLogWriter {
  public:
    // The log in code page 932. Fails, before anything is made, on a player name that code
    // page 932 cannot hold.
    static EncodedFile Write(const GameState& s);

    // The whole log in UTF-8, CR LF line ends, and each of its sections.
    static std::string Text(const GameState& s);
    static std::string Players(const GameState& s);
    static std::string Questions(const GameState& s);
    static std::string BoardDrawing(const GameState& s);
    static std::string Scores(const GameState& s);
    static std::string Totals(const GameState& s);
};

}  // namespace velmoc
