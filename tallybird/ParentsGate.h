// The parents' gate: with the setting on, every link that leaves the game for a store (a
// more-games row, a banner icon, an interstitial's picture, the rating prompt's store page)
// waits behind a short sum that a young child cannot do. Solved, the link goes ahead; a wrong
// answer or the close button leaves everything as it was. Off (the default), links go ahead at
// once.
#pragma once

#include <functional>
#include <memory>

namespace platform {
class DisplayObject;
class Sprite;
}  // namespace platform

namespace privacy {
class TbParentsTask;
}

namespace tallybird {

class ParentsGate {
  public:
    static bool enabled();
    static void setEnabled(bool on);

    // Runs `leave` now with the gate off; with it on, shows the task over the display root of
    // `onScreen` and runs `leave` only once it is solved. While a task is up, further asks are
    // ignored: one link at a time.
    static void ask(platform::DisplayObject& onScreen, std::function<void()> leave);
    static bool showing();
    // Takes the task away without following the link.
    static void close();

    // The task on show, for tests and screenshots; null when none is.
    static privacy::TbParentsTask* task();
    static platform::Sprite* panel();
};

}  // namespace tallybird
