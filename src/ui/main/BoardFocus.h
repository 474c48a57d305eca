// Keeps the keyboard on the board between actions. A menu opened from the keyboard hands the
// keyboard back to whatever had it before; when nothing had it (the focused button was disabled
// by the operator's last key), the menu bar kept it, and every letter the board ignored then
// opened a menu. This gives the keyboard back to the board's surface whenever a menu closes, the
// focused control goes away, or the window becomes active again with nothing (or only a menu bar
// that is not being worked) holding the keyboard. Alt with a letter, and F10, still work the
// menus as everywhere.
#pragma once

#include <QObject>

class QMainWindow;
class QMenuBar;
class QWidget;

namespace velmoc {

class BoardFocus : public QObject {
    Q_OBJECT

  public:
    // `home` is a widget of `window` that takes no key of its own; both must outlive this.
    BoardFocus(QMainWindow& window, QWidget& home);

    // Called before the window handles a plain key: a menu bar that holds the keyboard without
    // a menu title being worked gives it back first.
    void BeforeKey();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class After { MenuClosed, FocusLost, WindowActivated };
    void CheckSoon(After after);
    void Check(After after);
    bool MenuBarIdle() const;

    QMainWindow& window_;
    QWidget& home_;
    QMenuBar* bar_;
};

}  // namespace velmoc
