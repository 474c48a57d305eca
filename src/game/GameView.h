// The one way the engine reaches the screen, the speakers and the clock. The main window
// implements it; tests use a recording view; benchmarks use NullView.
#pragma once

#include <string>
#include <string_view>

#include "game/SoundCue.h"

namespace velmoc {

enum class SoundMode { Sync, Async };

// Enabled state of the six operator buttons.
struct ButtonStates {
    bool Thru = false;
    bool Jingle = false;
    bool Undo = false;
    bool Fwd = false;
    bool Miss = false;
    bool Cancel = false;
    bool operator==(const ButtonStates&) const = default;
};

// Panels and players are the engine's indices, from 0.
class GameView {
  public:
    virtual ~GameView() = default;

    // Panel i takes the look of cell value v and is repainted at once.
    virtual void PanelLook(int panel, int value) = 0;
    // Shows Score(player) and repaints it at once.
    virtual void ShowScore(int player) = 0;
    // Frame colours of the score boxes by rest state (the engine then restores panel texts).
    virtual void PaintScoreBoxes() = 0;
    // Normal text colours of every panel label, repainted at once.
    virtual void RestorePanelText() = 0;
    virtual void ShowRestMarks() = 0;
    virtual void ShowStatus(const std::string& text) = 0;
    virtual void ShowButtons(const ButtonStates& buttons) = 0;
    // The typed panel number entry ("番号 :" and its two digits).
    virtual void ShowCallNo(bool active, const std::string& text) = 0;
    // Places and draws all panels and score boxes after the board was set up anew.
    virtual void LayoutBoard() = 0;
    // The engine only asks for a cue when sounds are on.
    virtual void PlaySound(SoundCue cue, SoundMode mode) = 0;
    // A modal information box with one OK button.
    virtual void Announce(std::string_view title, std::string_view text) = 0;
    // Blocks for more than ms milliseconds, handling no event; what changed is already painted.
    virtual void WaitTicks(int ms) = 0;
    // flashTimer: the blinking of the answering player's box.
    virtual void SetFlashTimer(bool enabled) = 0;
    // attackTimer: the clearing animation; each tick calls Game::AttackTimerTick.
    virtual void SetAttackTimer(bool enabled, int intervalMs) = 0;
    // One step of the clearing animation: the target's background in colour entry
    // `backgroundColor`, its labels in the text colour of entry `textColor`.
    virtual void AttackBlink(int panel, int backgroundColor, int textColor) = 0;
    // Refreshes the results window when it is open.
    virtual void RefreshResults() = 0;
    // The operator changed the game (a question ended, undo, redo, a new or loaded game, rules,
    // names or options): the moment to keep it safe.
    virtual void GameChanged() {}
};

// A view that shows nothing and never waits.
class NullView : public GameView {
  public:
    void PanelLook(int, int) override {}
    void ShowScore(int) override {}
    void PaintScoreBoxes() override {}
    void RestorePanelText() override {}
    void ShowRestMarks() override {}
    void ShowStatus(const std::string&) override {}
    void ShowButtons(const ButtonStates&) override {}
    void ShowCallNo(bool, const std::string&) override {}
    void LayoutBoard() override {}
    void PlaySound(SoundCue, SoundMode) override {}
    void Announce(std::string_view, std::string_view) override {}
    void WaitTicks(int) override {}
    void SetFlashTimer(bool) override {}
    void SetAttackTimer(bool, int) override {}
    void AttackBlink(int, int, int) override {}
    void RefreshResults() override {}
};

}  // namespace velmoc
