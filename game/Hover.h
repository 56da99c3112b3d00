#pragma once

#include <memory>
#include <vector>

#include "game/SoundBoard.h"
#include "platform/app/Application.h"
#include "platform/core/Event.h"
#include "platform/core/EventDispatcher.h"
#include "platform/display/DisplayObject.h"
#include "platform/motion/Transition.h"

namespace game {

// The hover effect of the game's controls: a control under the pointer grows by 0.2 until the
// next pointer-out anywhere, with the roll-over sound. One control at a time is enlarged.
class Hover {
  public:
    // `pointerRoot` holds everything the player can point at (the game root), so its capture
    // phase sees every pointer-out of the display. `transitions` are the entrance effects
    // running on the current screen.
    Hover(platform::Application& app, platform::EventDispatcher& pointerRoot, SoundBoard& sounds,
          const std::vector<std::shared_ptr<platform::Transition>>& transitions);
    ~Hover();
    Hover(const Hover&) = delete;
    Hover& operator=(const Hover&) = delete;

    // Gives a control the effect.
    void addHover(platform::DisplayObject& control);
    // The roll-over and pointer-out handlers.
    void itemOverFun(platform::Event& event);
    void outFun(platform::Event& event);

    // The control that is enlarged; weak, since the control goes away with its screen.
    std::weak_ptr<platform::DisplayObject> overMc;

  private:
    // Whether the pointer is over the control or one of its parts.
    bool underPointer(platform::DisplayObject& control);
    void stopListening();

    platform::Application& _app;
    platform::EventDispatcher& _pointerRoot;
    SoundBoard& _sounds;
    const std::vector<std::shared_ptr<platform::Transition>>& _transitions;
    platform::ListenerId _out = 0;
    // How the control under the hover looked before it grew, and how far it was moved to stay
    // inside the design area.
    struct Rest {
        double scaleX = 1, scaleY = 1;
        double shiftX = 0, shiftY = 0;
    } _rest;
};

}  // namespace game
