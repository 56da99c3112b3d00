#pragma once

#include "platform/core/Event.h"
#include "platform/core/Point.h"
#include "platform/display/DisplayObject.h"

namespace platform {

// Mouse and touch arrive as one pointer. Positions are in the design space of the stage.
class PointerEvent : public Event {
  public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";
    // Bubbles from the object under the pointer; delta() in lines, positive when the wheel
    // turns away from the player.
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";

    PointerEvent(std::string type, bool bubbles, Point stagePoint, bool buttonDown,
                 double delta = 0)
        : Event(std::move(type), bubbles), _stage(stagePoint), _down(buttonDown), _delta(delta) {}

    double stageX() const { return _stage.x; }
    double stageY() const { return _stage.y; }
    bool buttonDown() const { return _down; }
    double delta() const { return _delta; }
    // The position in the space of the object the event is being delivered to.
    Point local() const {
        auto* o = dynamic_cast<DisplayObject*>(currentTarget() ? currentTarget() : target());
        return o ? o->globalToLocal(_stage) : _stage;
    }
    // The object the pointer came from (over) or goes to (out), if any.
    DisplayObject* relatedObject() const { return _related; }
    void setRelatedObject(DisplayObject* o) { _related = o; }

  private:
    Point _stage;
    bool _down;
    double _delta;
    DisplayObject* _related = nullptr;
};

}  // namespace platform
