#pragma once

#include "platform/core/Matrix.h"
#include "platform/render/BitmapData.h"
#include "platform/render/ColorTransform.h"
#include "platform/render/PixelBox.h"

namespace platform {

// Where the display tree is drawn. Every visible leaf arrives as one textured quad: a picture,
// the transform from its pixels to the canvas, and the colour transform in force. The software
// canvas composites with pixman; the desktop canvas batches the quads on the GPU.
class Canvas {
  public:
    virtual ~Canvas() = default;
    // Called before the first drawing of a frame.
    virtual void beginFrame() {}
    // Fills the canvas (within the clip) with one colour.
    virtual void clear(std::uint32_t argb) = 0;
    // Limits what clear() and drawBitmap() touch to one box; null: the whole canvas again.
    virtual void setClip(const PixelBox* box) = 0;
    // Whether a quad drawn under a clip gives, inside it, exactly the pixels it gives unclipped.
    // Where not (SDL's software renderer, like cairo, places a transformed picture in fixed
    // point relative to the area it composites, so a clip can move its samples by a rounding
    // step), only quads that lie
    // wholly inside the clip, or that are unturned and scaled by powers of two (placed exactly
    // wherever the area begins), may be drawn clipped.
    virtual bool clipsExactly() const { return true; }
    // Whether a picture drawn unturned, unscaled, untinted and at whole pixels comes out pixel
    // for pixel as it is, so that where it is opaque nothing drawn beneath it shows and what
    // lies there need not be drawn at all.
    virtual bool copiesExactly() const { return false; }
    // Called when a whole frame has been drawn; a canvas kept from frame to frame publishes
    // its pixels here.
    virtual void endFrame() {}
    virtual void drawBitmap(const BitmapData& picture, const Matrix& toCanvas,
                            const ColorTransform& color, bool smoothing) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

}  // namespace platform
