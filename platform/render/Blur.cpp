/*
 * Blurs byte planes with a sliding box and uses them to paint glows and shadows into a layer.
 * applySpread() copies the layer's alpha into a plane, shifted by the offset, blurs it, maps each
 * value to coverage through a table and combines the colour with the layer's premultiplied pixels.
 * The caller owns both work buffers, which trade storage during a blur, so pointers into them do
 * not stay valid for the same vector.
 */
#include "platform/render/Blur.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// One pass over `count` lines of `length` samples, `step` apart, lines `lineStep` apart.
void boxPass(const std::uint8_t* in, std::uint8_t* out, int count, int length, int step,
             int lineStep, int r, std::uint8_t outside) {
    const std::uint32_t window = std::uint32_t(2 * r + 1);
    for (int line = 0; line < count; ++line) {
        const std::uint8_t* src = in + std::ptrdiff_t(line) * lineStep;
        std::uint8_t* dst = out + std::ptrdiff_t(line) * lineStep;
        auto at = [&](int i) -> std::uint32_t {
            return i < 0 || i >= length ? std::uint32_t(outside) : src[std::ptrdiff_t(i) * step];
        };
        // The window sum is built once, then slides by adding the sample that enters and
        // subtracting the one that leaves, so the cost per sample does not grow with the radius.
        // With r = 1 and outside 0, samples 0, 90, 30 give 30, 40, 40. Input and output must be
        // different buffers, because later windows still need the original samples.
        std::uint32_t sum = 0;
        for (int i = -r; i <= r; ++i) sum += at(i);
        for (int i = 0; i < length; ++i) {
            dst[std::ptrdiff_t(i) * step] = std::uint8_t((sum + window / 2) / window);
            sum += at(i + r + 1);
            sum -= at(i - r);
        }
    }
}

}  // namespace

int Blur::radius(double blur, double layerScale) {
    // A blur of 4 at scale 1.5 gives radius 3, a box 7 pixels wide. A scaled blur below 1 rounds
    // to 0, which skips that axis.
    return std::max(0, int(std::lround(blur * layerScale / 2)));
}

double Blur::reach(const Spread& s, double layerScale) {
    if (s.inner) return 0;
    int passes = std::max(1, s.quality);
    double blur = double(std::max(radius(s.blurX, layerScale), radius(s.blurY, layerScale)));
    double shift = std::hypot(s.offsetX, s.offsetY) * layerScale;
    // Each pass spreads the art by one radius, and the extra pixel covers rounding of the offset.
    // Blur 4, quality 3 and offset (3, 4) at scale 1 reach 2 * 3 + 5 + 1 = 12 pixels.
    return blur * passes + shift + 1;
}

void Blur::boxBlur(std::vector<std::uint8_t>& plane, int width, int height, int radiusX,
                   int radiusY, int passes, std::vector<std::uint8_t>& scratch,
                   std::uint8_t outside) {
    if (width <= 0 || height <= 0) return;
    scratch.resize(plane.size());
    for (int p = 0; p < passes; ++p) {
        if (radiusX > 0) {
            boxPass(plane.data(), scratch.data(), height, width, 1, width, radiusX, outside);
            // Swapping after each pass puts the newest result back in `plane`, whichever axes are
            // skipped.
            plane.swap(scratch);
        }
        if (radiusY > 0) {
            boxPass(plane.data(), scratch.data(), width, height, width, 1, radiusY, outside);
            plane.swap(scratch);
        }
    }
}

void Blur::applySpread(BitmapData& layer, const Spread& s, double layerScale,
                       std::vector<std::uint8_t>& plane, std::vector<std::uint8_t>& scratch) {
    const int w = layer.width(), h = layer.height();
    if (w <= 0 || h <= 0) return;
    // Pending cairo drawing must reach the pixels before they are read directly.
    cairo_surface_flush(layer.cairoSurface());
    std::uint32_t* px = layer.pixels();
    const int dx = int(std::lround(s.offsetX * layerScale));
    const int dy = int(std::lround(s.offsetY * layerScale));

    // The silhouette, moved; for an inner effect its complement, where outside counts as empty
    // space so the effect creeps in from every edge.
    plane.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sx = x - dx, sy = y - dy;
            bool in = sx >= 0 && sy >= 0 && sx < w && sy < h;
            std::uint8_t a = in ? std::uint8_t(px[size_t(sy) * size_t(w) + size_t(sx)] >> 24) : 0;
            plane[size_t(y) * size_t(w) + size_t(x)] = s.inner ? std::uint8_t(255 - a) : a;
        }
    boxBlur(plane, w, h, radius(s.blurX, layerScale), radius(s.blurY, layerScale),
            std::max(1, s.quality), scratch, s.inner ? 255 : 0);

    const float cr = float((s.color >> 16) & 0xFF), cg = float((s.color >> 8) & 0xFF);
    const float cb = float(s.color & 0xFF);
    float coverOf[256];
    const double alpha = std::clamp(s.alpha, 0.0, 1.0);
    // Strength is capped before alpha applies, so alpha is the upper limit of coverage: strength 2
    // with alpha 0.5 takes 200 to 0.5, not 0.78.
    for (int v = 0; v < 256; ++v) coverOf[v] = float(std::min(1.0, v / 255.0 * s.strength) * alpha);
    const bool plainOuter = !s.inner && !s.knockout && !s.hideObject;
    const bool plainInner = s.inner && !s.knockout;
    auto q = [](float v) { return std::uint32_t(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    for (size_t i = 0; i < plane.size(); ++i) {
        const std::uint32_t d = px[i], dA = d >> 24;
        // Pixels the effect leaves as they are: most of a layer, so they cost one test.
        if (plainOuter && (plane[i] == 0 || dA == 255)) continue;
        if (plainInner && (plane[i] == 0 || dA == 0)) continue;
        const float cover = coverOf[plane[i]];
        const float da = float(dA) / 255.0f;
        const float dr = float((d >> 16) & 0xFF), dg = float((d >> 8) & 0xFF);
        const float db = float(d & 0xFF);
        float oa, e, keep;  // premultiplied output, 0..255
        // An inner effect blends over the art and keeps the art's alpha. An outer one fills only
        // what the art leaves open: coverage 0.5 behind alpha 51 gives e = 0.4 and an output alpha
        // of 102 + 51 = 153. Knockout drops the art but still cuts out its shape, while hideObject
        // uses the full coverage.
        if (s.inner) {
            keep = s.knockout ? 0 : 1 - cover;
            e = cover * da;
            oa = s.knockout ? 255 * e : float(dA);
        } else {
            e = s.hideObject ? cover : cover * (1 - da);
            keep = s.knockout || s.hideObject ? 0 : 1;
            oa = 255 * e + float(dA) * keep;
        }
        std::uint32_t a8 = q(oa);
        // The effect colour is straight and needs the factor e; the layer's channels are already
        // premultiplied. Capping at a8 stops rounding from lifting a channel above its alpha.
        px[i] = a8 << 24 | std::min(a8, q(cr * e + dr * keep)) << 16 |
                std::min(a8, q(cg * e + dg * keep)) << 8 | std::min(a8, q(cb * e + db * keep));
    }
    layer.markChanged();
}

void Blur::describe(const Spread& s, FrameSignature& out) {
    // Spreads that differ only in a field left out here would add identical values, so a new field
    // has to be added here too.
    out.add(s.color);
    out.add(s.alpha);
    out.add(s.blurX);
    out.add(s.blurY);
    out.add(s.strength);
    out.add(s.quality);
    out.add(s.inner);
    out.add(s.knockout);
    out.add(s.hideObject);
    out.add(s.offsetX);
    out.add(s.offsetY);
}

}  // namespace platform
