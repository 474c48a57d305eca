// An engine's view that keeps a BoardLook in step, as the audience window does, for the tests
// and benchmarks of the board painter. It passes nothing on before `look` is set (the engine's
// start-up calls come before the look exists).
#pragma once

#include <string>

#include "game/GameView.h"
#include "render/BoardLook.h"

namespace velmoc::test {

struct LookView : NullView {
    BoardLook* look = nullptr;
    void PanelLook(int panel, int value) override {
        if (look) look->PanelLook(panel, value);
    }
    void ShowScore(int player) override {
        if (look) look->ShowScore(player);
    }
    void PaintScoreBoxes() override {
        if (look) look->PaintScoreBoxes();
    }
    void RestorePanelText() override {
        if (look) look->RestorePanelText();
    }
    void ShowRestMarks() override {
        if (look) look->ShowRestMarks();
    }
    void ShowStatus(const std::string& text) override {
        if (look) look->ShowStatus(text);
    }
    void LayoutBoard() override {
        if (look) look->Rebuild();
    }
    void AttackBlink(int panel, int background, int text) override {
        if (look) look->AttackBlink(panel, background, text);
    }
};

}  // namespace velmoc::test
