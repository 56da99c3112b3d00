/*
 * Turns window input, ticks and frames into work on the display tree. Pointer positions are mapped
 * to the design space, the object under them is found and recorded, and then the event is
 * dispatched to it, so over and out events come before the move, press, release or wheel that
 * caused them. A tick first gathers listeners and playing sprites and then runs them. Drawing
 * applies one design-to-window scale to the children.
 */
#include "platform/display/Stage.h"

#include <algorithm>

#include "platform/display/Sprite.h"

namespace platform {

Stage::Stage() {
    setName("stage");
    becomeLive();
    _tickListeners.reserve(64);
    _playing.reserve(256);
}

void Stage::setWindowSize(int width, int height) {
    // Sizes of zero or less are ignored: designToWindow() would have no inverse, and pointer input
    // depends on one.
    if (width <= 0 || height <= 0 || (width == _windowW && height == _windowH)) return;
    _windowW = width;
    _windowH = height;
    Event resized{Event::RESIZE};
    dispatchToSelf(resized);
}

Matrix Stage::designToWindow() const {
    return Matrix::scaling(_windowW / WIDTH, _windowH / HEIGHT);
}

namespace {
std::vector<DisplayObject*> chain(DisplayObject* o) {
    std::vector<DisplayObject*> out;
    for (; o; o = o->parent()) out.push_back(o);
    return out;  // from the object up to the stage
}
}  // namespace

void Stage::updateOver(Point design) {
    _pointer = design;
    DisplayObject* hit = DisplayContainer::pointerTarget(design);
    changeOver(hit ? hit->shared_from_this() : shared_from_this(), design);
}

// Falls back to the stage itself, so the object left behind gets its out events at the last known
// position.
void Stage::pointerLeave() {
    changeOver(shared_from_this(), _pointer);
}

// The new target is stored before events go out, so handlers already find it in place. Only the
// parts of the two chains that differ roll: going from a button to an icon in the same panel sends
// roll out to the button and roll over to the icon, and neither to the panel or the stage.
void Stage::changeOver(const DisplayObjectPtr& target, Point design) {
    DisplayObjectPtr old = _over.lock();
    if (target == old) return;
    _over = target;
    std::vector<DisplayObject*> oldChain = chain(old.get()), newChain = chain(target.get());
    auto inChain = [](const std::vector<DisplayObject*>& c, DisplayObject* o) {
        return std::find(c.begin(), c.end(), o) != c.end();
    };
    if (old && old->stage() == this) {
        PointerEvent out{PointerEvent::MOUSE_OUT, true, design, _down};
        out.setRelatedObject(target.get());
        old->dispatchEvent(out);
        for (DisplayObject* o : oldChain) {
            // Everything above a shared ancestor is shared as well.
            if (inChain(newChain, o)) break;
            PointerEvent rollOut{PointerEvent::ROLL_OUT, false, design, _down};
            rollOut.setRelatedObject(target.get());
            o->dispatchToSelf(rollOut);
        }
    }
    // Walked from the stage down, so a parent rolls over before its children.
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
        if (inChain(oldChain, *it)) continue;
        PointerEvent rollOver{PointerEvent::ROLL_OVER, false, design, _down};
        rollOver.setRelatedObject(old.get());
        (*it)->dispatchToSelf(rollOver);
    }
    PointerEvent over{PointerEvent::MOUSE_OVER, true, design, _down};
    over.setRelatedObject(old.get());
    target->dispatchEvent(over);
    updateCursor();
}

void Stage::updateCursor() {
    _cursor = Cursor::Arrow;
    DisplayObjectPtr over = _over.lock();
    for (DisplayObject* o = over.get(); o; o = o->parent()) {
        auto* s = dynamic_cast<Sprite*>(o);
        if (s && s->buttonMode() && s->useHandCursor()) {
            _cursor = Cursor::Hand;
            return;
        }
    }
}

void Stage::pointerMove(Point window) {
    Point design = designToWindow().inverted().apply(window);
    updateOver(design);
    PointerEvent move{PointerEvent::MOUSE_MOVE, true, design, _down};
    if (DisplayObjectPtr target = _over.lock()) target->dispatchEvent(move);
}

void Stage::pointerDown(Point window) {
    Point design = designToWindow().inverted().apply(window);
    updateOver(design);
    _down = true;
    _pressed = _over;
    PointerEvent down{PointerEvent::MOUSE_DOWN, true, design, true};
    if (DisplayObjectPtr target = _over.lock()) target->dispatchEvent(down);
}

void Stage::pointerUp(Point window) {
    Point design = designToWindow().inverted().apply(window);
    updateOver(design);
    // Cleared after updateOver(), so over and out events on the way still report the button as
    // held.
    _down = false;
    DisplayObjectPtr target = _over.lock();
    DisplayObjectPtr pressed = _pressed.lock();
    _pressed.reset();
    if (!target) return;
    PointerEvent up{PointerEvent::MOUSE_UP, true, design, false};
    target->dispatchEvent(up);
    // A click needs press and release on the same object, and a mouse up handler may have just
    // taken it off the stage.
    if (pressed == target && target->stage() == this) {
        PointerEvent click{PointerEvent::CLICK, true, design, false};
        target->dispatchEvent(click);
    }
}

void Stage::pointerWheel(Point window, double delta) {
    if (delta == 0) return;
    Point design = designToWindow().inverted().apply(window);
    updateOver(design);
    PointerEvent wheel{PointerEvent::MOUSE_WHEEL, true, design, _down, delta};
    if (DisplayObjectPtr target = _over.lock()) target->dispatchEvent(wheel);
}

bool Stage::keyDown(int keyCode, unsigned charCode) {
    KeyEvent e{KeyEvent::KEY_DOWN, keyCode, charCode};
    return dispatchEvent(e);
}

void Stage::keyUp(int keyCode, unsigned charCode) {
    KeyEvent e{KeyEvent::KEY_UP, keyCode, charCode};
    dispatchEvent(e);
}

void Stage::collect(DisplayObject* node) {
    if (node->hasEventListener(Event::ENTER_FRAME))
        _tickListeners.push_back(node->shared_from_this());
    if (auto* s = dynamic_cast<Sprite*>(node); s && s->isPlaying() && s->totalFrames() > 1)
        _playing.push_back(std::static_pointer_cast<Sprite>(s->shared_from_this()));
    if (auto* c = dynamic_cast<DisplayContainer*>(node))
        for (const auto& k : c->children()) collect(k.get());
}

// Handlers may change the tree, so the walk is finished before any of them runs; the shared
// pointers keep the gathered objects alive, and objects added meanwhile wait for the next tick.
// Sprites advance after the listeners and are checked again, since a handler may have stopped or
// removed them.
void Stage::tick() {
    _tickListeners.clear();
    _playing.clear();
    collect(this);
    Event enterFrame{Event::ENTER_FRAME};
    for (const auto& o : _tickListeners) {
        if (o.get() != this && o->stage() != this) continue;  // taken off by an earlier handler
        o->dispatchToSelf(enterFrame);
    }
    for (const auto& s : _playing)
        if (s->stage() == this && s->isPlaying()) s->advance();
    _tickListeners.clear();
    _playing.clear();
}

void Stage::render(Canvas& canvas, std::uint32_t background) {
    canvas.beginFrame();
    canvas.clear(background);
    Matrix toWindow = designToWindow();
    for (const auto& c : children()) {
        if (!c->visible()) continue;
        c->renderTo(canvas, toWindow.multiplied(c->transform()), {});
    }
    canvas.endFrame();
}

// Lists what render() reads: the window size sets the scale, so it counts along with the
// background and the children. Anything new that render() reads must be added here, or a changed
// frame would pass for an equal one.
void Stage::describeFrame(FrameSignature& out, std::uint32_t background) const {
    out.add(_windowW);
    out.add(_windowH);
    out.add(background);
    describeChildren(out);
}

}  // namespace platform
