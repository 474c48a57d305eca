// Keeps a BoardPicture in step with the engine, exactly as the main window's display keeps its
// widgets: the same calls, the same colour table entries, the same blinking. A second screen
// registers one of these behind the engine's view and paints the picture it holds.
#pragma once

#include <string>

#include "game/Game.h"
#include "render/BoardPicture.h"

namespace velmoc {

class BoardLook {
  public:
    explicit BoardLook(const GameState& state) : state_(state) {}

    const BoardPicture& Picture() const { return picture_; }
    // Whether the candidates' numbers blink along with the answering player's box.
    void SetShowCandidates(bool show) { showCandidates_ = show; }

    // The whole picture anew from the engine's state: the board's shape, every panel, the
    // names, scores, boxes and rest marks. The status line keeps what it was last told.
    void Rebuild();
    // The players' names from the engine; true when one changed.
    bool RefreshNames();

    // What the engine asks of its view, as the main window does it.
    void PanelLook(int panel, int value);
    void ShowScore(int player);
    void PaintScoreBoxes();
    void RestorePanelText();
    void ShowRestMarks();
    void ShowStatus(const std::string& text);
    void ShowBuzzOrder(const QString& text) { picture_.Buzz = text; }
    void AttackBlink(int panel, int backgroundColor, int textColor);
    // One tick of the flash timer, in the phase the main window has just taken (1: the
    // player's colour, 0: grey).
    void FlashTick(int phase);

  private:
    bool IsPlayer(int player) const { return player >= 0 && player < state_.PlayerCount; }

    const GameState& state_;
    BoardPicture picture_;
    bool showCandidates_ = true;
};

}  // namespace velmoc
