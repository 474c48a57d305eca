// The buzzers' controllers: a thread of its own starts SDL's joystick and game controller
// subsystems (SDL loaded at run time; no video), takes the controllers plugged in before and
// while it runs, lets go of those pulled out, and hands on every button press with the moment
// SDL queued it. Background events are allowed, so the buttons work whichever window has the
// focus. Nothing of SDL is loaded until Start.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "buzz/BuzzAssignments.h"

namespace velmoc {

// A connected controller.
struct ControllerInfo {
    std::string guid;
    int ordinal = 1;
    std::string name;
    int buttons = 0;
    bool operator==(const ControllerInfo&) const = default;
};

struct ControllerPress {
    BuzzButton button;        // Kind::Controller
    std::int64_t timeMs = 0;  // on the buzz clock (BuzzClock.h)
};

// What one pass over SDL's event queue found.
struct ControllerEvents {
    std::vector<ControllerPress> presses;  // in the order SDL queued them
    bool devicesChanged = false;
    std::vector<ControllerInfo> devices;  // all connected ones, when devicesChanged
};

class ControllerInput {
  public:
    // Called on the input thread; it must not block.
    using Sink = std::function<void(ControllerEvents)>;

    explicit ControllerInput(Sink sink);
    ~ControllerInput();
    ControllerInput(const ControllerInput&) = delete;
    ControllerInput& operator=(const ControllerInput&) = delete;

    // Starts the thread (again); nothing when it runs.
    void Start();
    // Stops it, lets go of the controllers and quits SDL's subsystems it started.
    void Stop();
    bool Running() const { return thread_.joinable(); }

    // Waits until the thread has started SDL's subsystems (or failed to); true when they run.
    bool WaitUntilReady();
    // Why SDL could not be started, or empty.
    std::string Error() const;

  private:
    void Run(std::stop_token stop);

    Sink sink_;
    std::jthread thread_;
    mutable std::mutex mutex_;
    std::condition_variable readyChanged_;
    enum class Phase { Stopped, Starting, Ready, Failed } phase_ = Phase::Stopped;
    std::string error_;
};

}  // namespace velmoc
