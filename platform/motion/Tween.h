#pragma once

#include <functional>
#include <memory>

#include "platform/core/Easing.h"
#include "platform/core/EventDispatcher.h"
#include "platform/display/DisplayObject.h"

namespace platform {

class Tweens;

// Moves one number from `begin` to `finish` over a duration given in seconds but counted in
// ticks at the stage's frame rate, so a paused or slow game never skips part of a motion.
// start() sets `begin` at once; each later tick moves one step, and the last step lands on
// `finish` exactly, then dispatches "motionFinish" and calls onFinish. Running tweens are held
// by the application's Tweens service, so a started tween needs no other owner.
class Tween : public EventDispatcher, public std::enable_shared_from_this<Tween> {
  public:
    static constexpr const char* MOTION_FINISH = "motionFinish";
    enum class Property { X, Y, ScaleX, ScaleY, Alpha, Rotation };
    using Setter = std::function<void(double)>;

    // The target is held weakly: a tween of an object that is gone stops without a word.
    static std::shared_ptr<Tween> create(const std::shared_ptr<DisplayObject>& target,
                                         Property property, EasingFunction easing, double begin,
                                         double finish, double seconds);
    static std::shared_ptr<Tween> create(Setter setter, EasingFunction easing, double begin,
                                         double finish, double seconds);

    // From the beginning; restarting a running tween starts it over.
    void start();
    // Holds the tween where it is; resume() carries on from there.
    void stop();
    void resume();

    bool isPlaying() const { return _playing; }
    bool finished() const { return _frames > 0 && _frame >= _frames; }
    double position() const { return _value; }
    double begin() const { return _begin; }
    double finish() const { return _finish; }
    double duration() const { return _seconds; }
    // Ticks the whole motion takes, fixed when it starts.
    int totalTicks() const { return _frames; }
    void setOnFinish(std::function<void()> fn) { _onFinish = std::move(fn); }

    ~Tween() override;

  private:
    friend class Tweens;
    Tween(Setter setter, EasingFunction easing, double begin, double finish, double seconds);
    void setValue(double v);
    void step();

    Setter _setter;
    EasingFunction _easing;
    double _begin, _finish, _seconds;
    double _value;
    int _frames = 0;
    int _frame = 0;
    bool _playing = false;
    Tweens* _manager = nullptr;
    std::function<void()> _onFinish;
};

}  // namespace platform
