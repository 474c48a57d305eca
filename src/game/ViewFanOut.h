// The engine talks to one view; this one passes every call to the main window and what the
// board shows to further screens (the audience window), in the same call, so that each screen
// repaints in the same event. Sounds, messages, pauses, timers and buttons stay with the main
// window alone.
#pragma once

#include <algorithm>
#include <vector>

#include "game/GameView.h"

namespace velmoc {

class ViewFanOut : public GameView {
  public:
    explicit ViewFanOut(GameView& main) : main_(main) {}

    // A mirror is called after the main view; it must be removed before it is destroyed.
    void AddMirror(GameView* mirror) {
        if (std::find(mirrors_.begin(), mirrors_.end(), mirror) == mirrors_.end()) {
            mirrors_.push_back(mirror);
        }
    }
    void RemoveMirror(GameView* mirror) { std::erase(mirrors_, mirror); }

    void PanelLook(int panel, int value) override {
        main_.PanelLook(panel, value);
        for (GameView* m : mirrors_) m->PanelLook(panel, value);
    }
    void ShowScore(int player) override {
        main_.ShowScore(player);
        for (GameView* m : mirrors_) m->ShowScore(player);
    }
    void PaintScoreBoxes() override {
        main_.PaintScoreBoxes();
        for (GameView* m : mirrors_) m->PaintScoreBoxes();
    }
    void RestorePanelText() override {
        main_.RestorePanelText();
        for (GameView* m : mirrors_) m->RestorePanelText();
    }
    void ShowRestMarks() override {
        main_.ShowRestMarks();
        for (GameView* m : mirrors_) m->ShowRestMarks();
    }
    void ShowStatus(const std::string& text) override {
        main_.ShowStatus(text);
        for (GameView* m : mirrors_) m->ShowStatus(text);
    }
    void LayoutBoard() override {
        main_.LayoutBoard();
        for (GameView* m : mirrors_) m->LayoutBoard();
    }
    void AttackBlink(int panel, int backgroundColor, int textColor) override {
        main_.AttackBlink(panel, backgroundColor, textColor);
        for (GameView* m : mirrors_) m->AttackBlink(panel, backgroundColor, textColor);
    }

    void ShowButtons(const ButtonStates& buttons) override { main_.ShowButtons(buttons); }
    void ShowCallNo(bool active, const std::string& text) override {
        main_.ShowCallNo(active, text);
    }
    void PlaySound(SoundCue cue, SoundMode mode) override { main_.PlaySound(cue, mode); }
    void Announce(std::string_view title, std::string_view text) override {
        main_.Announce(title, text);
    }
    void WaitTicks(int ms) override { main_.WaitTicks(ms); }
    void SetFlashTimer(bool enabled) override { main_.SetFlashTimer(enabled); }
    void SetAttackTimer(bool enabled, int intervalMs) override {
        main_.SetAttackTimer(enabled, intervalMs);
    }
    void RefreshResults() override { main_.RefreshResults(); }
    // Mirrors hear of it too: a name changes with no other call.
    void GameChanged() override {
        main_.GameChanged();
        for (GameView* m : mirrors_) m->GameChanged();
    }

  private:
    GameView& main_;
    std::vector<GameView*> mirrors_;
};

}  // namespace velmoc
