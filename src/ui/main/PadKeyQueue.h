// Keys from the operator pad, given to the engine on the window's thread along the path of a
// keyboard key (MainInput::HandleKey: the same key map, locks and button states). A key that
// arrives while an action is still running (a pause of a capture that handles events, a
// synchronous cue, an announcement or another modal box) waits in line until that action has
// ended, so that a pad key never lands inside another action; keys leave the line one an event,
// in the order they came.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <Qt>
#include <deque>
#include <functional>

namespace velmoc {

class Game;

class PadKeyQueue : public QObject {
    Q_OBJECT

  public:
    // `busy` tells whether the window is inside an action.
    PadKeyQueue(Game& game, std::function<bool()> busy, QObject* parent = nullptr);

    // A key with the text it types ("1", "\r"), as a keyboard would send it.
    void Submit(Qt::Key key, const QString& text);
    std::size_t Waiting() const { return keys_.size(); }

  private:
    struct Stroke {
        Qt::Key Key;
        QString Text;
    };
    void Drain();
    bool Busy() const;

    Game& game_;
    std::function<bool()> busy_;
    std::deque<Stroke> keys_;
    QTimer retry_;
    bool handling_ = false;
};

}  // namespace velmoc
