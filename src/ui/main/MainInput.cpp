#include "ui/main/MainInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "game/Game.h"
#include "ui/main/BoardFocus.h"

namespace velmoc {

namespace {

// The character a key produces, or 0 for keys that produce none.
char32_t KeyCharacter(const QKeyEvent& key) {
    const QList<uint> text = key.text().toUcs4();
    if (!text.isEmpty()) return text.front();
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kEnterKey;
        case Qt::Key_Escape:
            return kEscapeKey;
        default:
            return 0;
    }
}

}  // namespace

MainInput::MainInput(QWidget& window, Game& game)
    : QObject(&window), window_(window), game_(game) {}

bool MainInput::HandleKey(Game& game, const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_PageUp:
            return game.KeyPageUp();
        case Qt::Key_PageDown:
            return game.KeyPageDown();
        default:
            break;
    }
    if (key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F35) {
        return game.KeyFunction(key.key() - Qt::Key_F1 + 1);
    }
    const char32_t ch = KeyCharacter(key);
    return ch != 0 && game.KeyCharacter(ch);
}

void MainInput::WatchWindow(const QWidget* window) {
    if (std::find(watched_.begin(), watched_.end(), window) == watched_.end()) {
        watched_.push_back(window);
    }
}

bool MainInput::eventFilter(QObject* watched, QEvent* event) {
    // Each key reaches the platform window once; from there it goes to the focused control
    // and, when ignored, up through its parents, where it must not be taken a second time.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType()) return false;
    if (watched != window_.windowHandle() &&
        std::none_of(watched_.begin(), watched_.end(),
                     [watched](const QWidget* w) { return watched == w->windowHandle(); })) {
        return false;
    }
    if (QApplication::activePopupWidget() != nullptr) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) {
        return false;
    }
    if (focus_ != nullptr && watched == window_.windowHandle()) focus_->BeforeKey();
    return HandleKey(game_, *key);
}

}  // namespace velmoc
