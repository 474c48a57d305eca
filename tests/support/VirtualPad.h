// A controller made of SDL's virtual joysticks, for tests of the buzzers without hardware. SDL's
// joystick subsystem must be up (the program's input thread starts it); the pad is opened here
// too, so that its buttons can be pressed, and let go of when the object goes.
#pragma once

#include <SDL.h>

#include <string>

namespace velmoc::test {

class VirtualPad {
  public:
    explicit VirtualPad(int buttons = 4, Uint16 product = 0x0b22) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.vendor_id = 0x1209;
        desc.product_id = product;
        desc.name = "Virtual Buzzer";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) stick_ = SDL_JoystickOpen(index);
    }
    ~VirtualPad() { Unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool Plugged() const { return stick_ != nullptr; }
    std::string Guid() const {
        char guid[33] = {};
        if (stick_) SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(stick_), guid, sizeof guid);
        return guid;
    }

    // Down and up again, each change taken by SDL (its event queued) before the next: an
    // update running on the input thread at the same time may have read the button before it
    // changed, and a release set before any update saw the press would lose the press.
    void Press(int button) {
        Set(button, SDL_PRESSED);
        Set(button, SDL_RELEASED);
    }

    void Unplug() {
        if (stick_ == nullptr) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(stick_);
        SDL_JoystickClose(stick_);
        stick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
    }

  private:
    void Set(int button, Uint8 state) {
        SDL_JoystickSetVirtualButton(stick_, button, state);
        // Bounded: SDL takes the change at the first update that starts after it.
        for (int i = 0; i < 1000 && SDL_JoystickGetButton(stick_, button) != state; ++i) {
            SDL_JoystickUpdate();
            if (SDL_JoystickGetButton(stick_, button) != state) SDL_Delay(1);
        }
    }

    SDL_Joystick* stick_ = nullptr;
};

}  // namespace velmoc::test
