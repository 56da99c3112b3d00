/*
 * A display object that pairs an editable drawing with the raster made from it and the version
 * that raster was made for.
 */
#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"
#include "platform/render/RasterCache.h"

namespace platform {

// Vector art and nothing else.
class Shape : public DisplayObject {
  public:
    Graphics& graphics() { return _graphics; }
    Rect contentBounds() const override { return _graphics.bounds(); }

  protected:
    void renderContent(Canvas& canvas, const Matrix& toCanvas, const ColorTransform& color,
                       bool smoothing) final;
    void describeContent(FrameSignature& signature) const final {
        signature.add(_graphics.version());
    }
    bool hitTestLocal(Point local, bool shape) const override;

  private:
    Graphics _graphics;
    mutable RasterCache _cache;
    // Drawings count versions from 0, so this start value matches none of them and the first use
    // invalidates the cache.
    mutable std::uint64_t _cachedVersion = ~0ull;
};

}  // namespace platform
