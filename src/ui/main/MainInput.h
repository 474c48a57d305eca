// The operator's keys. Installed on the application, it takes every key as it reaches the
// main window's platform window, before the window hands it to the focused control, gives it
// to the engine's key map, and consumes the keys the engine acted on (so Enter never also
// presses a focused button). Keys held with Alt, Ctrl or Meta are left to access keys and
// shortcuts; keys meant for other windows (dialogs, message boxes) are not looked at, except
// those of the windows it is told to watch (the audience and results windows). While a menu
// is open, its keys are the menu's.
#pragma once

#include <QObject>
#include <vector>

class QKeyEvent;
class QWidget;

namespace velmoc {

class BoardFocus;
class Game;

class MainInput : public QObject {
    Q_OBJECT

  public:
    MainInput(QWidget& window, Game& game);

    // Hands one key press to the engine; true when the engine acted on it.
    static bool HandleKey(Game& game, const QKeyEvent& key);

    // Keys typed into `window` act on the game as in the main window; it must outlive this.
    void WatchWindow(const QWidget* window);
    // Gives the keyboard back to the board, when nothing of the window's holds it, before
    // each key is delivered; it must outlive this.
    void KeepFocusWith(BoardFocus* focus) { focus_ = focus; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
    std::vector<const QWidget*> watched_;
    Game& game_;
    BoardFocus* focus_ = nullptr;
};

}  // namespace velmoc
