/*
 * Runs the controllers' input thread. Run loads SDL's functions once through LoadApi, starts the
 * joystick and game controller subsystems under SDL's init lock, and publishes Ready or Failed to
 * callers blocked in WaitUntilReady. It then waits on SDL's queue and drains it in batches: device
 * events update a Controllers table keyed by instance id, and button-down events on a held device
 * become presses stamped on the buzz clock. phase_ and error_ are shared between the thread and
 * its callers under mutex_. Leaving the loop's scope closes every device before the subsystems are
 * quit.
 */
#include "buzz/ControllerInput.h"

#include <SDL.h>

#include <map>
#include <optional>

#include "buzz/BuzzClock.h"
#include "sdl/SdlLibrary.h"

namespace velmoc {

namespace {

// SDL's queue is pumped about every millisecond while it waits (no video: SDL sleeps 1 ms
// between pumps), so an event's stamp lies within a millisecond of the press. The wait ends
// this often to look at the stop request.
constexpr int kWaitMs = 50;
// The same mask goes to InitSubSystem and QuitSubSystem, so the thread quits exactly what it
// started.
constexpr Uint32 kSubsystems = SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;

// Pointers typed from SDL's own declarations and filled from the library loaded at run time, so
// nothing links to SDL directly.
struct InputApi {
    decltype(&::SDL_SetMainReady) SetMainReady;
    decltype(&::SDL_SetHint) SetHint;
    decltype(&::SDL_InitSubSystem) InitSubSystem;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem;
    decltype(&::SDL_GetError) GetError;
    decltype(&::SDL_GetTicks64) GetTicks64;
    decltype(&::SDL_WaitEventTimeout) WaitEventTimeout;
    decltype(&::SDL_PollEvent) PollEvent;
    decltype(&::SDL_JoystickOpen) JoystickOpen;
    decltype(&::SDL_JoystickClose) JoystickClose;
    decltype(&::SDL_JoystickInstanceID) JoystickInstanceID;
    decltype(&::SDL_JoystickGetGUID) JoystickGetGUID;
    decltype(&::SDL_JoystickGetGUIDString) JoystickGetGUIDString;
    decltype(&::SDL_JoystickName) JoystickName;
    decltype(&::SDL_JoystickNumButtons) JoystickNumButtons;
    decltype(&::SDL_IsGameController) IsGameController;
    decltype(&::SDL_GameControllerNameForIndex) GameControllerNameForIndex;
    decltype(&::SDL_TLSCleanup) TLSCleanup;
};

// The static optional is built on the first call only: `error` is filled only then, and a later
// call after a failure returns nullptr again without retrying or a message.
const InputApi* LoadApi(std::string& error) {
    static const std::optional<InputApi> api = [&]() -> std::optional<InputApi> {
        void* sdl = sdl::Library(&error);
        if (sdl == nullptr) return std::nullopt;
        InputApi a{};
        std::string& e = error;
        // The && chain stops at the first Resolve that fails, leaving the remaining pointers null.
        const bool ok =
            sdl::Resolve(sdl, "SDL_SetMainReady", a.SetMainReady, e) &&
            sdl::Resolve(sdl, "SDL_SetHint", a.SetHint, e) &&
            sdl::Resolve(sdl, "SDL_InitSubSystem", a.InitSubSystem, e) &&
            sdl::Resolve(sdl, "SDL_QuitSubSystem", a.QuitSubSystem, e) &&
            sdl::Resolve(sdl, "SDL_GetError", a.GetError, e) &&
            sdl::Resolve(sdl, "SDL_GetTicks64", a.GetTicks64, e) &&
            sdl::Resolve(sdl, "SDL_WaitEventTimeout", a.WaitEventTimeout, e) &&
            sdl::Resolve(sdl, "SDL_PollEvent", a.PollEvent, e) &&
            sdl::Resolve(sdl, "SDL_JoystickOpen", a.JoystickOpen, e) &&
            sdl::Resolve(sdl, "SDL_JoystickClose", a.JoystickClose, e) &&
            sdl::Resolve(sdl, "SDL_JoystickInstanceID", a.JoystickInstanceID, e) &&
            sdl::Resolve(sdl, "SDL_JoystickGetGUID", a.JoystickGetGUID, e) &&
            sdl::Resolve(sdl, "SDL_JoystickGetGUIDString", a.JoystickGetGUIDString, e) &&
            sdl::Resolve(sdl, "SDL_JoystickName", a.JoystickName, e) &&
            sdl::Resolve(sdl, "SDL_JoystickNumButtons", a.JoystickNumButtons, e) &&
            sdl::Resolve(sdl, "SDL_IsGameController", a.IsGameController, e) &&
            sdl::Resolve(sdl, "SDL_GameControllerNameForIndex", a.GameControllerNameForIndex, e) &&
            sdl::Resolve(sdl, "SDL_TLSCleanup", a.TLSCleanup, e);
        if (!ok) return std::nullopt;
        return a;
    }();
    // A pointer into the function-local static, valid for the rest of the program.
    return api ? &*api : nullptr;
}

struct OpenController {
    SDL_Joystick* joystick = nullptr;
    ControllerInfo info;
};

// The controllers the thread holds open, by SDL's instance id. Every device is opened as a
// joystick, game controllers too, so that any of its buttons can be a buzzer (a game
// controller's mapping leaves out the buttons it has no name for).
class Controllers {
  public:
    explicit Controllers(const InputApi& api) : api_(api) {}
    // Run relies on this to let go of every device when its scope ends, before QuitSubSystem.
    ~Controllers() {
        for (auto& [id, c] : open_) api_.JoystickClose(c.joystick);
    }

    // Returns true only when a new device joined the table; a failed open or a second add event
    // for the same instance reports no change.
    bool Add(int deviceIndex) {
        SDL_Joystick* joystick = api_.JoystickOpen(deviceIndex);
        if (joystick == nullptr) return false;
        const SDL_JoystickID id = api_.JoystickInstanceID(joystick);
        if (open_.contains(id)) {
            api_.JoystickClose(joystick);  // opened twice (two add events): keep one
            return false;
        }
        OpenController c;
        c.joystick = joystick;
        // 33 bytes: SDL's GUID string is 32 hex digits plus the terminator.
        char guid[33] = {};
        api_.JoystickGetGUIDString(api_.JoystickGetGUID(joystick), guid, sizeof guid);
        c.info.guid = guid;
        // Computed before emplace, so the newcomer is not counted against itself.
        c.info.ordinal = FreeOrdinal(c.info.guid);
        // SDL's mapped name is used when the device is a known game controller, else the
        // joystick's own; a null name becomes empty.
        const char* name = api_.IsGameController(deviceIndex)
                               ? api_.GameControllerNameForIndex(deviceIndex)
                               : api_.JoystickName(joystick);
        c.info.name = name ? name : "";
        c.info.buttons = api_.JoystickNumButtons(joystick);
        open_.emplace(id, std::move(c));
        return true;
    }

    // False for an id the table never held, such as a device whose open failed, so no change is
    // reported.
    bool Remove(SDL_JoystickID id) {
        const auto it = open_.find(id);
        if (it == open_.end()) return false;
        api_.JoystickClose(it->second.joystick);
        open_.erase(it);
        return true;
    }

    const ControllerInfo* Find(SDL_JoystickID id) const {
        const auto it = open_.find(id);
        return it == open_.end() ? nullptr : &it->second.info;
    }

    std::vector<ControllerInfo> List() const {
        std::vector<ControllerInfo> list;
        for (const auto& [id, c] : open_) list.push_back(c.info);
        return list;
    }

  private:
    // Two controllers of the same make share a GUID; they are told apart by the order in
    // which they came, the first free number going to a newcomer.
    int FreeOrdinal(const std::string& guid) const {
        // Example: two pads of one GUID hold 1 and 2; the first is pulled out and a third plugged
        // in, and it gets 1 again. The loop ends because at most open_.size() numbers can be
        // taken.
        for (int ordinal = 1;; ++ordinal) {
            bool taken = false;
            for (const auto& [id, c] : open_) {
                if (c.info.guid == guid && c.info.ordinal == ordinal) taken = true;
            }
            if (!taken) return ordinal;
        }
    }

    const InputApi& api_;
    std::map<SDL_JoystickID, OpenController> open_;
};

}  // namespace

ControllerInput::ControllerInput(Sink sink) : sink_(std::move(sink)) {}

ControllerInput::~ControllerInput() {
    Stop();
}

void ControllerInput::Start() {
    // A joined jthread is no longer joinable, so Start after Stop runs a new thread.
    if (thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        // Set before the thread exists, so a WaitUntilReady right after Start waits for this run's
        // verdict and never sees an earlier one.
        phase_ = Phase::Starting;
        error_.clear();
    }
    thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
}

void ControllerInput::Stop() {
    if (!thread_.joinable()) return;
    // The loop checks the token after each wait, which returns within kWaitMs even when no event
    // comes.
    thread_.request_stop();
    thread_.join();
    std::lock_guard lock(mutex_);
    // Set only after the join, so the thread cannot overwrite it.
    phase_ = Phase::Stopped;
}

// Returns false at once when the thread was never started, since the phase is then Stopped.
bool ControllerInput::WaitUntilReady() {
    std::unique_lock lock(mutex_);
    readyChanged_.wait(lock, [this] { return phase_ != Phase::Starting; });
    return phase_ == Phase::Ready;
}

std::string ControllerInput::Error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void ControllerInput::Run(std::stop_token stop) {
    std::string error;
    const InputApi* api = LoadApi(error);
    bool started = false;
    if (api != nullptr) {
        // SDL's init and quit calls are serialised with the program's other SDL users through this
        // lock.
        const std::lock_guard init(sdl::InitLock());
        api->SetMainReady();
        // SDL would otherwise take SIGINT and SIGTERM, which the program handles itself.
        api->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        api->SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        started = api->InitSubSystem(kSubsystems) == 0;
        // Read on this same thread, because SDL keeps its error message per thread.
        if (!started) error = api->GetError();
    }
    {
        std::lock_guard lock(mutex_);
        // Published under the lock, then notified after the lock is released.
        phase_ = started ? Phase::Ready : Phase::Failed;
        error_ = error;
    }
    readyChanged_.notify_all();
    if (!started) {
        // Runs even on failure, since the failed init may have left an error message in this
        // thread's data.
        if (api != nullptr) api->TLSCleanup();
        return;
    }

    {
        // This scope ends before QuitSubSystem, so the joysticks are closed first.
        Controllers controllers(*api);
        while (!stop.stop_requested()) {
            SDL_Event event;
            // Zero means the wait timed out, which returns to the stop check.
            if (api->WaitEventTimeout(&event, kWaitMs) == 0) continue;
            ControllerEvents found;
            // Both clocks are read once per batch. Example: a press stamped 1000, ticksNow 1003,
            // nowMs 50000 lands at 49997 on the buzz clock.
            const std::uint64_t ticksNow = api->GetTicks64();
            const std::int64_t nowMs = BuzzClockNowMs();
            // The first event comes from the wait and the rest are drained without waiting, so
            // presses queued together go out in one ControllerEvents.
            do {
                switch (event.type) {
                    case SDL_JOYDEVICEADDED:
                        // On an add event `which` is SDL's device index; on a remove event it is
                        // the instance id that the table is keyed by.
                        found.devicesChanged |= controllers.Add(event.jdevice.which);
                        break;
                    case SDL_JOYDEVICEREMOVED:
                        found.devicesChanged |= controllers.Remove(event.jdevice.which);
                        break;
                    case SDL_CONTROLLERDEVICEADDED:
                    case SDL_CONTROLLERDEVICEREMOVED:
                        // The same device's joystick event comes too; it is taken there.
                        break;
                    case SDL_JOYBUTTONDOWN:
                        // Presses from a device the table does not hold, such as one that failed
                        // to open, are dropped.
                        if (const ControllerInfo* c = controllers.Find(event.jbutton.which)) {
                            BuzzButton button;
                            button.kind = BuzzButton::Kind::Controller;
                            button.guid = c->guid;
                            button.ordinal = c->ordinal;
                            button.button = event.jbutton.button;
                            button.device = c->name;
                            found.presses.push_back(
                                {button,
                                 BuzzTimeFromSdl(event.jbutton.timestamp, ticksNow, nowMs)});
                        }
                        break;
                    default:
                        break;
                }
            } while (api->PollEvent(&event) != 0);
            // The whole list is sent, so the receiver replaces its list instead of patching it.
            if (found.devicesChanged) found.devices = controllers.List();
            // Empty batches are not sent, and the sink runs on this thread.
            if (found.devicesChanged || !found.presses.empty()) sink_(std::move(found));
        }
    }
    {
        const std::lock_guard init(sdl::InitLock());
        api->QuitSubSystem(kSubsystems);
    }
    // SDL frees its per-thread data (its error message) only for threads it started.
    api->TLSCleanup();
}

}  // namespace velmoc
