#include "platform/motion/Transition.h"

#include <algorithm>
#include <vector>

#include "platform/motion/Tween.h"

namespace platform {
namespace {
// Transitions under way, so that a new one of the same kind on the same object can end the
// old one before it takes the object's state as its own.
std::vector<std::weak_ptr<Transition>>& underWay() {
    static std::vector<std::weak_ptr<Transition>> list;
    return list;
}
}  // namespace

Transition::Transition(const std::shared_ptr<DisplayObject>& target, Type type, Direction direction)
    : _target(target), _targetKey(target.get()), _type(type), _direction(direction) {}

Transition::~Transition() = default;

std::shared_ptr<Transition> Transition::start(const std::shared_ptr<DisplayObject>& target,
                                              Type type, Direction direction, double seconds,
                                              EasingFunction easing) {
    auto& list = underWay();
    std::erase_if(list, [](const std::weak_ptr<Transition>& w) { return w.expired(); });
    for (size_t i = 0; i < list.size(); ++i) {
        auto other = list[i].lock();
        if (other && other->_running && other->_targetKey == target.get() && other->_type == type)
            other->stop();
    }
    auto t = std::shared_ptr<Transition>(new Transition(target, type, direction));
    if (target) t->begin(seconds, std::move(easing));
    return t;
}

void Transition::begin(double seconds, EasingFunction easing) {
    auto o = _target.lock();
    _scaleX = o->scaleX();
    _scaleY = o->scaleY();
    _alpha = o->alpha();
    _color = o->colorTransform();
    _running = true;
    underWay().push_back(weak_from_this());
    if (_direction == Direction::In) o->setVisible(true);
    double from = _direction == Direction::In ? 0 : 1;
    // The tween's setter keeps this transition alive while it runs; finish() and stop() drop
    // the tween, which breaks the loop.
    auto self = shared_from_this();
    _tween = Tween::create([self](double shown) { self->render(shown); }, std::move(easing), from,
                           1 - from, seconds);
    _tween->setOnFinish([self] { self->finish(); });
    _tween->start();
    if (!_tween->isPlaying() && _running) {
        restore();
        _running = false;
        _tween.reset();
    }
}

void Transition::render(double shown) {
    if (!_running) return;
    auto o = _target.lock();
    if (!o) return;
    if (_type == Type::Zoom) {
        o->setScaleX(_scaleX * shown);
        o->setScaleY(_scaleY * shown);
        return;
    }
    ColorTransform c = _color;
    double burst = 255 * (1 - shown);
    c.redOffset += burst;
    c.greenOffset += burst;
    c.blueOffset += burst;
    o->setColorTransform(c);
    o->setAlpha(_alpha * std::clamp(shown, 0.0, 1.0));
}

void Transition::restore() {
    auto o = _target.lock();
    if (!o) return;
    if (_type == Type::Zoom) {
        o->setScaleX(_scaleX);
        o->setScaleY(_scaleY);
    } else {
        o->setAlpha(_alpha);
        o->setColorTransform(_color);
    }
    if (_direction == Direction::Out) o->setVisible(false);
}

void Transition::stop() {
    if (!_running) return;
    restore();
    _running = false;
    if (_tween) _tween->stop();
    _tween.reset();
}

void Transition::finish() {
    if (!_running) return;
    restore();
    _running = false;
    _tween.reset();
    // Keep this object alive through the listeners even if they drop every other reference.
    auto keep = shared_from_this();
    dispatch(_direction == Direction::In ? TRANSITION_IN_DONE : TRANSITION_OUT_DONE);
    if (_onFinish) _onFinish();
}

}  // namespace platform
