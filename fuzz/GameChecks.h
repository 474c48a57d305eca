// Properties every game must keep, whatever the board it was set up from or the file it was
// loaded from, and the round trips of its files.
#pragma once

#include <random>
#include <string>

#include "FuzzCheck.h"
#include "files/AutosaveFile.h"
#include "files/GameFiles.h"
#include "game/ColorTable.h"
#include "game/Game.h"
#include "support/PlayedGame.h"
#include "support/RandomGame.h"

namespace velmoc::fuzz {

inline void CheckConsistent(const GameState& s) {
    VELMOC_FUZZ_CHECK(s.PanelCount >= 1 && s.PanelCount <= kMaxPanels);
    VELMOC_FUZZ_CHECK(s.StartPanel >= 0 && s.StartPanel <= s.PanelCount);
    VELMOC_FUZZ_CHECK(s.SnapshotIndex >= 1 && s.SnapshotIndex + s.RedoCount <= kMaxSnapshots);
    VELMOC_FUZZ_CHECK(s.AttackIndex >= 0 && s.AttackIndex <= s.AttackCount);
    int taken = 0;
    for (int i = 0; i < s.PanelCount; ++i) {
        const int v = s.Cell(i);
        VELMOC_FUZZ_CHECK(v >= kEmptyCell && v <= kClearedCell);
        if (IsColor(v)) ++taken;
    }
    VELMOC_FUZZ_CHECK(s.TakenCount == taken);
    for (int r = 0; r < kGridSize; ++r) {
        VELMOC_FUZZ_CHECK(s.Board[r][0] == kNoPanel && s.Board[0][r] == kNoPanel);
        VELMOC_FUZZ_CHECK(s.Board[r][kGridSize - 1] == kNoPanel);
        VELMOC_FUZZ_CHECK(s.Board[kGridSize - 1][r] == kNoPanel);
    }
}

// Plays on with a random hand and checks the game stays whole.
inline void PlayOn(Game& game, std::uint32_t seed, int steps) {
    std::mt19937 rng(seed);
    test::PlayRandomly(game, rng, steps);
    CheckConsistent(game.State());
}

// A game's autosave (its replay lines and its trailer) reads back as the same game and writes
// the same bytes again; its replay file can be written unless a name keeps it out.
inline void CheckFilesRoundTrip(const Game& game) {
    const FileError replay = GameFiles::SaveReplayData(game).Result.Error;
    VELMOC_FUZZ_CHECK(replay == FileError::None || replay == FileError::UnwritableName);

    const EncodedFile autosave = AutosaveFile::Write(game);
    VELMOC_FUZZ_CHECK(autosave.Result.Ok());
    NullView view;
    Game restored(view);
    restored.SetOptions(test::QuietOptions(!game.Options().PanelJudge));
    restored.StartUp();
    VELMOC_FUZZ_CHECK(AutosaveFile::Load(restored, autosave.Bytes).Result.Ok());
    const EncodedFile again = AutosaveFile::Write(restored);
    VELMOC_FUZZ_CHECK(again.Result.Ok() && again.Bytes == autosave.Bytes);
    VELMOC_FUZZ_CHECK(restored.State().ThruStreak == game.State().ThruStreak);
    VELMOC_FUZZ_CHECK(restored.Options().PanelJudge == game.Options().PanelJudge);
}

}  // namespace velmoc::fuzz
