// Writes the seed corpus: rule strings, replay files, autosaves and settings files as this
// program makes them, from games played through the engine.
//   velmoc_fuzz_seeds <corpus folder>      (fills <folder>/rules, /replay and /settings)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "GameChecks.h"
#include "files/AutosaveFile.h"
#include "files/Cp932.h"
#include "files/GameFiles.h"
#include "files/TextLines.h"
#include "settings/SettingsFile.h"
#include "support/PlayedGame.h"
#include "support/RandomGame.h"

using namespace velmoc;
namespace fs = std::filesystem;

namespace {

constexpr int kHandBytes = 24;

void Put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    std::printf("%s (%zu bytes)\n", path.c_str(), bytes.size());
}

// A played game that can reach the first attack chance of the standard board.
struct Played : test::PlayedGame {
    using PlayedGame::PlayedGame;
    void TakeUpToAttackChance() {
        for (int panel = 1; panel <= 20; ++panel) Take(panel % 3 + 1, panel);
    }
};

std::string Replay(const Game& game) {
    return GameFiles::SaveReplayData(game).Bytes;
}

// The file as version 3.02 wrote it: every line after the header in double quotes.
std::string Quoted302(const std::string& bytes) {
    std::vector<std::string> lines = SplitLines(bytes);
    lines[0] = "velmoc reappearance file ver3.02";
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string q = "\"";
        for (const char c : lines[i]) q += c == '"' ? std::string("\"\"") : std::string(1, c);
        lines[i] = q + "\"";
    }
    return JoinLines(lines);
}

void WriteRules(const fs::path& dir) {
    std::mt19937 rng(1);
    int n = 0;
    for (const std::string& rules : test::SampleRuleStrings()) {
        std::string hand;
        for (int i = 0; i < kHandBytes; ++i) hand += static_cast<char>(rng() & 0xFF);
        Put(dir / ("board-" + std::to_string(++n)), rules + hand);
    }
    // The map of a board after an attack chance, as a cancelled board editor rebuilds it.
    Played g;
    g.TakeUpToAttackChance();
    g.Take(2, 21);
    g.game.ClickPanel(0);
    while (g.game.State().AttackAnimating) g.game.AttackTimerTick();
    g.game.RebuildRuleStringMap();
    Put(dir / "rebuilt-map", g.game.State().RuleString);
}

void WriteReplays(const fs::path& dir) {
    Played fresh;
    Put(dir / "new-game.vrp", Replay(fresh.game));

    Played example;
    example.PlayExample();
    Put(dir / "example.vrp", Replay(example.game));
    Put(dir / "example-302.vrp", Quoted302(Replay(example.game)));
    example.game.Undo();
    example.game.Undo();
    Put(dir / "undone-with-redo-rows.vrp", Replay(example.game));

    Played attack;
    attack.TakeUpToAttackChance();
    attack.Take(2, 21);
    attack.game.ClickPanel(0);
    while (attack.game.State().AttackAnimating) attack.game.AttackTimerTick();
    attack.game.SetPlayerName(0, "髙橋①ｶﾅ");
    attack.game.SetPlayerName(2, "\"a\"\"b, c\"");
    Put(dir / "attack-chance-names.vrp", Replay(attack.game));

    Played high;
    for (int panel = 1; panel <= 10; ++panel) high.Take(1, panel);
    Put(dir / "score-above-99.vrp", Replay(high.game));

    const std::vector<std::string> boards = test::SampleRuleStrings();
    for (std::size_t b = 1; b < boards.size(); ++b) {
        Played odd(boards[b]);
        std::mt19937 rng(static_cast<unsigned>(b));
        test::PlayRandomly(odd.game, rng, 30);
        Put(dir / ("board-" + std::to_string(b + 1) + ".vrp"), Replay(odd.game));
    }

    // An autosave without its check line: it opens as a replay file, and the harness signs
    // it again for the autosave reader.
    Played rich;
    rich.Take(1, 13);
    rich.game.Through();
    rich.game.Through();
    rich.game.SetTemporaryRules(30, 5);
    rich.game.SetPlayerName(1, "😀");
    std::string autosave = AutosaveFile::Write(rich.game).Bytes;
    autosave.erase(autosave.rfind("Check="));
    Put(dir / "autosave-body.vrp", autosave);
}

void WriteSettings(const fs::path& dir) {
    Settings s;
    Put(dir / "defaults.ini", FormatSettings(s));
    s.Saved.SoundON = false;
    s.Saved.Speed = 3;
    s.Saved.WindowSize = 1.25f;
    s.MainLeft = 1200;
    s.InfoTop = 480;
    Put(dir / "changed.ini", FormatSettings(s));
    // Files written by hand or by older versions.
    Put(dir / "speed-only.ini", "Speed=2\r\n");
    Put(dir / "bad-flag.ini", "[velmoc]\r\nSoundON=yes\r\nDialog=False\r\n");
    Put(dir / "odd-numbers.ini",
        "\xEF\xBB\xBF[velmoc]\r\n; comment\r\nMainLeft=12.5\r\nMainTop=-300\r\nInfoLeft=1e3\r\n"
        "WindowSize=3\r\nWindowSize=0.5\r\nSpeed=9\r\nScoreBoard=0\n");
    Put(dir / "too-large.ini", "MainLeft=99999\r\nSpeed=1\r\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    WriteRules(root / "rules");
    WriteReplays(root / "replay");
    WriteSettings(root / "settings");
    return 0;
}
