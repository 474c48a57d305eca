#include "ui/main/BoardFocus.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace velmoc {

BoardFocus::BoardFocus(QMainWindow& window, QWidget& home)
    : QObject(&window), window_(window), home_(home), bar_(window.menuBar()) {
    // Each menu of the bar, whatever closed it: a command, Escape, a click elsewhere.
    for (QAction* title : bar_->actions()) {
        if (QMenu* menu = title->menu()) {
            connect(menu, &QMenu::aboutToHide, this, [this] { CheckSoon(After::MenuClosed); });
        }
    }
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == nullptr) CheckSoon(After::FocusLost);
    });
    window_.installEventFilter(this);
}

void BoardFocus::BeforeKey() {
    if (QApplication::activePopupWidget() != nullptr) return;
    const QWidget* focus = window_.focusWidget();
    if (focus == nullptr || (focus == bar_ && MenuBarIdle())) home_.setFocus(Qt::OtherFocusReason);
}

bool BoardFocus::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::WindowActivate) {
        CheckSoon(After::WindowActivated);
    }
    return false;
}

void BoardFocus::CheckSoon(After after) {
    // After the event that closed the menu or moved the focus has been dealt with in full (a
    // command chosen from a menu runs after the menu hides).
    QTimer::singleShot(0, this, [this, after] { Check(after); });
}

void BoardFocus::Check(After after) {
    if (QApplication::activePopupWidget() != nullptr) return;  // another menu is open
    const QWidget* focus = window_.focusWidget();
    bool giveBack = focus == nullptr || !focus->isEnabled() || !focus->isVisible();
    if (focus == bar_) {
        // Escape out of a menu leaves the bar in charge of the keyboard; the board takes it back.
        giveBack = after == After::MenuClosed || MenuBarIdle();
    }
    if (giveBack) home_.setFocus(Qt::OtherFocusReason);
}

bool BoardFocus::MenuBarIdle() const {
    // While the bar is worked from the keyboard (F10, Alt released) one of its titles is lit.
    return bar_->activeAction() == nullptr;
}

}  // namespace velmoc
