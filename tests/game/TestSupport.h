// A view that records what the engine asked of the screen, and helpers to build boards.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/Game.h"
#include "sound/SoundCues.h"

namespace velmoc::test {

class RecordingView : public GameView {
public:
    std::vector<std::string> log;
    std::string status;
    ButtonStates buttons;
    bool flashTimer = false;
    bool attackTimer = false;
    bool callNoActive = false;
    std::string callNo;

    void PanelLook(int panel, int value) override {
        Add("look " + std::to_string(panel) + " " + std::to_string(value));
    }
    void ShowScore(int) override {}
    void PaintScoreBoxes() override {}
    void RestorePanelText() override {}
    void ShowRestMarks() override {}
    void ShowStatus(const std::string& text) override { status = text; }
    void ShowButtons(const ButtonStates& b) override { buttons = b; }
    void ShowCallNo(bool active, const std::string& text) override {
        callNoActive = active;
        callNo = text;
    }
    void LayoutBoard() override { Add("layout"); }
    // Logged by the cue's file name, as the operator knows the cues.
    void PlaySound(SoundCue cue, SoundMode mode) override {
        Add("sound " + std::string(SoundFileName(cue)) +
            (mode == SoundMode::Sync ? " sync" : " async"));
    }
    void Announce(std::string_view title, std::string_view text) override {
        Add("box " + std::string(title) + "|" + std::string(text));
    }
    void WaitTicks(int ms) override { Add("wait " + std::to_string(ms)); }
    void SetFlashTimer(bool enabled) override { flashTimer = enabled; }
    void SetAttackTimer(bool enabled, int interval) override {
        attackTimer = enabled;
        if (enabled) Add("attack timer " + std::to_string(interval));
    }
    void AttackBlink(int panel, int background, int text) override {
        Add("blink " + std::to_string(panel) + " " + std::to_string(background) + " " +
            std::to_string(text));
    }
    void RefreshResults() override {}
    void GameChanged() override { ++changes; }
    int changes = 0;

    void Add(std::string entry) { log.push_back(std::move(entry)); }
    // Entries that start with `prefix`, in order.
    std::vector<std::string> With(const std::string& prefix) const {
        std::vector<std::string> out;
        std::copy_if(log.begin(), log.end(), std::back_inserter(out),
                     [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
        return out;
    }
    // Entries that are sounds, boxes or waits: the pacing of the show.
    std::vector<std::string> Cues() const {
        std::vector<std::string> out;
        for (const auto& e : log) {
            if (e.rfind("sound", 0) == 0 || e.rfind("box", 0) == 0 || e.rfind("wait", 0) == 0) {
                out.push_back(e);
            }
        }
        return out;
    }
};

// A rule string from nine map rows of nine characters and the rule fields.
inline std::string Rules(const std::vector<std::string>& rows, const std::string& start = "00",
                         const std::string& attacks = "0", const std::string& timings = "",
                         const std::string& limit = "050", const std::string& penalty = "2") {
    std::string map;
    for (const auto& row : rows) map += row + std::string(kMapSize - row.size(), '[');
    map.resize(kMaxPanels, '[');
    std::string t = timings;
    t.resize(kMaxAttacks, ' ');
    return map + start + attacks + t + "3" + limit + penalty;
}

// A game with a recording view, set up like the program at start-up.
struct TestGame {
    RecordingView view;
    Game game{view};

    explicit TestGame(PlayOptions options = {}) {
        game.SetOptions(options);
        game.StartUp();
    }
    TestGame(const std::string& rules, PlayOptions options = {}) : TestGame(options) {
        game.AcceptRuleString(rules);
    }
    const GameState& s() const { return game.State(); }
    // Plays a correct answer of `player` on `panel`, finishing any clearing animation.
    void Take(int player, int panel) {
        game.SelectPlayer(player);
        game.TakePanel(panel, player);
    }
    void FinishAnimation() {
        while (s().AttackAnimating) game.AttackTimerTick();
    }
    int CellAt(int row, int col) const { return s().Board[row][col]; }
};

}  // namespace velmoc::test
