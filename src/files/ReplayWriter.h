// Writing a game as a replay file (layout in README.md beside this file).
#pragma once

#include "files/FileResult.h"
#include "game/Game.h"

namespace velmoc {

class ReplayWriter {
  public:
    // The running game as its replay file keeps it: Game::Save() with two adjustments that
    // let the file read back as this game.
    // - The rule string's map agrees with the game's panel numbering: a numbered panel that
    //   the map calls no panel (the "Z" a cancelled board editor leaves for a cleared panel)
    //   is written as an uncoloured panel "@". Nothing else of the map changes: a map whose
    //   panels all hold a colour (the editor cancelled on a full board) is written as it is.
    // - The status, board and players lines describe the current history row. Between
    //   questions that is the live state; while an attack chance waits for its target the
    //   unfinished question is left out, as loading restores the current row anyway.
    static SavedGame FileGame(const Game& game);

    // The file in code page 932 with CR LF line ends. Fails, before anything is made, on a name
    // code page 932 cannot hold or a number that does not fit its field.
    static EncodedFile Write(const SavedGame& game);
};

}  // namespace velmoc
