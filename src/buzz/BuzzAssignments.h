// Which button is each player's buzzer: a controller's button (by the controller's GUID, the
// how-many-th of that GUID that is connected, and the button's number) or a keyboard key (by
// the window toolkit's key code, named by the layer that reads keys).
#pragma once

#include <array>
#include <string>

#include "game/Constants.h"

namespace velmoc {

struct BuzzButton {
    enum class Kind { None, Controller, Key };
    Kind kind = Kind::None;
    std::string guid;  // Controller: SDL's GUID string, 32 hex digits
    int ordinal = 1;   // Controller: 1 for the first connected controller of that GUID
    int button = 0;    // Controller: SDL's button number; Key: the key code
    // Controller: its name, so that it can be named while it is not connected. Not part of
    // what makes two buttons the same.
    std::string device;
    bool operator==(const BuzzButton& other) const {
        return kind == other.kind && guid == other.guid && ordinal == other.ordinal &&
               button == other.button;
    }
};

struct BuzzAssignments {
    std::array<BuzzButton, kPlayerCount> players{};  // by the engine's player index

    // The player whose buzzer `pressed` is, or kNoPlayer.
    int PlayerOf(const BuzzButton& pressed) const {
        if (pressed.kind == BuzzButton::Kind::None) return kNoPlayer;
        for (int p = 0; p < kPlayerCount; ++p) {
            if (players[static_cast<std::size_t>(p)] == pressed) return p;
        }
        return kNoPlayer;
    }
    bool operator==(const BuzzAssignments&) const = default;
};

// A controller's GUID as SDL writes it: 32 lower-case hex digits.
inline bool IsControllerGuid(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace velmoc
