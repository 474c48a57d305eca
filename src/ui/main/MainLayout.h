// Places the main window's controls for a window-size factor and a board: the window's size,
// the panel grid, the score boxes, the status line, the number entry and the buttons.
#pragma once

#include "game/Game.h"
#include "ui/main/MainDisplay.h"

class QWidget;

namespace velmoc {

struct MainControls;

class MainLayout {
  public:
    MainLayout(QWidget& window, MainControls& controls, const GameState& state, LayoutState& layout,
               MainDisplay& display);

    // Lays the whole window out for factor `f`; does nothing when it is already laid out for
    // it. The window is drawn once, after everything has moved.
    void ApplyWindowSize(float f);
    // Places, colours and labels every panel of the board and hides the others.
    void LayoutPanels();
    // Places and fills the score boxes of the players and hides the others.
    void LayoutScoreBoxes();
    // Fixes the client area to its size at the current factor.
    void SizeClientArea();

  private:
    QWidget& window_;
    MainControls& c_;
    const GameState& state_;
    LayoutState& layout_;
    MainDisplay& display_;
};

}  // namespace velmoc
