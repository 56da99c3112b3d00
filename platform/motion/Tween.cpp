/*
 * Turns a duration into a whole number of ticks and feeds a setter one eased value per tick.
 * start() writes the first value and hands the tween to the Tweens service, whose pump() calls
 * step() while _playing is set. stop() only clears that flag, and the service lets go of the tween
 * at the end of its next pass. Until then _manager stays set, which is how start() and resume()
 * avoid adding it to the list twice.
 */
#include "platform/motion/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/motion/Tweens.h"

namespace platform {

Tween::Tween(Setter setter, EasingFunction easing, double begin, double finish, double seconds)
    : _setter(std::move(setter)),
      _easing(easing ? std::move(easing) : EasingFunction(Easing::none)),
      _begin(begin),
      _finish(finish),
      _seconds(std::max(0.0, seconds)),
      _value(begin) {}

Tween::~Tween() = default;

std::shared_ptr<Tween> Tween::create(Setter setter, EasingFunction easing, double begin,
                                     double finish, double seconds) {
    return std::shared_ptr<Tween>(
        new Tween(std::move(setter), std::move(easing), begin, finish, seconds));
}

std::shared_ptr<Tween> Tween::create(const std::shared_ptr<DisplayObject>& target,
                                     Property property, EasingFunction easing, double begin,
                                     double finish, double seconds) {
    std::weak_ptr<DisplayObject> weak = target;
    // The setter needs a reference to the tween, so the tween is made first without one. That
    // reference is weak because a strong one would make the tween own itself.
    auto tween = create(nullptr, std::move(easing), begin, finish, seconds);
    std::weak_ptr<Tween> self = tween;
    tween->_setter = [weak, self, property](double v) {
        auto o = weak.lock();
        if (!o) {
            if (auto t = self.lock()) t->stop();
            return;
        }
        switch (property) {
            case Property::X:
                o->setX(v);
                break;
            case Property::Y:
                o->setY(v);
                break;
            case Property::ScaleX:
                o->setScaleX(v);
                break;
            case Property::ScaleY:
                o->setScaleY(v);
                break;
            case Property::Alpha:
                o->setAlpha(v);
                break;
            case Property::Rotation:
                o->setRotation(v);
                break;
        }
    };
    return tween;
}

void Tween::setValue(double v) {
    _value = v;
    if (_setter) _setter(v);
}

void Tween::start() {
    Application* app = Application::current();
    if (!app) {
        Log::line("[Platform] tween not started: no application is running");
        return;
    }
    Tweens& tweens = app->service<Tweens>();
    // Half a second at 25 frames a second is 12.5, rounded to 13 ticks. A duration of 0 still gets
    // one tick, which keeps the division in step() valid.
    _frames = std::max(1, int(std::lround(_seconds * tweens.frameRate())));
    _frame = 0;
    _playing = true;
    setValue(_begin);
    // The first setValue() can already stop the tween, for instance when its target is gone, so
    // the flag is checked again.
    if (_playing && _manager != &tweens) tweens.add(shared_from_this());
}

void Tween::stop() {
    _playing = false;
}

void Tween::resume() {
    if (_playing || _frames == 0 || finished()) return;
    Application* app = Application::current();
    if (!app) return;
    _playing = true;
    Tweens& tweens = app->service<Tweens>();
    if (_manager != &tweens) tweens.add(shared_from_this());
}

void Tween::step() {
    if (!_playing) return;
    ++_frame;
    if (_frame >= _frames) {
        _frame = _frames;
        // Cleared before the callbacks so that a listener may call start() again; the service then
        // finds _playing set and keeps the tween.
        _playing = false;
        setValue(_finish);
        dispatch(MOTION_FINISH);
        if (_onFinish) _onFinish();
        return;
    }
    double t = double(_frame) / _frames;
    setValue(_begin + (_finish - _begin) * _easing(t));
}

}  // namespace platform
