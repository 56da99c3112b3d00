#include "platform/render/RasterCache.h"

#include <cairo.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
constexpr int MAX_SIDE = 4096;
RasterCache* g_first = nullptr;
std::uint64_t g_frames = 0;
// The clock when the frame shown last was composed, and whether ticks passed since without one.
std::uint64_t g_shown = 0;
bool g_still = false;
}  // namespace

RasterCache::RasterCache() : _after(g_first), _usedInFrame(g_frames) {
    if (g_first) g_first->_before = this;
    g_first = this;
}

RasterCache::~RasterCache() {
    if (_before)
        _before->_after = _after;
    else
        g_first = _after;
    if (_after) _after->_before = _before;
}

void RasterCache::frameComposed() {
    if (g_still) {
        // Art of the frame that stood still was shown until the tick before this one.
        for (RasterCache* c = g_first; c; c = c->_after)
            if (c->_usedInFrame == g_shown) c->_usedInFrame = g_frames - 1;
        g_still = false;
    }
    g_shown = g_frames;
    ++g_frames;
    if (g_frames % FORGET_EVERY_FRAMES == 0) forgetUnused();
}

void RasterCache::frameStill() {
    g_still = true;
    ++g_frames;
    if (g_frames % FORGET_EVERY_FRAMES == 0) forgetUnused();
}

void RasterCache::forgetUnused() {
    bool freed = false;
    for (RasterCache* c = g_first; c; c = c->_after) {
        if (!c->_bitmap) continue;
        const std::uint64_t used =
            g_still && c->_usedInFrame == g_shown ? g_frames : c->_usedInFrame;
        const bool large =
            std::uint64_t(c->_bitmap->width()) * std::uint64_t(c->_bitmap->height()) >=
            LARGE_PIXELS;
        if (g_frames - used > (large ? FORGET_LARGE_AFTER_FRAMES : FORGET_AFTER_FRAMES)) {
            // The scale and bounds stay: a hit test before the next draw makes it at that scale.
            c->_bitmap.reset();
            c->_valid = false;
            freed = true;
            continue;
        }
        bool readLately = c->_readAt != 0 && g_frames + 1 - c->_readAt <= FORGET_AFTER_FRAMES;
        if (c->_valid && c->_painter && c->_bitmap->holdsPixels() && c->_bitmap->copied() &&
            !readLately) {
            c->_bitmap->letGoOfPixels(*c);
            freed = true;
        }
    }
#ifdef __GLIBC__
    // Pictures are large and freed in the middle of the heap, which the allocator keeps unless
    // asked to hand its free pages back.
    if (freed) malloc_trim(0);
#endif
}

double RasterCache::quantize(double scale) {
    if (!(scale > 0)) return 1;
    double steps = std::ceil(std::log2(scale) * 4 - 1e-9) / 4;
    return std::clamp(std::exp2(steps), 1.0 / 16, 16.0);
}

void RasterCache::paintInto(BitmapData& bitmap, const Painter& painter) const {
    cairo_t* cr = cairo_create(bitmap.cairoSurface());
    cairo_scale(cr, _scale, _scale);
    cairo_translate(cr, -_area.x, -_area.y);
    painter.paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(bitmap.cairoSurface());
}

void RasterCache::remakePixels(BitmapData& picture) {
    _readAt = g_frames + 1;
    paintInto(picture, *_painter);
}

const BitmapData* RasterCache::picture(double scale, const Rect& bounds, const Painter& painter) {
    if (bounds.isEmpty()) return nullptr;
    _usedInFrame = g_frames;
    _painter = &painter;
    double s = quantize(scale);
    s = std::min({s, MAX_SIDE / bounds.width, MAX_SIDE / bounds.height});
    if (_valid && _bitmap && s == _scale && bounds == _bounds) return _bitmap.get();
    double pad = 1 / s;
    Rect area{bounds.x - pad, bounds.y - pad, bounds.width + 2 * pad, bounds.height + 2 * pad};
    int w = std::max(1, int(std::ceil(area.width * s)));
    int h = std::max(1, int(std::ceil(area.height * s)));
    if (!_bitmap || _bitmap->width() != w || _bitmap->height() != h) {
        _bitmap = std::make_unique<BitmapData>(w, h, true);
    } else if (_bitmap->holdsPixels()) {
        _bitmap->fillRect(_bitmap->rect(), 0);
    } else {
        _bitmap->holdBlankPixels();
    }
    _scale = s;
    _bounds = bounds;
    _area = area;
    paintInto(*_bitmap, painter);
    _bitmap->markChanged();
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
    _painter = &painter;
    _readAt = g_frames + 1;
    bool kept = _valid && _bitmap && _bounds == bounds;
    // A picture let go is made again at the scale it was drawn at, so hits land as they did.
    bool forgotten = !_bitmap && _scale > 0 && _bounds == bounds;
    const BitmapData* bmp = kept ? _bitmap.get() : picture(forgotten ? _scale : 1, bounds, painter);
    if (!bmp) return false;
    int px = int((local.x - _area.x) * _scale), py = int((local.y - _area.y) * _scale);
    return (bmp->getPixel32(px, py) >> 24) != 0;
}

}  // namespace platform
