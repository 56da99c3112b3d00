#pragma once

#include "platform/render/Canvas.h"

typedef struct _cairo cairo_t;

namespace platform {

// Composites into a BitmapData with cairo. Used by the headless backend, by BitmapData::draw and
// for the off-screen layers of filtered objects.
class SoftwareCanvas : public Canvas {
  public:
    explicit SoftwareCanvas(BitmapData& target);
    ~SoftwareCanvas() override;
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    void clear(std::uint32_t argb) override;
    void setClip(const PixelBox* box) override;
    bool clipsExactly() const override { return false; }
    void endFrame() override;
    void drawBitmap(const BitmapData& picture, const Matrix& toCanvas, const ColorTransform& color,
                    bool smoothing) override;
    int width() const override { return _target.width(); }
    int height() const override { return _target.height(); }
    BitmapData& target() { return _target; }

  private:
    BitmapData& _target;
    cairo_t* _cr;
};

}  // namespace platform
