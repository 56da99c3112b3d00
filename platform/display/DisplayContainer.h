#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform {

// A display object with ordered children (index 0 is drawn first, at the back) and optional
// vector art of its own drawn beneath them.
class DisplayContainer : public DisplayObject {
  public:
    DisplayContainer();
    ~DisplayContainer() override;

    // Adding a child that already has a parent moves it. Returns the child.
    DisplayObject* addChild(DisplayObjectPtr child);
    DisplayObject* addChildAt(DisplayObjectPtr child, int index);
    template <class T>
    T* add(std::shared_ptr<T> child) {
        T* raw = child.get();
        addChild(std::move(child));
        return raw;
    }
    // Returns the removed child (null if it was not a child).
    DisplayObjectPtr removeChild(DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();

    int numChildren() const { return int(_children.size()); }
    DisplayObject* getChildAt(int index) const;
    DisplayObject* getChildByName(std::string_view name) const;
    template <class T>
    T* child(std::string_view name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, int index);
    void bringToFront(DisplayObject* child);
    // True for the object itself and anything below it.
    bool contains(const DisplayObject* object) const;
    // Looks up a descendant by dot-separated instance names ("p2.nextBtn").
    DisplayObject* find(std::string_view path) const;
    const std::vector<DisplayObjectPtr>& children() const { return _children; }

    // False: "children take no taps"; the container itself is reported instead.
    bool mouseChildren() const { return _mouseChildren; }
    void setMouseChildren(bool v) { _mouseChildren = v; }

    Graphics& graphics();

    Rect contentBounds() const override;
    DisplayObject* pointerTarget(Point global) override;

  protected:
    void renderContent(Canvas& canvas, const Matrix& toCanvas, const ColorTransform& color,
                       bool smoothing) final;
    void describeContent(FrameSignature& signature) const final;
    bool hitTestLocal(Point local, bool shape) const override;
    void becomeLive() override;
    // The visible children's descriptions, in drawing order, after their number.
    void describeChildren(FrameSignature& signature) const;
    // Hooks for subclasses that track where children came from (the timeline).
    virtual void childRemoved(DisplayObject*) {}

  private:
    struct GraphicsArt;
    void attach(DisplayObjectPtr child, int index);

    std::vector<DisplayObjectPtr> _children;
    bool _mouseChildren = true;
    std::unique_ptr<GraphicsArt> _art;
};

}  // namespace platform
