#include "platform/render/RasterCache.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/core/FreedMemory.h"

namespace platform {
namespace {
constexpr int MAX_SIDE = 4096;

// What a shared picture's pixels follow from: the art, its bounds and the raster scale.
struct Key {
    std::uint64_t name;
    double x, y, width, height, scale;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    size_t operator()(const Key& k) const {
        size_t h = std::hash<std::uint64_t>()(k.name);
        for (double v : {k.x, k.y, k.width, k.height, k.scale})
            h = h * 1000003u ^ std::hash<double>()(v);
        return h;
    }
};

Key keyOf(std::uint64_t name, const Rect& bounds, double scale) {
    // Plus zero: a negative zero is equal to zero and must hash alike.
    return {name,       bounds.x + 0.0, bounds.y + 0.0, bounds.width + 0.0, bounds.height + 0.0,
            scale + 0.0};
}

}  // namespace

std::uint64_t Painter::freshArtName() {
    static std::atomic<std::uint64_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed) + 1;
}

// One picture of art at one scale, shown by the caches that hold it (users). A cache's own art
// (name 0) is painted again by that cache's painter; shared art by the painter it keeps.
struct RasterCache::Raster final : PixelSource {
    std::uint64_t name = 0;
    Rect bounds;
    double scale = 0;
    Rect area;  // the bounds with a pixel of room for anti-aliased edges
    std::unique_ptr<BitmapData> bitmap;
    std::shared_ptr<const Painter> kept;
    const Painter* painter = nullptr;  // null while a cache's own art has changed
    int users = 0;
    std::uint64_t usedInFrame = 0;
    std::uint64_t readAt = 0;  // the frame (plus one) its pixels were last read in, 0: never
    std::uint64_t orphanedAt = 0;
    Raster* before = nullptr;
    Raster* after = nullptr;

    void make(double s, const Rect& b);
    void paintInto(BitmapData& picture) const;
    void remakePixels(BitmapData& picture) override;
};

namespace {
// Every picture of the process, so that the unused can be let go; the shared ones by key.
// Never destroyed: pictures kept for a next screen may outlive the statics of other files.
struct Registry {
    RasterCache::Raster* first = nullptr;
    std::unordered_map<Key, RasterCache::Raster*, KeyHash> shared;
    std::vector<RasterCache::Raster*> orphans;
    std::uint64_t frames = 0;  // ticks passed, their frames composed or standing still
    // The clock when the frame shown last was composed, and whether ticks passed since without
    // one.
    std::uint64_t shown = 0;
    bool still = false;
};

Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

RasterCache::Raster* made() {
    Registry& reg = registry();
    auto* r = new RasterCache::Raster;
    r->after = reg.first;
    if (reg.first) reg.first->before = r;
    reg.first = r;
    return r;
}

void destroy(RasterCache::Raster* r) {
    Registry& reg = registry();
    if (r->before)
        r->before->after = r->after;
    else
        reg.first = r->after;
    if (r->after) r->after->before = r->before;
    if (r->name) reg.shared.erase(keyOf(r->name, r->bounds, r->scale));
    delete r;
}
}  // namespace

void RasterCache::Raster::make(double s, const Rect& b) {
    double pad = 1 / s;
    Rect a{b.x - pad, b.y - pad, b.width + 2 * pad, b.height + 2 * pad};
    int w = std::max(1, int(std::ceil(a.width * s)));
    int h = std::max(1, int(std::ceil(a.height * s)));
    if (!bitmap || bitmap->width() != w || bitmap->height() != h) {
        bitmap = std::make_unique<BitmapData>(w, h, true);
    } else if (bitmap->holdsPixels()) {
        bitmap->fillRect(bitmap->rect(), 0);
    } else {
        bitmap->holdBlankPixels();
    }
    scale = s;
    bounds = b;
    area = a;
    paintInto(*bitmap);
    bitmap->markChanged();
}

void RasterCache::Raster::paintInto(BitmapData& picture) const {
    if (!painter) return;
    cairo_t* cr = cairo_create(picture.cairoSurface());
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -area.x, -area.y);
    painter->paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(picture.cairoSurface());
}

void RasterCache::Raster::remakePixels(BitmapData& picture) {
    readAt = registry().frames + 1;
    paintInto(picture);
}

RasterCache::~RasterCache() {
    release();
}

void RasterCache::frameComposed() {
    Registry& reg = registry();
    if (reg.still) {
        // Art of the frame that stood still was shown until the tick before this one.
        for (Raster* r = reg.first; r; r = r->after)
            if (r->usedInFrame == reg.shown) r->usedInFrame = reg.frames - 1;
        reg.still = false;
    }
    reg.shown = reg.frames;
    passTick();
}

void RasterCache::frameStill() {
    registry().still = true;
    passTick();
}

int RasterCache::sharedPictures() {
    return int(registry().shared.size());
}

void RasterCache::passTick() {
    Registry& reg = registry();
    ++reg.frames;
    if (!reg.orphans.empty()) {
        size_t before = reg.orphans.size();
        std::erase_if(reg.orphans, [&](Raster* r) {
            if (reg.frames - r->orphanedAt < ORPHAN_TICKS) return false;
            destroy(r);
            return true;
        });
        if (reg.orphans.size() != before) FreedMemory::giveBack();
    }
    if (reg.frames % FORGET_EVERY_FRAMES == 0) forgetUnused();
}

void RasterCache::forgetUnused() {
    Registry& reg = registry();
    bool freed = false;
    for (Raster* r = reg.first; r; r = r->after) {
        // Pictures no cache shows go by the shorter rule of passTick.
        if (!r->bitmap || r->users == 0) continue;
        const std::uint64_t used =
            reg.still && r->usedInFrame == reg.shown ? reg.frames : r->usedInFrame;
        const bool large =
            std::uint64_t(r->bitmap->width()) * std::uint64_t(r->bitmap->height()) >= LARGE_PIXELS;
        if (reg.frames - used > (large ? FORGET_LARGE_AFTER_FRAMES : FORGET_AFTER_FRAMES)) {
            // The scale and bounds stay: a hit test before the next draw makes it at that scale.
            r->bitmap.reset();
            freed = true;
            continue;
        }
        bool readLately = r->readAt != 0 && reg.frames + 1 - r->readAt <= FORGET_AFTER_FRAMES;
        if (r->painter && r->bitmap->holdsPixels() && r->bitmap->copied() && !readLately) {
            r->bitmap->letGoOfPixels(*r);
            freed = true;
        }
    }
    if (freed) FreedMemory::giveBack();
}

double RasterCache::quantize(double scale) {
    if (!(scale > 0)) return 1;
    // Rounds up to a quarter power of two, so small zoom changes share a picture: 1.1 becomes
    // 2^0.25, about 1.19. The tiny subtraction stops rounding error from pushing an exact step to
    // the next.
    double steps = std::ceil(std::log2(scale) * 4 - 1e-9) / 4;
    return std::clamp(std::exp2(steps), 1.0 / 16, 16.0);
}

void RasterCache::invalidate() {
    _valid = false;
    // The painter of a cache's own art no longer paints what the picture shows.
    if (_raster && !_raster->name) _raster->painter = nullptr;
}

void RasterCache::adopt(Raster* raster) {
    if (raster->users == 0 && raster->name) std::erase(registry().orphans, raster);
    ++raster->users;
    _raster = raster;
}

void RasterCache::release() {
    Raster* r = _raster;
    if (!r) return;
    _raster = nullptr;
    if (--r->users > 0) return;
    if (!r->name || !r->bitmap) {
        destroy(r);
        return;
    }
    Registry& reg = registry();
    r->orphanedAt = reg.frames;
    reg.orphans.push_back(r);
    // The renderer's copy is all a next screen needs to draw it.
    if (r->bitmap->holdsPixels() && r->bitmap->copied()) r->bitmap->letGoOfPixels(*r);
}

const BitmapData* RasterCache::sharedPicture(std::uint64_t name, double s, const Rect& bounds,
                                             const Painter& painter) {
    Registry& reg = registry();
    const Key key = keyOf(name, bounds, s);
    // A key that is not equal to itself (not a number) would never be found again.
    if (!(key == key)) return nullptr;
    Raster* r = nullptr;
    if (auto it = reg.shared.find(key); it != reg.shared.end()) {
        r = it->second;
    } else {
        std::shared_ptr<const Painter> kept = painter.keepArt();
        if (!kept) return nullptr;
        r = made();
        r->name = name;
        r->bounds = bounds;
        r->scale = s;
        r->kept = std::move(kept);
        r->painter = r->kept.get();
        reg.shared.emplace(key, r);
    }
    if (r != _raster) {
        release();
        adopt(r);
    }
    if (!r->bitmap) r->make(s, bounds);
    r->usedInFrame = reg.frames;
    _scale = s;
    _bounds = bounds;
    _valid = true;
    return r->bitmap.get();
}

const BitmapData* RasterCache::picture(double scale, const Rect& bounds, const Painter& painter) {
    if (bounds.isEmpty()) return nullptr;
    Registry& reg = registry();
    double s = quantize(scale);
    s = std::min({s, MAX_SIDE / bounds.width, MAX_SIDE / bounds.height});
    Raster* r = _raster;
    if (_valid && r && r->bitmap && s == r->scale && bounds == r->bounds) {
        r->usedInFrame = reg.frames;
        if (!r->name) r->painter = &painter;
        return r->bitmap.get();
    }
    if (std::uint64_t name = painter.artName())
        if (const BitmapData* shared = sharedPicture(name, s, bounds, painter)) return shared;
    if (!r || r->name) {
        release();
        adopt(r = made());
    }
    r->painter = &painter;
    r->usedInFrame = reg.frames;
    r->make(s, bounds);
    _scale = s;
    _bounds = bounds;
    _valid = true;
    return r->bitmap.get();
}

void RasterCache::draw(Canvas& canvas, const Matrix& toCanvas, const ColorTransform& color,
                       bool smoothing, const Rect& bounds, const Painter& painter) {
    const BitmapData* bmp = picture(toCanvas.maxScale(), bounds, painter);
    if (!bmp) return;
    const Raster& r = *_raster;
    Matrix place = toCanvas.multiplied(Matrix::translation(r.area.x, r.area.y))
                       .multiplied(Matrix::scaling(1 / r.scale, 1 / r.scale));
    canvas.drawBitmap(*bmp, place, color, smoothing);
}

bool RasterCache::covers(Point local, const Rect& bounds, const Painter& painter) {
    if (!bounds.contains(local)) return false;
    bool held = _raster && _raster->bitmap;
    bool kept = _valid && held && _bounds == bounds;
    // A picture let go is made again at the scale it was drawn at, so hits land as they did.
    bool forgotten = !held && _scale > 0 && _bounds == bounds;
    const BitmapData* bmp =
        kept ? _raster->bitmap.get() : picture(forgotten ? _scale : 1, bounds, painter);
    if (!bmp) return false;
    Raster& r = *_raster;
    if (!r.name) r.painter = &painter;
    r.readAt = registry().frames + 1;
    int px = int((local.x - r.area.x) * r.scale), py = int((local.y - r.area.y) * r.scale);
    return (bmp->getPixel32(px, py) >> 24) != 0;
}

}  // namespace platform
