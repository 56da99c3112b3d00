/*
 * Keeps one rendered picture of some vector art and reuses it while the rounded scale and the
 * bounds stay the same. Drawing and hit testing both go through picture(), which also sets the
 * _area and _scale they need to map between art and pixels.
 */
#include "platform/render/RasterCache.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
constexpr int MAX_SIDE = 4096;
}

double RasterCache::quantize(double scale) {
    if (!(scale > 0)) return 1;
    // Rounds up to a quarter power of two, so small zoom changes share a picture: 1.1 becomes
    // 2^0.25, about 1.19. The tiny subtraction stops rounding error from pushing an exact step to
    // the next.
    double steps = std::ceil(std::log2(scale) * 4 - 1e-9) / 4;
    return std::clamp(std::exp2(steps), 1.0 / 16, 16.0);
}

const BitmapData* RasterCache::picture(double scale, const Rect& bounds, const Painter& painter) {
    if (bounds.isEmpty()) return nullptr;
    double s = quantize(scale);
    s = std::min({s, MAX_SIDE / bounds.width, MAX_SIDE / bounds.height});
    // The painter is not compared, so changed art with equal bounds gets the old picture while
    // _valid stays set.
    if (_valid && _bitmap && s == _scale && bounds == _bounds) return _bitmap.get();
    // One pixel of border, in art units, leaves room for softened edges.
    double pad = 1 / s;
    Rect area{bounds.x - pad, bounds.y - pad, bounds.width + 2 * pad, bounds.height + 2 * pad};
    int w = std::max(1, int(std::ceil(area.width * s)));
    int h = std::max(1, int(std::ceil(area.height * s)));
    if (!_bitmap || _bitmap->width() != w || _bitmap->height() != h)
        _bitmap = std::make_unique<BitmapData>(w, h, true);
    else
        _bitmap->fillRect(_bitmap->rect(), 0);
    cairo_t* cr = cairo_create(_bitmap->cairoSurface());
    cairo_scale(cr, s, s);
    cairo_translate(cr, -area.x, -area.y);
    painter.paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(_bitmap->cairoSurface());
    _bitmap->markChanged();
    _scale = s;
    _bounds = bounds;
    _area = area;
    _valid = true;
    return _bitmap.get();
}

void RasterCache::draw(Canvas& canvas, const Matrix& toCanvas, const ColorTransform& color,
                       bool smoothing, const Rect& bounds, const Painter& painter) {
    const BitmapData* bmp = picture(toCanvas.maxScale(), bounds, painter);
    if (!bmp) return;
    Matrix place = toCanvas.multiplied(Matrix::translation(_area.x, _area.y))
                       .multiplied(Matrix::scaling(1 / _scale, 1 / _scale));
    canvas.drawBitmap(*bmp, place, color, smoothing);
}

bool RasterCache::covers(Point local, const Rect& bounds, const Painter& painter) {
    if (!bounds.contains(local)) return false;
    const BitmapData* bmp =
        (_valid && _bitmap && _bounds == bounds) ? _bitmap.get() : picture(1, bounds, painter);
    if (!bmp) return false;
    // The border keeps these offsets from going negative.
    int px = int((local.x - _area.x) * _scale), py = int((local.y - _area.y) * _scale);
    return (bmp->getPixel32(px, py) >> 24) != 0;
}

}  // namespace platform
