#include "platform/backends/GpuCanvas.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/FreedMemory.h"
#include "platform/core/Log.h"

namespace platform {
namespace {
// Sweeping walks every texture, so it happens only every so many frames.
constexpr std::uint64_t SWEEP_EVERY_FRAMES = 30;

// Divides each colour by alpha with rounding: at alpha 128 a stored 64 becomes (64 * 255 + 64) /
// 128 = 128. The cap handles colours larger than their alpha, and alpha 0 gives plain 0 to avoid
// dividing by it.
std::uint32_t unpremultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 255 || a == 0) return a == 0 ? 0 : p;
    auto ch = [&](int shift) { return std::min(255u, (((p >> shift) & 0xFF) * 255 + a / 2) / a); };
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

// Adding 0.5 rounds to nearest, so 0.5 becomes 128.
Uint8 unit(double v) {
    return Uint8(std::clamp(v, 0.0, 1.0) * 255 + 0.5);
}

// Vertex colours are bytes that can scale a texture down but neither brighten it nor add to it.
bool fitsVertexColours(const ColorTransform& c) {
    auto in01 = [](double v) { return v >= 0 && v <= 1; };
    return !c.hasOffsets() && in01(c.redMultiplier) && in01(c.greenMultiplier) &&
           in01(c.blueMultiplier) && in01(c.alphaMultiplier);
}
}  // namespace

GpuCanvas::GpuCanvas(SDL_Renderer* renderer)
    : _renderer(renderer),
      _blendMode(int(SDL_ComposeCustomBlendMode(
          SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
          SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD))) {
    _addBlend = int(SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE,
                                               SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                               SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD));
    _subtractBlend = int(SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT,
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD));
    _textures.reserve(64);
    BitmapData::watchGone(true);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        _clipsExactly = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

GpuCanvas::~GpuCanvas() {
    releaseTextures();
    BitmapData::watchGone(false);
}

void GpuCanvas::releaseTextures() {
    for (auto* map : {&_textures, &_masks}) {
        for (auto& [id, e] : *map)
            if (e.texture) SDL_DestroyTexture(e.texture);
        map->clear();
    }
    dropFrameTexture();
}

bool GpuCanvas::setKeepsFrame(bool keep) {
    _keepFrame = keep && (SDL_RenderTargetSupported(_renderer) == SDL_TRUE);
    if (!_keepFrame) dropFrameTexture();
    // A new size or display mode may come with another way of presenting: the window's buffer
    // is trusted again only once it was seen to keep its pixels again.
    _backBufferKept = false;
    _markChecks = 0;
    _marker = 0;
    return _keepFrame;
}

int GpuCanvas::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int GpuCanvas::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

void GpuCanvas::dropFrameTexture() {
    if (!_frameTexture) return;
    SDL_SetRenderTarget(_renderer, nullptr);
    returnFreedMemory(destroyTexture(_frameTexture));
    _frameTexture = nullptr;
}

std::uint64_t GpuCanvas::destroyTexture(SDL_Texture* texture) {
    if (!texture) return 0;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_DestroyTexture(texture);
    return std::uint64_t(w) * std::uint64_t(h) * 4;
}

void GpuCanvas::returnFreedMemory(std::uint64_t bytes) {
    // A software GL keeps textures in the heap.
    if (bytes >= TRIM_AFTER_BYTES) FreedMemory::giveBack();
}

void GpuCanvas::dropGone() {
    BitmapData::takeGone(_gone);
    // Quads written down for drawing again still name these textures: they go once released.
    if (_holdTextures || _gone.empty()) return;
    std::uint64_t freed = 0;
    for (std::uint64_t id : _gone) {
        for (auto* map : {&_textures, &_masks}) {
            auto it = map->find(id);
            if (it == map->end()) continue;
            freed += destroyTexture(it->second.texture);
            map->erase(it);
        }
    }
    _gone.clear();
    returnFreedMemory(freed);
}

void GpuCanvas::passStillTick() {
    dropGone();
    ++_frame;
    _frameUploads = 0;
    _frameUploadBytes = 0;
    if (_frame % SWEEP_EVERY_FRAMES == 0) sweep();
    // A still screen stalls the check of the window's buffer with a whole frame held for it;
    // the window shows that frame, and the next one is drawn whole and checked from the start.
    if (++_stillTicks == STILL_TICKS_TO_DROP_FRAME && _frameTexture && !_backBufferKept &&
        _markChecks < BACK_BUFFER_CHECKS) {
        dropFrameTexture();
        _marker = 0;
        _markChecks = 0;
    }
}

void GpuCanvas::beginFrame() {
    dropGone();
    ++_frame;
    _stillTicks = 0;
    _frameUploads = 0;
    _frameUploadBytes = 0;
    if (_frame % SWEEP_EVERY_FRAMES == 0) sweep();
    if (!_keepFrame) return;
    if (_marker) {
        // The window's buffer still shows the mark put on the frame presented last: it is kept
        // from frame to frame. Once that has held twice, frames are drawn straight into it,
        // starting from the kept frame without the mark.
        std::uint32_t seen = 0;
        SDL_Rect corner{0, 0, 1, 1};
        bool kept =
            SDL_RenderReadPixels(_renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &seen, 4) == 0 &&
            seen == _marker;
        _marker = 0;
        _markChecks = kept ? _markChecks + 1 : BACK_BUFFER_CHECKS + 1;
        if (kept && _markChecks == BACK_BUFFER_CHECKS && _frameTexture) {
            SDL_RenderCopy(_renderer, _frameTexture, nullptr, nullptr);
            dropFrameTexture();
            _backBufferKept = true;
            _keptSince = _frame;
        }
    }
    if (_backBufferKept) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    if (_frameTexture && (w != _frameW || h != _frameH)) dropFrameTexture();
    if (!_frameTexture && w > 0 && h > 0) {
        _frameTexture =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!_frameTexture) {
            Log::line(std::string("[Platform] could not make a texture to keep frames in: ") +
                      SDL_GetError());
            _keepFrame = false;
            return;
        }
        SDL_SetTextureBlendMode(_frameTexture, SDL_BLENDMODE_NONE);
        _frameW = w;
        _frameH = h;
    }
    if (_frameTexture && SDL_SetRenderTarget(_renderer, _frameTexture) != 0) {
        Log::line(std::string("[Platform] could not draw into the kept frame: ") + SDL_GetError());
        SDL_DestroyTexture(_frameTexture);
        _frameTexture = nullptr;
        _keepFrame = false;
    }
}

void GpuCanvas::endFrame() {
    flushClear();
    if (!_frameTexture) return;
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipped = false;
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderCopy(_renderer, _frameTexture, nullptr, nullptr);
}

void GpuCanvas::markBeforePresent() {
    if (_backBufferKept && _frame - _keptSince >= RECHECK_AFTER_FRAMES) {
        // From the next frame on, drawn whole into a texture again and checked as at first.
        _backBufferKept = false;
        _markChecks = 0;
        return;
    }
    if (!_frameTexture || _markChecks >= BACK_BUFFER_CHECKS) return;
    // The mark is the frame's own corner pixel with its lowest green and blue bits turned:
    // no one sees it, and a buffer that holds an older frame, or nothing, does not show it.
    std::uint32_t corner = 0;
    SDL_Rect one{0, 0, 1, 1};
    if (SDL_RenderReadPixels(_renderer, &one, SDL_PIXELFORMAT_ARGB8888, &corner, 4) != 0) {
        _markChecks = BACK_BUFFER_CHECKS + 1;
        return;
    }
    _marker = (corner ^ 0x000101u) | 0xFF000000u;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, Uint8(_marker >> 16), Uint8(_marker >> 8), Uint8(_marker),
                           255);
    SDL_RenderDrawPoint(_renderer, 0, 0);
}

void GpuCanvas::setClip(const PixelBox* box) {
    flushClear();
    _clipped = box != nullptr;
    if (!box) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    _clip = *box;
    SDL_Rect r{box->x0, box->y0, box->width(), box->height()};
    SDL_RenderSetClipRect(_renderer, &r);
}

void GpuCanvas::clear(std::uint32_t argb) {
    // Held back until the first quad: one that hides every pixel of the clip makes it moot.
    _clearPending = true;
    _clearColour = argb;
}

void GpuCanvas::flushClear() {
    if (!_clearPending) return;
    _clearPending = false;
    const std::uint32_t argb = _clearColour;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb),
                           Uint8(argb >> 24));
    if (_record) {
        SentQuad q{};
        q.vertices[0] = {0, 0, Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb), Uint8(argb >> 24),
                         0, 0};
        _record->push_back(q);
    }
    // Clearing ignores the clip; filling the clip's box does not.
    if (_clipped)
        SDL_RenderFillRect(_renderer, nullptr);
    else
        SDL_RenderClear(_renderer);
}

bool GpuCanvas::hidesClip(const Matrix& m, double x0, double y0, double x1, double y1) const {
    if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0 || x1 <= x0 || y1 <= y0) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    PixelBox area{0, 0, w, h};
    if (_clipped) area = area.intersected(_clip);
    if (area.isEmpty()) return true;
    // A pixel of room where the renderer steps across triangles from the clip's corner, which
    // may leave the last column or row of a quad that ends exactly on the clip's edge.
    const double room = _clipsExactly ? 0 : 1;
    return m.tx + m.a * x0 <= area.x0 - room && m.ty + m.d * y0 <= area.y0 - room &&
           m.tx + m.a * x1 >= area.x1 + room && m.ty + m.d * y1 >= area.y1 + room;
}

void GpuCanvas::recordInto(std::vector<SentQuad>* quads) {
    _record = quads;
    if (quads) _holdTextures = true;
}

void GpuCanvas::sweep() {
    if (_holdTextures) return;
    std::uint64_t freed = 0;
    for (auto* map : {&_textures, &_masks}) {
        _stale.clear();
        for (const auto& [id, e] : *map)
            if (_frame - e.lastFrame > EVICT_AFTER_FRAMES) _stale.push_back(id);
        for (std::uint64_t id : _stale) {
            auto it = map->find(id);
            freed += destroyTexture(it->second.texture);
            map->erase(it);
        }
    }
    returnFreedMemory(freed);
}

bool GpuCanvas::upload(Entry& e, const BitmapData& picture) {
    if (cairo_surface_t* s = picture.cairoSurface()) cairo_surface_flush(s);
    const std::uint32_t* pixels = picture.pixels();
    if (!_premultiplied && picture.transparent()) {
        size_t n = size_t(picture.width()) * size_t(picture.height());
        _straight.resize(n);
        for (size_t i = 0; i < n; ++i) _straight[i] = unpremultiply(pixels[i]);
        pixels = _straight.data();
    }
    bool sent = SDL_UpdateTexture(e.texture, nullptr, pixels, picture.width() * 4) == 0;
    releaseScratch();
    if (!sent) {
        Log::line(std::string("[Platform] could not upload a picture to the GPU: ") +
                  SDL_GetError());
        return false;
    }
    e.version = picture.version();
    // The texture is now a copy the picture may let go of its own pixels for.
    picture.noteCopied();
    ++_uploads;
    ++_frameUploads;
    _frameUploadBytes += std::uint64_t(picture.width()) * std::uint64_t(picture.height()) * 4;
    return true;
}

namespace {
// How far in from its edges a picture is wholly opaque: the smallest inset of its rectangle
// that holds no pixel with any transparency, or -1 when that is deeper than MAX_INSET.
int opaqueInset(const BitmapData& picture) {
    constexpr int MAX_INSET = 4;
    const int w = picture.width(), h = picture.height();
    if (!picture.transparent()) return 0;
    if (w <= 2 * MAX_INSET || h <= 2 * MAX_INSET) return -1;
    const std::uint32_t* px = picture.pixels();
    int inset = 0;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = px + size_t(y) * size_t(w);
        int edgeY = std::min(y, h - 1 - y);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) == 255) continue;
            int depth = std::min({edgeY, x, w - 1 - x}) + 1;
            if (depth > MAX_INSET) return -1;
            inset = std::max(inset, depth);
        }
    }
    return inset;
}

// Whether every pixel is white at its cover (premultiplied: each channel equals the alpha).
bool allWhite(const BitmapData& picture) {
    const std::uint32_t* px = picture.pixels();
    const size_t n = size_t(picture.width()) * size_t(picture.height());
    for (size_t i = 0; i < n; ++i) {
        std::uint32_t a = px[i] >> 24;
        if (px[i] != (a << 24 | a << 16 | a << 8 | a)) return false;
    }
    return true;
}
}  // namespace

GpuCanvas::Entry* GpuCanvas::textureFor(const BitmapData& picture, bool smoothing) {
    auto [it, added] = _textures.try_emplace(picture.id());
    Entry& e = it->second;
    if (added) {
        Uint32 format = picture.transparent() ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
        e.texture = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_STATIC, picture.width(),
                                      picture.height());
        if (!e.texture) {
            Log::line(std::string("[Platform] could not make a texture: ") + SDL_GetError());
            _textures.erase(it);
            return nullptr;
        }
        if (!_blendChecked) {
            _blendChecked = true;
            _premultiplied = SDL_SetTextureBlendMode(e.texture, SDL_BlendMode(_blendMode)) == 0;
            if (!_premultiplied) _blendMode = SDL_BLENDMODE_BLEND;
        }
    }
    e.lastFrame = _frame;
    if (e.version != picture.version()) {
        if (!upload(e, picture)) return nullptr;
        e.opaqueInset = opaqueInset(picture);
        e.white = allWhite(picture);
    }
    int mode = smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    if (e.scaleMode != mode) {
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleMode(mode));
        e.scaleMode = mode;
    }
    return &e;
}

SDL_Texture* GpuCanvas::maskFor(const BitmapData& picture, bool smoothing) {
    auto [it, added] = _masks.try_emplace(picture.id());
    Entry& e = it->second;
    if (added) {
        e.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      picture.width(), picture.height());
        if (!e.texture) {
            Log::line(std::string("[Platform] could not make a texture: ") + SDL_GetError());
            _masks.erase(it);
            return nullptr;
        }
    }
    e.lastFrame = _frame;
    if (e.version != picture.version()) {
        if (cairo_surface_t* surface = picture.cairoSurface()) cairo_surface_flush(surface);
        const std::uint32_t* pixels = picture.pixels();
        size_t n = size_t(picture.width()) * size_t(picture.height());
        _straight.resize(n);
        // Premultiplied white, or white with the coverage as its alpha.
        const std::uint32_t white = _premultiplied ? 0 : 0xFFFFFF;
        for (size_t i = 0; i < n; ++i) {
            std::uint32_t a = picture.transparent() ? pixels[i] >> 24 : 255;
            _straight[i] = (a << 24) | (_premultiplied ? (a << 16) | (a << 8) | a : white);
        }
        bool sent =
            SDL_UpdateTexture(e.texture, nullptr, _straight.data(), picture.width() * 4) == 0;
        releaseScratch();
        if (!sent) {
            Log::line(std::string("[Platform] could not upload a picture to the GPU: ") +
                      SDL_GetError());
            return nullptr;
        }
        e.version = picture.version();
        ++_uploads;
        ++_frameUploads;
        _frameUploadBytes += std::uint64_t(n) * 4;
    }
    int mode = smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    if (e.scaleMode != mode) {
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleMode(mode));
        e.scaleMode = mode;
    }
    return e.texture;
}

void GpuCanvas::releaseScratch() {
    // Sized by the largest picture it served: a whole-screen one is not worth holding between
    // the seldom uploads.
    constexpr size_t KEPT_PIXELS = 256 * 256;
    if (_straight.capacity() > KEPT_PIXELS) std::vector<std::uint32_t>().swap(_straight);
}

bool GpuCanvas::offsetsOnGpu(const ColorTransform& c) const {
    auto in01 = [](double v) { return v >= 0 && v <= 1; };
    auto offset = [&](double v) { return v >= (_premultiplied ? -255 : 0) && v <= 255; };
    return _blendChecked && c.alphaOffset == 0 && in01(c.redMultiplier) &&
           in01(c.greenMultiplier) && in01(c.blueMultiplier) && in01(c.alphaMultiplier) &&
           offset(c.redOffset) && offset(c.greenOffset) && offset(c.blueOffset);
}

void GpuCanvas::drawBitmap(const BitmapData& picture, const Matrix& m, const ColorTransform& color,
                           bool smoothing) {
    if (picture.width() == 0 || picture.height() == 0) return;
    if (color.alphaMultiplier <= 0 && color.alphaOffset <= 0) return;
    // A picture shown at its own size on whole pixels puts each texel on one pixel: filtering
    // would give the same colours at the cost of four reads a pixel.
    const bool onPixels = m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 &&
                          m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty);
    const bool filtered = smoothing && !onPixels;
    bool direct = fitsVertexColours(color);
    bool offsets = !direct && offsetsOnGpu(color);
    // A white picture (the cover a screen bursts in from) tinted with offsets is one flat colour
    // at its cover: each channel 255 times its multiplier plus its offset, clamped, which the
    // vertex colours carry alone, so it needs no quad of its mask.
    Entry* entry = nullptr;
    bool flatWhite = false;
    if (offsets) {
        entry = textureFor(picture, filtered);
        if (!entry) return flushClear();
        flatWhite = entry->white;
        offsets = !flatWhite;
    }
    const BitmapData& source =
        direct || offsets || flatWhite ? picture : picture.transformed(color);
    SDL_Color tint{255, 255, 255, 255};
    if (direct || offsets || flatWhite) {
        double a = color.alphaMultiplier;
        double k = _premultiplied ? a : 1.0;
        auto channel = [&](double multiplier, double offset) {
            return flatWhite ? std::clamp(255 * multiplier + offset, 0.0, 255.0) / 255 : multiplier;
        };
        tint = {unit(channel(color.redMultiplier, color.redOffset) * k),
                unit(channel(color.greenMultiplier, color.greenOffset) * k),
                unit(channel(color.blueMultiplier, color.blueOffset) * k), unit(a)};
    }
    double w = source.width(), h = source.height();
    if (!entry) entry = textureFor(source, filtered);
    if (!entry) return flushClear();
    SDL_Texture* texture = entry->texture;
    // Where a picture shown without fading is opaque over all the clip, it replaces what is
    // under it: nothing to blend, and a clear it hides need not be drawn at all. Filtering
    // reaches a texel further in from the transparent edge.
    bool opaque = false;
    if (tint.a == 255 && entry->opaqueInset >= 0) {
        double in = entry->opaqueInset + (filtered && entry->opaqueInset > 0 ? 1 : 0);
        opaque = hidesClip(m, in, in, w - in, h - in);
    }
    if (!opaque) flushClear();
    _clearPending = false;
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BlendMode(_blendMode));
    SDL_Vertex quad[4];
    auto place = [&](SDL_Color c) {
        auto corner = [&](double x, double y, float u, float v) {
            return SDL_Vertex{
                {float(m.a * x + m.c * y + m.tx), float(m.b * x + m.d * y + m.ty)}, c, {u, v}};
        };
        quad[0] = corner(0, 0, 0, 0);
        quad[1] = corner(w, 0, 1, 0);
        quad[2] = corner(w, h, 1, 1);
        quad[3] = corner(0, h, 0, 1);
    };
    static constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
    auto send = [&](SDL_Texture* t) {
        SDL_RenderGeometry(_renderer, t, quad, 4, INDICES, 6);
        if (!_record) return;
        SentQuad q{t, 0, {}};
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        SDL_GetTextureBlendMode(t, &mode);
        q.blendMode = int(mode);
        for (int i = 0; i < 4; ++i) {
            const SDL_Vertex& v = quad[i];
            q.vertices[i] = {v.position.x, v.position.y, v.color.r,     v.color.g,
                             v.color.b,    v.color.a,    v.tex_coord.x, v.tex_coord.y};
        }
        _record->push_back(q);
    };
    place(tint);
    send(texture);
    if (!offsets) return;
    // The offsets, weighted by the picture's coverage and the alpha it is shown with: added
    // where positive, taken away where negative.
    SDL_Texture* mask = maskFor(picture, filtered);
    if (!mask) return;
    double a = color.alphaMultiplier;
    for (int sign : {1, -1}) {
        auto part = [&](double offset) { return unit(std::max(0.0, sign * offset) / 255 * a); };
        SDL_Color c{part(color.redOffset), part(color.greenOffset), part(color.blueOffset), 255};
        if (c.r == 0 && c.g == 0 && c.b == 0) continue;
        int add = _premultiplied ? _addBlend : int(SDL_BLENDMODE_ADD);
        SDL_SetTextureBlendMode(mask, SDL_BlendMode(sign > 0 ? add : _subtractBlend));
        place(c);
        send(mask);
    }
}

}  // namespace platform
