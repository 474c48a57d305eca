#include "ui/buzz/BuzzBridge.h"

#include <QMetaObject>
#include <algorithm>

namespace velmoc {

BuzzBridge::BuzzBridge(QObject* parent) : QObject(parent) {
    input_ = std::make_unique<ControllerInput>([this](ControllerEvents events) {
        // Queued to the window's thread: the slot runs between two events there, never in
        // the middle of a change of the game.
        QMetaObject::invokeMethod(
            this,
            [this, events = std::move(events), generation = generation_.load()] {
                if (generation != generation_.load()) return;
                if (events.devicesChanged) {
                    devices_ = events.devices;
                    emit devicesChanged(devices_);
                }
                if (!events.presses.empty()) emit pressed(events.presses);
            },
            Qt::QueuedConnection);
    });
}

BuzzBridge::~BuzzBridge() {
    // The thread stops before the object its sink posts to goes.
    input_->Stop();
}

void BuzzBridge::Want(bool wanted) {
    wanted_ = std::max(0, wanted_ + (wanted ? 1 : -1));
    if (wanted_ > 0) {
        input_->Start();
    } else if (input_->Running()) {
        input_->Stop();
        ++generation_;
        devices_.clear();
        emit devicesChanged(devices_);
    }
}

}  // namespace velmoc
