#pragma once

#include <functional>
#include <memory>

#include "platform/core/Easing.h"
#include "platform/core/EventDispatcher.h"
#include "platform/display/DisplayObject.h"
#include "platform/render/ColorTransform.h"

namespace platform {

class Tween;

// An entrance or exit effect on a display object, driven by a tween.
//  - Zoom: the object grows from nothing to its own scale (in) or shrinks to nothing (out),
//    about its registration point.
//  - PhotoBurst: a photographic flash. In: the object appears from a white overexposure (colour
//    offsets from +255 down to its own) while its alpha rises from 0 to its own. Out: the
//    reverse, burning out to white as it fades away.
// Each kind touches only its own properties (scale; or alpha and colour transform), so a zoom
// and a burst can run on one object together. At the end an "in" leaves the object exactly as
// it was before; an "out" restores those properties too but leaves the object hidden, so it
// shows as before once made visible again. Starting a transition of a kind already running on
// the object ends the running one first, restoring the object.
class Transition : public EventDispatcher, public std::enable_shared_from_this<Transition> {
  public:
    static constexpr const char* TRANSITION_IN_DONE = "transitionInDone";
    static constexpr const char* TRANSITION_OUT_DONE = "transitionOutDone";
    enum class Type { Zoom, PhotoBurst };
    enum class Direction { In, Out };

    // Runs by itself until done; the result may be dropped.
    static std::shared_ptr<Transition> start(const std::shared_ptr<DisplayObject>& target,
                                             Type type, Direction direction, double seconds = 1,
                                             EasingFunction easing = Easing::strongEaseOut);

    // Ends at once, restoring the object (an "out" also hides it); no event follows.
    void stop();

    Type type() const { return _type; }
    Direction direction() const { return _direction; }
    bool running() const { return _running; }
    bool isOn(const DisplayObject& object) const { return _targetKey == &object; }
    void setOnFinish(std::function<void()> fn) { _onFinish = std::move(fn); }

    ~Transition() override;

  private:
    Transition(const std::shared_ptr<DisplayObject>& target, Type type, Direction direction);
    void begin(double seconds, EasingFunction easing);
    // `shown`: 0 gone, 1 fully there.
    void render(double shown);
    void restore();
    void finish();

    std::weak_ptr<DisplayObject> _target;
    const DisplayObject* _targetKey;
    Type _type;
    Direction _direction;
    bool _running = false;
    double _scaleX = 1, _scaleY = 1, _alpha = 1;
    ColorTransform _color;
    std::shared_ptr<Tween> _tween;
    std::function<void()> _onFinish;
};

}  // namespace platform
