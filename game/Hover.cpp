#include "game/Hover.h"

#include "platform/display/DisplayContainer.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"

namespace game {

using platform::Event;
using platform::PointerEvent;

Hover::Hover(platform::Application& app, platform::EventDispatcher& pointerRoot, SoundBoard& sounds,
             const std::vector<std::shared_ptr<platform::Transition>>& transitions)
    : _app(app), _pointerRoot(pointerRoot), _sounds(sounds), _transitions(transitions) {}

Hover::~Hover() {
    stopListening();
}

void Hover::addHover(platform::DisplayObject& control) {
    control.removeEventListeners(PointerEvent::ROLL_OVER);
    control.addEventListener(PointerEvent::ROLL_OVER, [this](Event& e) { itemOverFun(e); });
}

void Hover::itemOverFun(Event& event) {
    auto* control = dynamic_cast<platform::DisplayObject*>(event.currentTarget());
    if (!control) return;
    if (overMc.lock()) outFun(event);
    _sounds.rollsound1();
    // A control still zooming in would grow under the hover and shrink back to less than its
    // own size at the out: it arrives at once instead.
    for (const auto& t : _transitions)
        if (t->running() && t->type() == platform::Transition::Type::Zoom && t->isOn(*control))
            t->stop();
    overMc = control->shared_from_this();
    _rest = {control->scaleX(), control->scaleY(), 0, 0};
    control->setScaleX(control->scaleX() + 0.2);
    control->setScaleY(control->scaleY() + 0.2);
    // Grown near an edge, it moves in rather than being cut by the window.
    platform::Rect b = control->getBounds(nullptr);
    double dx = 0, dy = 0;
    if (b.x < 0) dx = -b.x;
    if (b.x + b.width > platform::Stage::WIDTH) dx = platform::Stage::WIDTH - (b.x + b.width);
    if (b.y < 0) dy = -b.y;
    if (b.y + b.height > platform::Stage::HEIGHT) dy = platform::Stage::HEIGHT - (b.y + b.height);
    if ((dx != 0 || dy != 0) && control->parent()) {
        platform::Point from = control->parent()->globalToLocal({b.x, b.y});
        platform::Point to = control->parent()->globalToLocal({b.x + dx, b.y + dy});
        _rest.shiftX = to.x - from.x;
        _rest.shiftY = to.y - from.y;
        control->setPosition(control->x() + _rest.shiftX, control->y() + _rest.shiftY);
    }
    // Grown and moved in, the control may no longer be under the pointer: the press would then
    // land beside it, the out would shrink it back under the pointer, and the release would
    // meet it again, so the tap would lose its click. It stays at rest instead.
    if (!underPointer(*control)) {
        control->setScaleX(_rest.scaleX);
        control->setScaleY(_rest.scaleY);
        control->setPosition(control->x() - _rest.shiftX, control->y() - _rest.shiftY);
        _rest.shiftX = _rest.shiftY = 0;
    }
    stopListening();
    _out = _pointerRoot.addEventListener(
        PointerEvent::MOUSE_OUT, [this](Event& e) { outFun(e); }, true);
}

bool Hover::underPointer(platform::DisplayObject& control) {
    platform::Stage& stage = _app.stage();
    platform::DisplayObject* hit = stage.pointerTarget({stage.mouseX(), stage.mouseY()});
    if (hit == &control) return true;
    auto* container = dynamic_cast<platform::DisplayContainer*>(&control);
    return container && hit && container->contains(hit);
}

void Hover::outFun(Event&) {
    stopListening();
    auto control = overMc.lock();
    overMc.reset();
    if (!control) return;
    control->setScaleX(_rest.scaleX);
    control->setScaleY(_rest.scaleY);
    control->setPosition(control->x() - _rest.shiftX, control->y() - _rest.shiftY);
    _rest = {};
}

void Hover::stopListening() {
    if (_out) _pointerRoot.removeEventListener(_out);
    _out = 0;
}

}  // namespace game
