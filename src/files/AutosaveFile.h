// The autosave file: the whole running game, written after every change the operator makes, so
// that a game survives a crash of the program or of the machine. It is a replay file followed
// by a trailer with what a replay file does not keep but the running game needs (layout in
// README.md beside this file), so any replay reader can open it as the game it holds.
#pragma once

#include <cstddef>
#include <string_view>

#include "files/FileResult.h"
#include "game/Game.h"

namespace velmoc {

// Longer files are refused unread: names of thousands of characters would still fit.
inline constexpr std::size_t kMaxAutosaveFileBytes = 4 << 20;

inline constexpr std::string_view kAutosaveMarker = "velmoc autosave 1";

// The running game's state beyond the replay file.
struct AutosaveExtras {
    int ThruStreak = 0;
    int LimQ = 0;  // a temporary question limit and penalty, else the rule string's
    int Pty = 0;
    bool PanelJudge = true;

    static AutosaveExtras Of(const Game& game);
    bool operator==(const AutosaveExtras&) const = default;
};

struct AutosaveRead {
    FileResult Result;
    SavedGame Game;  // checked with ValidateSavedGame when Result is Ok
    AutosaveExtras Extras;
};

class AutosaveFile {
  public:
    // The file's bytes. Player names are kept exactly, whatever they hold; a name that code
    // page 932 cannot hold stands empty in the replay lines. Fails only with UnwritableValue,
    // for a number the game cannot have (a question limit above 999, a negative streak).
    static EncodedFile Write(const Game& game);

    // Parses and checks every byte: the check line, the replay lines, the trailer, and the game
    // against the engine's rules. Any fault gives WrongFormat (WrongVersion for a replay
    // header of version 10.00 or later).
    static AutosaveRead Read(std::string_view bytes);

    // Read, then, only when all of it is sound, the game is replaced: Game::Load, the
    // temporary rules, panel judgement and the through streak. On failure the game is exactly
    // as it was.
    static AutosaveRead Load(Game& game, std::string_view bytes);
};

}  // namespace velmoc
