// A view that records what the engine asked of the screen, and helpers to build boards.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/Game.h"
#include "sound/SoundCues.h"
#include "support/PlayedGame.h"
#include "support/RuleStrings.h"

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

    // Panels are logged by the number the operator sees.
    void PanelLook(int panel, int value) override {
        Add("look " + std::to_string(PanelNumber(panel)) + " " + std::to_string(value));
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
        Add("blink " + std::to_string(PanelNumber(panel)) + " " + std::to_string(background) + " " +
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

// A game with a recording view, set up like the program at start-up.
struct TestGame : GameOn<RecordingView> {
    explicit TestGame(PlayOptions options = {}) : GameOn(options) {}
    TestGame(const std::string& rules, PlayOptions options = {}) : TestGame(options) {
        game.AcceptRuleString(rules);
    }
    int CellAt(int row, int col) const { return s().Board[row][col]; }
};

}  // namespace velmoc::test
