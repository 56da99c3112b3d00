#pragma once

#include "platform/core/Event.h"

namespace platform {

// Key codes the game listens for. On desktop, Escape arrives as BACK, F2 as MENU and F3 as
// SEARCH (the keys phones have and desktops lack), and the keyboard's media keys for volume and
// mute as the phone's volume keys.
struct Keyboard {
    static constexpr int BACKSPACE = 8;
    static constexpr int ENTER = 13;
    static constexpr int ESCAPE = 27;
    static constexpr int SPACE = 32;
    static constexpr int LEFT = 37;
    static constexpr int UP = 38;
    static constexpr int RIGHT = 39;
    static constexpr int DOWN = 40;
    static constexpr int F2 = 113;
    static constexpr int F3 = 114;
    static constexpr int F11 = 122;
    static constexpr int VOLUME_MUTE = 173;
    static constexpr int VOLUME_DOWN = 174;
    static constexpr int VOLUME_UP = 175;
    static constexpr int MENU = 16777234;
    static constexpr int BACK = 16777238;
    static constexpr int SEARCH = 16777247;

    // A phone's volume keys: they belong to the device, not to the game, wherever they come from.
    static constexpr bool isVolumeKey(int code) {
        return code == VOLUME_MUTE || code == VOLUME_DOWN || code == VOLUME_UP;
    }
};

// Cancelable: preventDefault() on BACK keeps the application from closing.
class KeyEvent : public Event {
  public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    KeyEvent(std::string type, int keyCode, unsigned charCode = 0)
        : Event(std::move(type), true, true), _keyCode(keyCode), _charCode(charCode) {}
    int keyCode() const { return _keyCode; }
    unsigned charCode() const { return _charCode; }

  private:
    int _keyCode;
    unsigned _charCode;
};

}  // namespace platform
