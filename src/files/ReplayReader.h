// Reading a replay file (layout in README.md beside this file). The whole file is read and
// checked before anything is handed on, so a refused file changes nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "files/FileResult.h"
#include "game/Game.h"

namespace velmoc {

// Longer files are refused unread: the largest game this program can write is far smaller.
inline constexpr std::size_t kMaxReplayFileBytes = 1 << 20;

struct ReplayRead {
    FileResult Result;
    SavedGame Game;  // filled when Result is Ok; Game::Load still checks it against the engine
};

class ReplayReader {
  public:
    // Parses a replay file's bytes. A wrong header gives WrongFormat, a version of 10.00 or
    // later WrongVersion, and every malformed detail after that WrongFormat.
    static ReplayRead Read(std::string_view bytes);

    // The first line read as one field: leading blanks skipped, then either the text inside
    // double quotes or the text up to the first comma.
    static std::string HeaderField(std::string_view line);
    // The version number that follows the header's fixed part, times 100 and rounded ("3.07"
    // gives 307, no number 0). Versions too large for the file's 16 bits give kVersionLimit
    // or more instead of overflowing.
    static int FileVersion(std::string_view afterPrefix);
    // Version 3.02 quoted every line: the first and last characters are taken off and every
    // run of double quotes is reduced to one. nullopt for such a line shorter than two
    // characters. Lines of other versions come back unchanged.
    static std::optional<std::string> UnquoteOldLine(std::string_view line, int fileVersion);
};

}  // namespace velmoc
