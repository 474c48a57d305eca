// The file commands of the main window without their dialogs: saving and loading a replay
// file and writing the game log. Files are replaced atomically; loading reads and checks the
// whole file before the game changes.
#pragma once

#include <filesystem>
#include <string_view>

#include "files/FileResult.h"
#include "game/Game.h"

namespace velmoc {

class GameFiles {
  public:
    // Writes the game to `path`. On any failure the file that stood there is untouched.
    static FileResult SaveReplay(const Game& game, const std::filesystem::path& path);
    // The replay file's bytes as SaveReplay writes them.
    static EncodedFile SaveReplayData(const Game& game);
    // Replaces the game with the one in `path`. On any failure the game is exactly as it was.
    static FileResult LoadReplay(Game& game, const std::filesystem::path& path);
    // The same for a replay file's bytes already in memory.
    static FileResult LoadReplayData(Game& game, std::string_view bytes);
    // Writes the game log to `path`. On any failure the file that stood there is untouched.
    static FileResult WriteLog(const Game& game, const std::filesystem::path& path);
};

}  // namespace velmoc
