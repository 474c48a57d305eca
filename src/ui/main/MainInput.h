// The operator's keys. Installed on the application, it sees every key meant for the main
// window before the focused control does, hands it to the engine's key map, and consumes the
// keys the engine acted on (so Enter never also presses a focused button). Keys held with
// Alt, Ctrl or Meta are left to access keys and shortcuts.
#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace velmoc {

class Game;

class MainInput : public QObject {
    Q_OBJECT

  public:
    MainInput(QWidget& window, Game& game);

    // Hands one key press to the engine; true when the engine acted on it.
    static bool HandleKey(Game& game, const QKeyEvent& key);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
    Game& game_;
    // A key the engine did not act on travels up from the focused control to the window;
    // it is offered to the engine once, not again at every parent.
    const QEvent* declined_ = nullptr;
    QPointer<QWidget> declinedAt_;
};

}  // namespace velmoc
