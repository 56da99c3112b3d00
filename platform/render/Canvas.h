#pragma once

#include "platform/core/Matrix.h"
#include "platform/render/BitmapData.h"
#include "platform/render/ColorTransform.h"

namespace platform {

// Where the display tree is drawn. Every visible leaf arrives as one textured quad: a picture,
// the transform from its pixels to the canvas, and the colour transform in force. The software
// canvas composites with cairo; the desktop canvas batches the quads on the GPU.
class Canvas {
  public:
    virtual ~Canvas() = default;
    virtual void clear(std::uint32_t argb) = 0;
    // Called when a whole frame has been drawn; a canvas kept from frame to frame publishes
    // its pixels here.
    virtual void endFrame() {}
    virtual void drawBitmap(const BitmapData& picture, const Matrix& toCanvas,
                            const ColorTransform& color, bool smoothing) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

}  // namespace platform
