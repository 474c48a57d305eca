// Replay files from strangers: whatever the bytes, loading either refuses them and leaves the
// game exactly as it was, or gives a game that plays on and saves as a file that loads as
// itself. Bytes with an autosave trailer, given a valid check line, also go through the
// autosave reader.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzCheck.h"
#include "GameChecks.h"
#include "files/AutosaveFile.h"
#include "files/Crc32.h"
#include "files/GameFiles.h"

using namespace velmoc;

namespace {

constexpr int kStepsPlayedOn = 40;
constexpr int kCheckTextSize = 16;
constexpr int kOpeningLimit = 40;
constexpr int kOpeningPenalty = 3;

// A game in play, to be replaced (or not) by the file.
void PlayOpening(Game& game) {
    game.SetOptions(test::QuietOptions(true));
    game.StartUp();
    game.Through();
    game.SetTemporaryRules(kOpeningLimit, kOpeningPenalty);
}

// What a refused file must not change. (The unit tests compare every field; this is what a
// fuzzer can afford at every input.)
std::string Fingerprint(const Game& game) {
    const GameState& s = game.State();
    std::string f = s.RuleString + s.StatusText;
    for (const int v : {s.SnapshotIndex, s.RedoCount, s.TakenCount, s.ThruStreak, s.LimQ, s.Pty,
                        s.AttackIndex, s.Score[0], s.Score[1], s.Score[2]}) {
        f += "," + std::to_string(v);
    }
    for (const std::string& name : s.PlayerName) f += "," + name;
    return f;
}

// The input as an autosave body with a check line that fits it.
std::string Signed(std::string_view body) {
    char check[kCheckTextSize];
    std::snprintf(check, sizeof check, "%08X", static_cast<unsigned>(Crc32(body)));
    return std::string(body) + "Check=" + check + "\r\n";
}

void LoadAndPlayOn(std::string_view input, bool autosave) {
    NullView view;
    Game game(view);
    PlayOpening(game);
    const std::string before = Fingerprint(game);
    const bool ok = autosave ? AutosaveFile::Load(game, input).Result.Ok()
                             : GameFiles::LoadReplayData(game, input).Ok();
    if (!ok) {
        VELMOC_FUZZ_CHECK(Fingerprint(game) == before);
        return;
    }
    fuzz::CheckConsistent(game.State());
    fuzz::CheckFilesRoundTrip(game);
    fuzz::PlayOn(game, fuzz::SeedOf(input), kStepsPlayedOn);
    fuzz::CheckFilesRoundTrip(game);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::Bytes(data, size);
    LoadAndPlayOn(input, false);
    // Without a trailer marker the autosave reader refuses at once; spare the time.
    if (input.find(kAutosaveMarker) != std::string_view::npos) {
        LoadAndPlayOn(Signed(input), true);
    }
    return 0;
}
