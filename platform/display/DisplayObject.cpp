/*
 * Places an object in the display tree, routes events through its ancestors and draws it. Geometry
 * starts from contentBounds() in local space and climbs the parent chain through
 * concatenatedMatrix(), which the bounds and hit tests build on. Drawing enters at renderTo(),
 * which settles colour and visibility, then calls renderContent() directly or through a cached,
 * filtered picture. That picture is redrawn only when the description of its inputs changes, so
 * whatever affects its pixels must be described.
 */
#include "platform/display/DisplayObject.h"

#include <atomic>
#include <cmath>

#include "platform/display/DisplayContainer.h"
#include "platform/display/Stage.h"
#include "platform/render/RasterCache.h"
#include "platform/render/SoftwareCanvas.h"

namespace platform {
namespace {
// Numbers start at 1 and stay distinct across threads; relaxed order is enough because nothing but
// uniqueness is needed.
std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> serial{0};
    return serial.fetch_add(1, std::memory_order_relaxed) + 1;
}
}  // namespace

DisplayObject::DisplayObject() : _serial(nextSerial()) {}
DisplayObject::~DisplayObject() = default;

// Keeps the angle above -180 and up to 180: 270 becomes -90, and -180 becomes 180.
void DisplayObject::setRotation(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    _rotation = r;
}

double DisplayObject::width() const {
    return transform().applyToRect(contentBounds()).width;
}
double DisplayObject::height() const {
    return transform().applyToRect(contentBounds()).height;
}

// Replaces the scale rather than multiplying it: content 50 wide set to 100 gives 2, whatever the
// scale was. Content without width keeps its scale, which avoids a division by zero.
void DisplayObject::setWidth(double w) {
    double base = contentBounds().width;
    if (base > 0) _scaleX = w / base;
}

void DisplayObject::setHeight(double h) {
    double base = contentBounds().height;
    if (base > 0) _scaleY = h / base;
}

// Null while the topmost ancestor is not a Stage, as in a detached subtree.
Stage* DisplayObject::stage() const {
    const DisplayObject* top = this;
    while (top->_parent) top = top->_parent;
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(top));
}

DisplayObject* DisplayObject::root() {
    DisplayObject* top = this;
    while (top->_parent) top = top->_parent;
    return top;
}

// Leaves out the topmost object's name, so a root gives empty text.
std::string DisplayObject::path() const {
    std::string out;
    for (const DisplayObject* o = this; o && o->_parent; o = o->_parent)
        out = o->_name + (out.empty() ? "" : "." + out);
    return out;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = transform();
    for (const DisplayObject* p = _parent; p; p = p->_parent) {
        if (dynamic_cast<const Stage*>(p)) break;  // the stage's own transform is the window's
        m = p->transform().multiplied(m);
    }
    return m;
}

// Goes through the shared outer space: up from this object, then down into `space` by its inverse.
// A null `space` keeps the outer coordinates.
Rect DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix toSpace = concatenatedMatrix();
    if (space) toSpace = space->concatenatedMatrix().inverted().multiplied(toSpace);
    return toSpace.applyToRect(contentBounds());
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

bool DisplayObject::hitTestPoint(double x, double y, bool shape) const {
    Point local = globalToLocal({x, y});
    return hitTestLocal(local, shape);
}

bool DisplayObject::hitTestLocal(Point local, bool) const {
    return contentBounds().contains(local);
}

DisplayObject* DisplayObject::pointerTarget(Point global) {
    if (!_visible || !_mouseEnabled) return nullptr;
    return hitTestLocal(globalToLocal(global), true) ? this : nullptr;
}

bool DisplayObject::dispatchEvent(Event& event) {
    // Keep every object on the route alive: a handler may take part of the tree away.
    std::vector<std::shared_ptr<DisplayObject>> keep;
    // Nearest parent first, and fixed before any handler runs, so moving the object during
    // delivery does not change who is visited. Capturing walks it backwards, bubbling forwards.
    std::vector<DisplayObject*> route;
    for (DisplayContainer* p = _parent; p; p = p->_parent) {
        route.push_back(p);
        if (auto s = p->weak_from_this().lock()) keep.push_back(std::move(s));
    }
    if (auto self = weak_from_this().lock()) keep.push_back(std::move(self));

    event._target = this;
    event._phase = EventPhase::Capturing;
    for (auto it = route.rbegin(); it != route.rend() && !event._stopped; ++it)
        (*it)->deliver(event, true);
    if (!event._stopped) {
        event._phase = EventPhase::AtTarget;
        deliver(event, false);
    }
    if (event.bubbles()) {
        event._phase = EventPhase::Bubbling;
        for (auto it = route.begin(); it != route.end() && !event._stopped; ++it)
            (*it)->deliver(event, false);
    }
    event._currentTarget = nullptr;
    return !event.isDefaultPrevented();
}

void DisplayObject::renderTo(Canvas& canvas, const Matrix& toCanvas,
                             const ColorTransform& inherited, bool smoothing) {
    ColorTransform own = _color;
    own.alphaMultiplier *= _alpha;
    ColorTransform color = inherited.concat(own);
    // A positive alpha offset can still show pixels when the multiplier is zero, so both must be
    // spent before drawing is skipped.
    if (color.alphaMultiplier <= 0 && color.alphaOffset <= 0) return;
    // A collapsed object (a scale of 0 is how art hides things) covers no pixel, and a canvas
    // left with its singular transform would draw nothing more of the frame.
    if (toCanvas.a * toCanvas.d - toCanvas.b * toCanvas.c == 0) return;
    if (!_filters.empty())
        renderFiltered(canvas, toCanvas, color, smoothing);
    else
        renderContent(canvas, toCanvas, color, smoothing);
}

void DisplayObject::renderFiltered(Canvas& canvas, const Matrix& toCanvas,
                                   const ColorTransform& color, bool smoothing) {
    Rect bounds = contentBounds();
    if (bounds.isEmpty()) return;
    double scale = RasterCache::quantize(toCanvas.maxScale());
    double margin = 0;
    // Margins add up because each filter works on the previous one's result. The sum is in layer
    // pixels, rounded up, then turned into local units: 5.2 pixels at scale 2 become 6 / 2 = 3
    // units.
    for (const auto& f : _filters) margin += f->margin(scale);
    margin = std::ceil(margin) / scale;
    Rect area{bounds.x - margin, bounds.y - margin, bounds.width + 2 * margin,
              bounds.height + 2 * margin};
    // Limits the layer to about 4096 pixels a side: an area 5000 units wide drops to a scale of
    // 0.8192.
    scale = std::min({scale, 4096 / area.width, 4096 / area.height});
    int w = std::max(1, int(std::ceil(area.width * scale)));
    int h = std::max(1, int(std::ceil(area.height * scale)));
    if (!_filterLayer) _filterLayer = std::make_unique<FilterLayer>();
    FilterLayer& layer = *_filterLayer;
    // A new picture is blank, so the remembered look must go too; otherwise an unchanged
    // description would skip the redraw and show nothing.
    if (!layer.picture || layer.picture->width() != w || layer.picture->height() != h) {
        layer.picture = std::make_unique<BitmapData>(w, h, true);
        layer.look.forget();
    }
    // Everything the layer's pixels come from; its place on the canvas and the colour it is
    // shown in are not among them.
    layer.look.begin();
    layer.look.add(scale);
    layer.look.add(area.x);
    layer.look.add(area.y);
    layer.look.add(smoothing);
    for (const auto& f : _filters) f->describe(layer.look);
    describeContent(layer.look);
    if (layer.look.finish()) {
        {
            SoftwareCanvas onLayer(*layer.picture);
            onLayer.clear(0);
            // Moves the area's top left corner to pixel (0, 0), margin included, before scaling up
            // to the layer's resolution.
            Matrix inner =
                Matrix::scaling(scale, scale).multiplied(Matrix::translation(-area.x, -area.y));
            // Drawn without the inherited colour, which drawBitmap applies below; a fade can
            // therefore reuse the layer.
            renderContent(onLayer, inner, {}, smoothing);
        }
        for (const auto& f : _filters) f->apply(*layer.picture, scale);
        // A filter that wrote without saying so still counts as a change.
        layer.picture->markChanged();
    }
    // Undoes the layer's own scale and shift, so pixel (0, 0) lands on the area's corner in local
    // space and then follows `toCanvas`.
    Matrix place = toCanvas.multiplied(Matrix::translation(area.x, area.y))
                       .multiplied(Matrix::scaling(1 / scale, 1 / scale));
    canvas.drawBitmap(*layer.picture, place, color, smoothing);
}

void DisplayObject::describeLook(FrameSignature& out) const {
    // The serial tells apart two objects whose properties are all equal, so swapping one for the
    // other still changes the signature.
    out.add(_serial);
    out.add(_x);
    out.add(_y);
    out.add(_scaleX);
    out.add(_scaleY);
    out.add(_rotation);
    out.add(_alpha);
    out.add(_color);
    // The count comes first so that filter data cannot be mistaken for the content's data that
    // follows.
    out.add(std::uint64_t(_filters.size()));
    for (const auto& f : _filters) {
        if (f)
            f->describe(out);
        else
            out.addUnknown();
    }
    describeContent(out);
}

}  // namespace platform
