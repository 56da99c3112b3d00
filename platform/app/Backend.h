#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Point.h"
#include "platform/display/Stage.h"

namespace platform {

class AudioDevice;

// What the application needs from the system it runs on: a clock, input, a place to show the
// stage, and an audio device. The desktop backend is SDL2; the headless backend renders in
// software on a virtual clock and takes its input from tests.
class Backend {
  public:
    // Input and system notices, delivered to the application at the start of a tick.
    struct Input {
        enum class Kind {
            PointerMove,
            PointerDown,
            PointerUp,
            // The mouse wheel or a two-finger scroll; `delta` in lines, positive away from the
            // player (the list moves down to show what is above).
            Wheel,
            // The pointer left the window: nothing is under it any more.
            PointerLeave,
            KeyDown,
            KeyUp,
            // The application comes back from the background, or goes there (a phone's home
            // screen; a desktop window minimised or hidden).
            Activate,
            Deactivate,
            // A desktop window gets the keyboard focus back, or gives it to another window
            // while it may still be in sight.
            FocusGained,
            FocusLost,
            Quit,
            Resize
        };
        Kind kind;
        Point point;  // window pixels for pointer input; width/height for Resize
        int keyCode = 0;
        unsigned charCode = 0;
        double delta = 0;
    };
    using InputSink = std::function<void(const Input&)>;

    virtual ~Backend() = default;
    virtual void open(Stage& stage) = 0;
    // Moves queued input and notices into `sink`.
    virtual void poll(const InputSink& sink) = 0;
    // Milliseconds since the application started.
    virtual double now() const = 0;
    // The calendar: milliseconds since 1970-01-01 00:00 UTC, for what must know the date.
    virtual double calendarMs() const = 0;
    // Waits until the next tick is due (the headless clock just moves on by one tick).
    virtual void waitForTick(double tickMs) = 0;
    virtual void present(Stage& stage) = 0;
    virtual void setCursor(Cursor cursor) = 0;
    virtual void applyDisplayMode(Stage& stage) = 0;
    virtual AudioDevice& audio() = 0;
    // Whether the backend draws into a window a person sees.
    virtual bool interactive() const = 0;
};

}  // namespace platform
