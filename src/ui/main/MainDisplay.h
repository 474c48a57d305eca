// What the panels, the score boxes, the status line, the number entry and the buttons show,
// read from the engine's state; and the two blinking effects of the answering player.
#pragma once

#include <QString>
#include <string>

#include "game/Game.h"
#include "ui/main/MainGeometry.h"

namespace velmoc {

struct MainControls;

// The factor the window is laid out for and the grid of the current board.
struct LayoutState {
    float LayoutFactor = 1.0f;
    GridGeometry Grid;
};

// Every change only marks its widgets for painting: the window paints them together when the
// event is done, or before a pause of the game or a synchronous cue (MainWindow::WaitTicks,
// PlaySound), so that a capture still shows panel by panel.
class MainDisplay {
  public:
    MainDisplay(MainControls& controls, const GameState& state, const LayoutState& layout);

    // Panel `panel` takes the look of cell value `value`.
    void PanelLook(int panel, int value);
    void ShowScore(int player);
    // Frame colours by rest state.
    void PaintScoreBoxes();
    // Normal text colours of every panel's labels.
    void RestorePanelText();
    void ShowRestMarks();
    void ShowStatus(const std::string& text);
    void ShowButtons(const ButtonStates& buttons);
    void ShowCallNo(bool active, const std::string& text);
    void AttackBlink(int panel, int backgroundColor, int textColor);

    // One tick of flashTimer: the answering player's box between its colour and grey, then the
    // candidate panels' numbers when they are asked for.
    void FlashTick();
    void FlashCandidates(int phase);
    int FlashPhase() const { return flashPhase_; }

  private:
    bool IsPlayer(int player) const { return player >= 0 && player < state_.PlayerCount; }

    MainControls& c_;
    const GameState& state_;
    const LayoutState& layout_;
    int flashPhase_ = 0;
};

}  // namespace velmoc
