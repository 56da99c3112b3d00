/*
 * Averages an 8-bit plane with repeated box passes and uses the result to lay a coloured glow or
 * shadow onto a layer's premultiplied pixels. applySpread copies the layer's shifted alpha into
 * the plane, has boxBlur smear it, then blends the colour pixel by pixel. Plane and scratch
 * buffers come from the caller and trade contents after each pass, so pointers into them do not
 * stay valid across a blur.
 */
#include "platform/Blur.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// One pass over `count` lines of `length` samples, `step` apart, lines `lineStep` apart.
void boxPass(const std::uint8_t* in, std::uint8_t* out, int count, int length, int step,
             int lineStep, int r, std::uint8_t outside) {
    // The sample itself plus r neighbours on both sides: radius 2 averages 5 samples.
    const std::uint32_t window = std::uint32_t(2 * r + 1);
    for (int line = 0; line < count; ++line) {
        const std::uint8_t* src = in + std::ptrdiff_t(line) * lineStep;
        std::uint8_t* dst = out + std::ptrdiff_t(line) * lineStep;
        auto at = [&](int i) -> std::uint32_t {
            return i < 0 || i >= length ? std::uint32_t(outside) : src[std::ptrdiff_t(i) * step];
        };
        std::uint32_t sum = 0;
        // The window is summed in full only for sample 0 and then slides by one sample in and one
        // out, so the cost per sample does not grow with the radius. Input and output must be
        // different buffers, since at(i - r) still reads samples whose results are already
        // written.
        for (int i = -r; i <= r; ++i) sum += at(i);
        for (int i = 0; i < length; ++i) {
            // Adding half the window rounds to nearest: a sum of 13 over 5 samples gives 15 / 5 =
            // 3.
            dst[std::ptrdiff_t(i) * step] = std::uint8_t((sum + window / 2) / window);
            sum += at(i + r + 1);
            sum -= at(i - r);
        }
    }
}

}  // namespace

int Blur::radius(double blur, double layerScale) {
    return std::max(0, int(std::lround(blur * layerScale / 2)));
}

// A pass widens the silhouette by at most one radius. Blur 8 with quality 3 and offset (3, 4) at
// scale 1 gives 4 * 3 + 5 + 1 = 18. An inner effect stays within the layer's own shape.
double Blur::reach(const Spread& s, double layerScale) {
    if (s.inner) return 0;
    int passes = std::max(1, s.quality);
    double blur = double(std::max(radius(s.blurX, layerScale), radius(s.blurY, layerScale)));
    double shift = std::hypot(s.offsetX, s.offsetY) * layerScale;
    return blur * passes + shift + 1;
}

void Blur::boxBlur(std::vector<std::uint8_t>& plane, int width, int height, int radiusX,
                   int radiusY, int passes, std::vector<std::uint8_t>& scratch,
                   std::uint8_t outside) {
    if (width <= 0 || height <= 0) return;
    scratch.resize(plane.size());
    for (int p = 0; p < passes; ++p) {
        // Swapping after each direction leaves the newest result in plane, whichever of the two
        // radii is 0.
        if (radiusX > 0) {
            boxPass(plane.data(), scratch.data(), height, width, 1, width, radiusX, outside);
            plane.swap(scratch);
        }
        if (radiusY > 0) {
            // Columns use the same pass with the strides exchanged: samples lie one row apart,
            // lines one pixel apart.
            boxPass(plane.data(), scratch.data(), width, height, width, 1, radiusY, outside);
            plane.swap(scratch);
        }
    }
}

void Blur::applySpread(BitmapData& layer, const Spread& s, double layerScale,
                       std::vector<std::uint8_t>& plane, std::vector<std::uint8_t>& scratch) {
    const int w = layer.width(), h = layer.height();
    if (w <= 0 || h <= 0) return;
    // Cairo must finish pending drawing before the pixels are read and written directly.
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

    const double cr = double((s.color >> 16) & 0xFF), cg = double((s.color >> 8) & 0xFF);
    const double cb = double(s.color & 0xFF);
    const double alpha = std::clamp(s.alpha, 0.0, 1.0);
    for (size_t i = 0; i < plane.size(); ++i) {
        // Strength is capped before alpha applies: half cover at strength 3 and alpha 0.5 gives
        // 0.5, not 0.75.
        double cover = std::min(1.0, plane[i] / 255.0 * s.strength) * alpha;
        std::uint32_t d = px[i];
        double da = (d >> 24) / 255.0;
        double dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF, dA = d >> 24;
        double oa, orr, og, ob;  // premultiplied, 0..255
        if (s.inner) {
            double keep = s.knockout ? 0 : 1 - cover;
            // Scaling by the layer's own alpha keeps the colour inside the shape, so without
            // knockout the alpha stays as it was.
            double e = cover * da;
            oa = s.knockout ? 255 * e : dA;
            orr = cr * e + dr * keep, og = cg * e + dg * keep, ob = cb * e + db * keep;
        } else {
            // The effect shows only where the layer leaves room, as if painted beneath it; a
            // hidden object leaves the full effect.
            double e = s.hideObject ? cover : cover * (1 - da);
            double keep = s.knockout || s.hideObject ? 0 : 1;
            oa = 255 * e + dA * keep;
            orr = cr * e + dr * keep, og = cg * e + dg * keep, ob = cb * e + db * keep;
        }
        auto q = [](double v) { return std::uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
        std::uint32_t a8 = q(oa);
        // In premultiplied pixels no colour channel may exceed alpha, so each is capped after
        // rounding.
        px[i] =
            a8 << 24 | std::min(a8, q(orr)) << 16 | std::min(a8, q(og)) << 8 | std::min(a8, q(ob));
    }
    layer.markChanged();
}

}  // namespace platform
