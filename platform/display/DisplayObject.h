#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Matrix.h"
#include "platform/render/Canvas.h"
#include "platform/render/ColorTransform.h"
#include "platform/render/Drawable.h"
#include "platform/render/Filter.h"
#include "platform/render/FrameSignature.h"

namespace platform {

class DisplayContainer;
class Stage;

// A node of the display tree: a transform (position, scale, rotation in degrees), alpha,
// visibility, a colour transform and filters. Parents own their children through shared_ptr;
// a child knows its parent by a plain pointer that the parent clears when it lets go.
class DisplayObject : public EventDispatcher,
                      public Drawable,
                      public std::enable_shared_from_this<DisplayObject> {
  public:
    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    double x() const { return _x; }
    double y() const { return _y; }
    double scaleX() const { return _scaleX; }
    double scaleY() const { return _scaleY; }
    double rotation() const { return _rotation; }
    double alpha() const { return _alpha; }
    bool visible() const { return _visible; }
    void setX(double v) { _x = v; }
    void setY(double v) { _y = v; }
    void setPosition(double x, double y) { _x = x, _y = y; }
    void setScaleX(double v) { _scaleX = v; }
    void setScaleY(double v) { _scaleY = v; }
    void setScale(double v) { _scaleX = _scaleY = v; }
    // Degrees, normalised into (-180, 180].
    void setRotation(double degrees);
    void setAlpha(double v) { _alpha = v; }
    void setVisible(bool v) { _visible = v; }

    // Size of the bounds in the parent's space; setting one rescales to match (a text field
    // resizes its box instead).
    double width() const;
    double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    const ColorTransform& colorTransform() const { return _color; }
    void setColorTransform(const ColorTransform& c) { _color = c; }
    const std::vector<std::shared_ptr<Filter>>& filters() const { return _filters; }
    void setFilters(std::vector<std::shared_ptr<Filter>> filters) { _filters = std::move(filters); }

    // False: the object itself never becomes the target of a pointer event ("not tappable");
    // for a container, its children still may.
    bool mouseEnabled() const { return _mouseEnabled; }
    void setMouseEnabled(bool v) { _mouseEnabled = v; }

    DisplayContainer* parent() const { return _parent; }
    Stage* stage() const;
    // The top of the tree this object hangs in (itself when it has no parent).
    DisplayObject* root();
    // The dot-separated instance names from the stage (or the top of the tree) down to here.
    std::string path() const;

    Matrix transform() const { return Matrix::compose(_x, _y, _scaleX, _scaleY, _rotation); }
    // Maps this object's space to the stage's design space.
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
    Point globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

    // Bounds of the art and the children, in this object's own space.
    virtual Rect contentBounds() const = 0;
    // Bounds expressed in the space of `space` (nullptr: the stage's design space).
    Rect getBounds(const DisplayObject* space) const;
    bool hitTestObject(const DisplayObject& other) const;
    // A design-space point. With `shape`, only painted pixels count; else the bounding box.
    bool hitTestPoint(double x, double y, bool shape = false) const;
    // The object that a pointer at this design-space point would reach, or null.
    virtual DisplayObject* pointerTarget(Point global);

    // Three-phase flow through the display tree for objects on it.
    bool dispatchEvent(Event& event) override;
    // Delivers to this object's own listeners only, as for broadcast events like the tick.
    bool dispatchToSelf(Event& event) { return EventDispatcher::dispatchEvent(event); }

    // Draws the object under `toCanvas` (its own space to canvas pixels); skips invisible ones.
    void renderTo(Canvas& canvas, const Matrix& toCanvas, const ColorTransform& color,
                  bool smoothing = true);
    void paintOnto(Canvas& canvas, const Matrix& toCanvas, const ColorTransform& color,
                   bool smoothing) override {
        renderTo(canvas, toCanvas, color, smoothing);
    }

    // Writes everything renderTo() reads into `signature`: this object's transform, alpha,
    // colour transform, filters and its content (art, picture, text, children). Two equal
    // descriptions draw alike, which is how the window knows a frame need not be drawn again.
    void describeLook(FrameSignature& signature) const;

    // An object is live once it hangs in a live tree (the stage is live; so is whatever a live
    // object adopts). Pose scripts run only on live sprites, so a script can rely on its parents.
    bool isLive() const { return _live; }

  protected:
    virtual void becomeLive() { _live = true; }

    // Leaves draw their art; containers draw their children.
    virtual void renderContent(Canvas& canvas, const Matrix& toCanvas, const ColorTransform& color,
                               bool smoothing) = 0;
    // Writes everything renderContent() reads beyond the object's own transform, colour and
    // filters. Whatever draws itself overrides both or neither: the kinds of the runtime make
    // their renderContent final so no subclass can draw what its description leaves out, and
    // a kind that does not describe itself is taken to change every frame.
    virtual void describeContent(FrameSignature& signature) const { signature.addUnknown(); }
    // In own space; `shape` asks for painted pixels rather than the box.
    virtual bool hitTestLocal(Point local, bool shape) const;

  private:
    friend class DisplayContainer;
    void renderFiltered(Canvas& canvas, const Matrix& toCanvas, const ColorTransform& color,
                        bool smoothing);

    std::string _name;
    // Never reused, unlike an address: a description names the object it drew by it.
    std::uint64_t _serial;
    double _x = 0, _y = 0, _scaleX = 1, _scaleY = 1, _rotation = 0, _alpha = 1;
    bool _visible = true;
    bool _mouseEnabled = true;
    bool _live = false;
    ColorTransform _color;
    std::vector<std::shared_ptr<Filter>> _filters;
    DisplayContainer* _parent = nullptr;
    // The off-screen layer of a filtered object and the description of what it was drawn
    // from: a layer described alike is kept as it is, neither drawn nor filtered again, so
    // its picture keeps its version and the GPU keeps its texture.
    struct FilterLayer {
        std::unique_ptr<BitmapData> picture;
        FrameSignature look;
    };
    std::unique_ptr<FilterLayer> _filterLayer;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace platform
