#include "platform/render/BitmapData.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include "platform/render/Drawable.h"
#include "platform/render/SoftwareCanvas.h"

namespace platform {
namespace {
// Pictures are also made by the picture service's decoding thread.
std::uint64_t nextBitmapId() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

// Scales each channel by alpha, with 127 added to round to nearest: 0x80FF0000 becomes 0x80800000,
// as (255 * 128 + 127) / 255 is 128.
std::uint32_t premultiply(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    auto ch = [&](int shift) { return (((argb >> shift) & 0xFF) * a + 127) / 255; };
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

// Undoes premultiply() up to rounding, which is coarse at low alpha: at alpha 1, a red of 200 is
// stored as 1 and reads back as 255. The cap at 255 covers raw pixels whose channel exceeds their
// alpha.
std::uint32_t unpremultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 255 || a == 0) return a == 0 ? 0 : p;
    auto ch = [&](int shift) { return std::min(255u, (((p >> shift) & 0xFF) * 255 + a / 2) / a); };
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}
}  // namespace

// Negative sizes become 0 and give an empty buffer. _pixels is sized from the clamped members, so
// it must stay declared after them.
BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillArgb)
    : _width(std::max(0, width)),
      _height(std::max(0, height)),
      _transparent(transparent),
      _pixels(size_t(_width) * size_t(_height),
              premultiply(transparent ? fillArgb : (fillArgb | 0xFF000000u))),
      _id(nextBitmapId()) {}

namespace {
// Pictures the decoding thread made in passing die there too; the list is taken on the game's.
std::mutex g_goneLock;
std::atomic<int> g_goneWatchers{0};
std::vector<std::uint64_t> g_gone;
}  // namespace

BitmapData::~BitmapData() {
    if (_surface) cairo_surface_destroy(_surface);
    if (g_goneWatchers.load(std::memory_order_relaxed) > 0) {
        std::lock_guard<std::mutex> hold(g_goneLock);
        g_gone.push_back(_id);
    }
}

void BitmapData::watchGone(bool watch) {
    std::lock_guard<std::mutex> hold(g_goneLock);
    int now = g_goneWatchers.load() + (watch ? 1 : -1);
    if (now <= 0) {
        now = 0;
        std::vector<std::uint64_t>().swap(g_gone);
    }
    g_goneWatchers.store(now);
}

void BitmapData::takeGone(std::vector<std::uint64_t>& into) {
    std::lock_guard<std::mutex> hold(g_goneLock);
    into.insert(into.end(), g_gone.begin(), g_gone.end());
    g_gone.clear();
}

void BitmapData::letGoOfPixels(PixelSource& source) {
    if (_source || _pixels.empty()) return;
    if (_surface) {
        cairo_surface_destroy(_surface);
        _surface = nullptr;
    }
    std::vector<std::uint32_t>().swap(_pixels);
    _tinted.reset();
    _tintedVersion = 0;
    _source = &source;
}

void BitmapData::holdBlankPixels() {
    if (!_source) return;
    _source = nullptr;
    _pixels.assign(size_t(_width) * size_t(_height), 0);
}

void BitmapData::remake() const {
    PixelSource* source = _source;
    _source = nullptr;
    _pixels.assign(size_t(_width) * size_t(_height), 0);
    source->remakePixels(const_cast<BitmapData&>(*this));
    if (_surface) cairo_surface_flush(_surface);
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    holdPixels();
    if (_surface) cairo_surface_flush(_surface);
    return unpremultiply(_pixels[size_t(y) * size_t(_width) + size_t(x)]);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    if (!_transparent) argb |= 0xFF000000u;
    holdPixels();
    _pixels[size_t(y) * size_t(_width) + size_t(x)] = premultiply(argb);
    markChanged();
}

void BitmapData::fillRect(const Rect& area, std::uint32_t argb) {
    if (!_transparent) argb |= 0xFF000000u;
    int x0 = std::max(0, int(std::floor(area.x))), y0 = std::max(0, int(std::floor(area.y)));
    int x1 = std::min(_width, int(std::ceil(area.right())));
    int y1 = std::min(_height, int(std::ceil(area.bottom())));
    std::uint32_t p = premultiply(argb);
    holdPixels();
    for (int y = y0; y < y1; ++y)
        std::fill_n(_pixels.begin() + std::ptrdiff_t(size_t(y) * size_t(_width) + size_t(x0)),
                    std::max(0, x1 - x0), p);
    markChanged();
}

std::unique_ptr<BitmapData> BitmapData::clone() const {
    auto copy = std::make_unique<BitmapData>(_width, _height, _transparent);
    holdPixels();
    if (_surface) cairo_surface_flush(_surface);
    copy->_pixels = _pixels;
    return copy;
}

void BitmapData::draw(Drawable& source, const Matrix& matrix, const ColorTransform& color,
                      bool smoothing) {
    SoftwareCanvas canvas(*this);
    source.paintOnto(canvas, matrix, color, smoothing);
}

void BitmapData::markChanged() {
    ++_version;
    if (_surface) cairo_surface_mark_dirty(_surface);
}

cairo_surface_t* BitmapData::cairoSurface() const {
    holdPixels();
    if (!_surface) {
        auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(_pixels.data()));
        _surface = cairo_image_surface_create_for_data(
            data, _transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, _width, _height,
            _width * 4);
    }
    return _surface;
}

PixelBox BitmapData::inkBounds() const {
    if (!_transparent) return {0, 0, _width, _height};
    if (_inkVersion == _version) return _ink;
    holdPixels();
    if (_surface) cairo_surface_flush(_surface);
    auto row = [&](int y) { return _pixels.data() + size_t(y) * size_t(_width); };
    auto blankRow = [&](int y) {
        const std::uint32_t* p = row(y);
        return std::all_of(p, p + _width, [](std::uint32_t v) { return v == 0; });
    };
    int top = 0, bottom = _height;
    while (top < bottom && blankRow(top)) ++top;
    while (bottom > top && blankRow(bottom - 1)) --bottom;
    int left = _width, right = 0;
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* p = row(y);
        int x = 0;
        while (x < left && p[x] == 0) ++x;
        left = std::min(left, x);
        x = _width;
        while (x > right && p[x - 1] == 0) --x;
        right = std::max(right, x);
    }
    _ink = top < bottom ? PixelBox{left, top, right, bottom} : PixelBox{};
    _inkVersion = _version;
    return _ink;
}

PixelBox BitmapData::solidBounds() const {
    if (!_transparent) return {0, 0, _width, _height};
    if (_solidVersion == _version) return _solid;
    holdPixels();
    if (_surface) cairo_surface_flush(_surface);
    auto opaque = [&](int x, int y) {
        return (_pixels[size_t(y) * size_t(_width) + size_t(x)] >> 24) == 0xFF;
    };
    auto allOpaque = [&](const PixelBox& b) {
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x)
                if (!opaque(x, y)) return false;
        return true;
    };
    _solid = {};
    _solidVersion = _version;
    int cx = _width / 2, cy = _height / 2;
    if (_width == 0 || _height == 0 || !opaque(cx, cy)) return _solid;
    // The opaque runs across the middle, then shrunk (rounded corners, a soft edge) until
    // the box they span is opaque throughout.
    PixelBox cross{cx, cy, cx + 1, cy + 1};
    while (cross.x0 > 0 && opaque(cross.x0 - 1, cy)) --cross.x0;
    while (cross.x1 < _width && opaque(cross.x1, cy)) ++cross.x1;
    while (cross.y0 > 0 && opaque(cx, cross.y0 - 1)) --cross.y0;
    while (cross.y1 < _height && opaque(cx, cross.y1)) ++cross.y1;
    for (int inset = 0; inset * 2 < std::min(cross.width(), cross.height());
         inset = std::max(1, inset * 2)) {
        PixelBox b{cross.x0 + inset, cross.y0 + inset, cross.x1 - inset, cross.y1 - inset};
        if (allOpaque(b)) {
            _solid = b;
            break;
        }
    }
    return _solid;
}

const BitmapData& BitmapData::transformed(const ColorTransform& ct) const {
    if (_tinted && _tintedVersion == _version && _tintedWith == ct) return *_tinted;
    if (!_tinted || _tinted->_width != _width || _tinted->_height != _height)
        _tinted = std::make_unique<BitmapData>(_width, _height, true);
    holdPixels();
    if (_surface) cairo_surface_flush(_surface);
    // One table a channel: a tweened tint is made again on every frame of a transition, so the
    // per-pixel work is table look-ups and integer arithmetic only.
    std::uint8_t lutA[256], lutR[256], lutG[256], lutB[256];
    auto fill = [](std::uint8_t* lut, double mult, double offset) {
        for (int v = 0; v < 256; ++v)
            lut[v] = std::uint8_t(std::clamp(std::lround(v * mult + offset), 0L, 255L));
    };
    fill(lutA, ct.alphaMultiplier, ct.alphaOffset);
    fill(lutR, ct.redMultiplier, ct.redOffset);
    fill(lutG, ct.greenMultiplier, ct.greenOffset);
    fill(lutB, ct.blueMultiplier, ct.blueOffset);
    std::uint32_t* out = _tinted->_pixels.data();
    for (size_t i = 0; i < _pixels.size(); ++i) {
        std::uint32_t p = _pixels[i];
        std::uint32_t a = p >> 24;
        // A fully transparent pixel stays transparent: offsets tint the art, not its background.
        if (a == 0) {
            out[i] = 0;
            continue;
        }
        std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (a != 255) {
            r = std::min(255u, (r * 255 + a / 2) / a);
            g = std::min(255u, (g * 255 + a / 2) / a);
            b = std::min(255u, (b * 255 + a / 2) / a);
        }
        std::uint32_t na = lutA[a], nr = lutR[r], ng = lutG[g], nb = lutB[b];
        if (na != 255) {
            nr = (nr * na + 127) / 255;
            ng = (ng * na + 127) / 255;
            nb = (nb * na + 127) / 255;
        }
        out[i] = na << 24 | nr << 16 | ng << 8 | nb;
    }
    _tinted->markChanged();
    _tintedWith = ct;
    _tintedVersion = _version;
    return *_tinted;
}

}  // namespace platform
