/*
 * Keeps the ordered child list and the parent pointers in step, and carries drawing, frame
 * description, bounds and pointer hits down the tree. Adding and removing go through attach() and
 * removeChildAt(), which dispatch events whose handlers may change the tree, so both look at the
 * state again afterwards. Becoming live comes after the stage events and runs from parent to
 * child. The container's own vector art lies beneath its children and is drawn through a cache
 * tied to the art's version.
 */
#include "platform/display/DisplayContainer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/display/Stage.h"

namespace platform {

struct DisplayContainer::GraphicsArt {
    Graphics graphics;
    RasterCache cache;
    std::uint64_t version = ~0ull;
    // Goes through the version rather than being told of changes: callers draw into the Graphics
    // directly, and the cache is dropped at the next use after that.
    RasterCache& fresh() {
        if (version != graphics.version()) {
            cache.invalidate();
            version = graphics.version();
        }
        return cache;
    }
};

namespace {
void broadcast(DisplayObject* object, const char* type) {
    // Each object gets an Event of its own, so a handler that stops one does not silence the
    // objects further down.
    Event e{type};
    object->dispatchEvent(e);
    if (auto* c = dynamic_cast<DisplayContainer*>(object)) {
        // Copy: a handler may change the children while we walk them.
        auto kids = c->children();
        for (const auto& k : kids)
            if (k->parent() == c) broadcast(k.get(), type);
    }
}
}  // namespace

DisplayContainer::DisplayContainer() = default;
DisplayContainer::~DisplayContainer() {
    // Children may outlive the container when someone else holds them; their plain parent pointer
    // must not dangle.
    for (auto& c : _children) c->_parent = nullptr;
}

DisplayObject* DisplayContainer::addChild(DisplayObjectPtr child) {
    return addChildAt(std::move(child), numChildren());
}

DisplayObject* DisplayContainer::addChildAt(DisplayObjectPtr child, int index) {
    if (!child) return nullptr;
    DisplayObject* raw = child.get();
    // Adopting an ancestor would close a loop, and walks up the parents such as stage() would then
    // never end.
    if (raw == this || (dynamic_cast<DisplayContainer*>(raw) &&
                        static_cast<DisplayContainer*>(raw)->contains(this))) {
        Log::line("[Platform] a display object cannot be added inside itself: " + raw->name());
        return nullptr;
    }
    if (raw->_parent == this) {
        setChildIndex(raw, index);
        return raw;
    }
    if (raw->_parent) raw->_parent->removeChild(raw);
    // Clamped only now, because handlers run by the removal above may have changed the number of
    // children.
    attach(std::move(child), std::clamp(index, 0, numChildren()));
    return raw;
}

void DisplayContainer::attach(DisplayObjectPtr child, int index) {
    DisplayObject* raw = child.get();
    // Copied, not moved: the local pointer keeps the child alive if a handler below removes it.
    _children.insert(_children.begin() + index, child);
    raw->_parent = this;
    Event added{Event::ADDED, true};
    raw->dispatchEvent(added);
    // The parent is compared again after each dispatch, since a handler may have moved the child
    // elsewhere; the remaining steps then belong to its new container.
    if (stage() && raw->_parent == this) broadcast(raw, Event::ADDED_TO_STAGE);
    if (isLive() && raw->_parent == this && !raw->isLive()) raw->becomeLive();
}

void DisplayContainer::becomeLive() {
    // Marked live before the children are visited, so a child that a script adds meanwhile goes
    // live in attach() and is skipped by the check below.
    DisplayObject::becomeLive();
    auto kids = _children;  // scripts that run below may change the children
    for (const auto& k : kids)
        if (k->parent() == this && !k->isLive()) k->becomeLive();
}

DisplayObjectPtr DisplayContainer::removeChild(DisplayObject* child) {
    int index = getChildIndex(child);
    if (index < 0) return nullptr;
    return removeChildAt(index);
}

DisplayObjectPtr DisplayContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    // This reference keeps the child alive through the handlers and is what the caller receives.
    // The events go out while the child is still attached, so they can travel through its old
    // ancestors.
    DisplayObjectPtr child = _children[size_t(index)];
    Event removed{Event::REMOVED, true};
    child->dispatchEvent(removed);
    if (stage()) broadcast(child.get(), Event::REMOVED_FROM_STAGE);
    // The handlers may have moved the child already.
    auto it = std::find(_children.begin(), _children.end(), child);
    // If a handler has taken the child away, its parent pointer may already name another container
    // and must be left as it is.
    if (it != _children.end()) {
        _children.erase(it);
        child->_parent = nullptr;
        childRemoved(child.get());
    }
    return child;
}

void DisplayContainer::removeChildren() {
    while (!_children.empty()) removeChildAt(numChildren() - 1);
}

DisplayObject* DisplayContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return _children[size_t(index)].get();
}

// With duplicate names the lowest index wins, that is, the child furthest back.
DisplayObject* DisplayContainer::getChildByName(std::string_view name) const {
    for (const auto& c : _children)
        if (c->name() == name) return c.get();
    return nullptr;
}

int DisplayContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < _children.size(); ++i)
        if (_children[i].get() == child) return int(i);
    return -1;
}

void DisplayContainer::setChildIndex(DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) return;
    index = std::clamp(index, 0, numChildren() - 1);
    if (from == index) return;
    // Holds the child while it is out of the list, as the erase might otherwise drop its last
    // owner. The index counts in the final order: moving A to 2 in A, B, C leaves B, C after the
    // erase and gives B, C, A.
    DisplayObjectPtr keep = _children[size_t(from)];
    _children.erase(_children.begin() + from);
    _children.insert(_children.begin() + index, std::move(keep));
}

void DisplayContainer::bringToFront(DisplayObject* child) {
    setChildIndex(child, numChildren() - 1);
}

bool DisplayContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent())
        if (o == this) return true;
    return false;
}

// For "p2.nextBtn" the first turn finds "p2" here and the second finds "nextBtn" inside it. A step
// through something that is no container gives null, as does an empty path.
DisplayObject* DisplayContainer::find(std::string_view path) const {
    const DisplayContainer* at = this;
    DisplayObject* found = nullptr;
    while (!path.empty()) {
        if (!at) return nullptr;
        size_t dot = path.find('.');
        found = at->getChildByName(path.substr(0, dot));
        if (!found) return nullptr;
        if (dot == std::string_view::npos) break;
        path.remove_prefix(dot + 1);
        at = dynamic_cast<DisplayContainer*>(found);
    }
    return found;
}

Graphics& DisplayContainer::graphics() {
    // Made on first request, so containers without vector art carry only a null pointer.
    if (!_art) _art = std::make_unique<GraphicsArt>();
    return _art->graphics;
}

Rect DisplayContainer::contentBounds() const {
    Rect r = _art ? _art->graphics.bounds() : Rect{};
    for (const auto& c : _children) {
        if (!c->visible()) continue;
        // A child's box is mapped into this space before it is joined: a 10 by 10 box at its
        // origin, scaled by 2 and placed at x 20, adds x 20 to 40 and y 0 to 20.
        r = r.united(c->transform().applyToRect(c->contentBounds()));
    }
    return r;
}

void DisplayContainer::renderContent(Canvas& canvas, const Matrix& toCanvas,
                                     const ColorTransform& color, bool smoothing) {
    if (_art && !_art->graphics.empty())
        _art->fresh().draw(canvas, toCanvas, color, smoothing, _art->graphics.bounds(),
                           _art->graphics);
    for (size_t i = 0; i < _children.size(); ++i) {
        DisplayObject* c = _children[i].get();
        if (!c->visible()) continue;
        c->renderTo(canvas, toCanvas.multiplied(c->transform()), color, smoothing);
    }
}

void DisplayContainer::describeContent(FrameSignature& out) const {
    out.add(_art ? _art->graphics.version() : std::uint64_t(0));
    describeChildren(out);
}

void DisplayContainer::describeChildren(FrameSignature& out) const {
    // The count first, so that where one child's words end and the next one's begin is never
    // in doubt.
    std::uint64_t shown = 0;
    for (const auto& c : _children) shown += c->visible() ? 1 : 0;
    out.add(shown);
    for (const auto& c : _children)
        if (c->visible()) c->describeLook(out);
}

// Without `shape` each child's box is tested singly, not the joined box: with children over x 0 to
// 10 and 20 to 30, a point at 15 misses. With `shape` the question goes down to the painted pixels
// of each descendant.
bool DisplayContainer::hitTestLocal(Point local, bool shape) const {
    if (_art && !_art->graphics.empty()) {
        if (!shape ? _art->graphics.bounds().contains(local)
                   : _art->fresh().covers(local, _art->graphics.bounds(), _art->graphics))
            return true;
    }
    for (const auto& c : _children) {
        if (!c->visible()) continue;
        Point inner = c->transform().inverted().apply(local);
        if (!shape) {
            if (c->contentBounds().contains(inner)) return true;
        } else if (c->hitTestLocal(inner, true)) {
            return true;
        }
    }
    return false;
}

DisplayObject* DisplayContainer::pointerTarget(Point global) {
    if (!visible()) return nullptr;
    if (_mouseChildren) {
        // From the front to the back, so the child drawn last gets the pointer first. This
        // container's own mouseEnabled() is not asked here; it only decides whether the container
        // itself may be the target.
        for (int i = numChildren() - 1; i >= 0; --i)
            if (DisplayObject* hit = _children[size_t(i)]->pointerTarget(global)) return hit;
    }
    // Art of children that are not tappable themselves still belongs to this container.
    if (mouseEnabled() && hitTestLocal(globalToLocal(global), true)) return this;
    return nullptr;
}

}  // namespace platform
