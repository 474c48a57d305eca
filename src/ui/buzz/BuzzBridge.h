// Brings the controllers' input thread to the window's thread: its presses and the list of
// connected controllers arrive as signals there, in the order the thread found them. The
// thread runs while anybody wants it (早押しモード on, the assignment dialog open) and not
// at all before, so that SDL is not even loaded otherwise.
#pragma once

#include <QObject>
#include <atomic>
#include <memory>
#include <vector>

#include "buzz/ControllerInput.h"

namespace velmoc {

class BuzzBridge : public QObject {
    Q_OBJECT

  public:
    explicit BuzzBridge(QObject* parent = nullptr);
    ~BuzzBridge() override;

    // Counted: the thread runs from the first Want(true) to the matching last Want(false).
    void Want(bool wanted);
    bool Running() const { return input_->Running(); }
    // Blocks until the thread has SDL's subsystems up; false when SDL could not start.
    bool WaitUntilReady() { return input_->WaitUntilReady(); }
    const std::vector<ControllerInfo>& Devices() const { return devices_; }

  signals:
    void pressed(const std::vector<velmoc::ControllerPress>& presses);
    void devicesChanged(const std::vector<velmoc::ControllerInfo>& devices);

  private:
    std::unique_ptr<ControllerInput> input_;
    std::vector<ControllerInfo> devices_;
    int wanted_ = 0;
    // Raised at every stop: what a stopped thread had posted is then dropped.
    std::atomic<int> generation_ = 0;
};

}  // namespace velmoc
