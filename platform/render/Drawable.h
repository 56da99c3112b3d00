#pragma once

#include "platform/core/Matrix.h"
#include "platform/render/ColorTransform.h"

namespace platform {

class Canvas;

// Something that paints itself onto a canvas. The display tree sits above the pictures it is
// drawn into, so a picture takes what it draws through this one call and never learns what a
// display object is.
class Drawable {
  public:
    virtual ~Drawable() = default;
    // Paints under `toCanvas` (own space to canvas pixels) with `color` applied.
    virtual void paintOnto(Canvas& canvas, const Matrix& toCanvas, const ColorTransform& color,
                           bool smoothing) = 0;
};

}  // namespace platform
