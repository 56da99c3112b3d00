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
    // Pictures are composited with pixman directly, each canvas pixel sampled where the
    // transform alone puts it, so clipping never moves a sample.
    bool clipsExactly() const override { return true; }
    bool copiesExactly() const override { return true; }
    void endFrame() override;
    void drawBitmap(const BitmapData& picture, const Matrix& toCanvas, const ColorTransform& color,
                    bool smoothing) override;
    int width() const override { return _target.width(); }
    int height() const override { return _target.height(); }
    BitmapData& target() { return _target; }

  private:
    // Composites with pixman; false where it cannot (a picture format it is not given), and
    // cairo draws instead.
    bool composite(const BitmapData& source, const Matrix& toCanvas, double alpha, bool smoothing);

    // Rows of canvas composited at a time for a turned picture.
    static constexpr int TURNED_BAND_ROWS = 8;

    BitmapData& _target;
    cairo_t* _cr;
    PixelBox _clip{0, 0, _target.width(), _target.height()};
};

}  // namespace platform
