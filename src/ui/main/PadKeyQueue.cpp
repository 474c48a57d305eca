#include "ui/main/PadKeyQueue.h"

#include <QApplication>
#include <QKeyEvent>

#include "ui/main/MainInput.h"

namespace velmoc {

namespace {

// While a modal box is up, the line is looked at again this often.
constexpr int kRetryMs = 20;

}  // namespace

PadKeyQueue::PadKeyQueue(Game& game, std::function<bool()> busy, QObject* parent)
    : QObject(parent), game_(game), busy_(std::move(busy)) {
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryMs);
    connect(&retry_, &QTimer::timeout, this, &PadKeyQueue::Drain);
}

void PadKeyQueue::Submit(Qt::Key key, const QString& text) {
    keys_.push_back({key, text});
    // Never at once: the key is handled from the event loop, as a keyboard key is.
    QTimer::singleShot(0, this, &PadKeyQueue::Drain);
}

bool PadKeyQueue::Busy() const {
    return handling_ || busy_() || QApplication::activeModalWidget() != nullptr;
}

void PadKeyQueue::Drain() {
    if (keys_.empty()) return;
    if (Busy()) {
        if (!retry_.isActive()) retry_.start();
        return;
    }
    const Stroke stroke = keys_.front();
    keys_.pop_front();
    const QKeyEvent key(QEvent::KeyPress, stroke.Key, Qt::NoModifier, stroke.Text);
    handling_ = true;
    MainInput::HandleKey(game_, key);
    handling_ = false;
    if (!keys_.empty()) QTimer::singleShot(0, this, &PadKeyQueue::Drain);
}

}  // namespace velmoc
