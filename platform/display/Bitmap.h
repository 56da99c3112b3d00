/*
 * Places a shared picture in the display tree: one BitmapData supplies the bounds, the drawing,
 * the frame description and the hit test, and without one the object has empty bounds, paints
 * nothing and takes no hits.
 */
#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/render/BitmapData.h"

namespace platform {

// Shows a BitmapData; many Bitmaps may share one picture.
class Bitmap : public DisplayObject {
  public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = true)
        : _data(std::move(data)), _smoothing(smoothing) {}

    const std::shared_ptr<BitmapData>& bitmapData() const { return _data; }
    void setBitmapData(std::shared_ptr<BitmapData> data) { _data = std::move(data); }
    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool s) { _smoothing = s; }

    Rect contentBounds() const override { return _data ? _data->rect() : Rect{}; }

  protected:
    void renderContent(Canvas& canvas, const Matrix& toCanvas, const ColorTransform& color,
                       bool smoothing) final {
        // Both the caller and the bitmap must ask for smoothing; either one can turn it off.
        if (_data) canvas.drawBitmap(*_data, toCanvas, color, smoothing && _smoothing);
    }
    // The picture by its id and version: a shared picture drawn into shows here too.
    void describeContent(FrameSignature& signature) const final {
        signature.add(_data ? _data->id() : std::uint64_t(0));
        signature.add(_data ? _data->version() : std::uint64_t(0));
        signature.add(_smoothing);
    }
    bool hitTestLocal(Point local, bool shape) const override {
        if (!_data || !_data->rect().contains(local)) return false;
        // The top byte of a pixel is its alpha, so 0x00FFFFFF misses and 0x01000000 hits. The
        // check above has already turned away points outside the picture.
        return !shape || (_data->getPixel32(int(local.x), int(local.y)) >> 24) != 0;
    }

  private:
    std::shared_ptr<BitmapData> _data;
    bool _smoothing;
};

}  // namespace platform
