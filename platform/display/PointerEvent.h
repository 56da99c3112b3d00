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

    PointerEvent(std::string type, bool bubbles, Point stagePoint, bool buttonDown)
        : Event(std::move(type), bubbles), _stage(stagePoint), _down(buttonDown) {}

    double stageX() const { return _stage.x; }
    double stageY() const { return _stage.y; }
    bool buttonDown() const { return _down; }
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
    DisplayObject* _related = nullptr;
};

}  // namespace platform
