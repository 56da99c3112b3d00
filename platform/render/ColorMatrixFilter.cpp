/*
 * Recolours a layer in place by taking each premultiplied pixel back to straight colour, running
 * it through the matrix and premultiplying the answer. An identity matrix returns before any pixel
 * is touched. The pixels are walked as one unbroken run of width * height words, so rows must have
 * no padding between them.
 */
#include "platform/render/ColorMatrixFilter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
std::uint32_t clamp8(double v) {
    return std::uint32_t(std::clamp(std::lround(v), 0L, 255L));
}
}  // namespace

std::uint32_t ColorMatrixFilter::transformPixel(std::uint32_t argb) const {
    const Matrix& m = _matrix;
    double a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    auto row = [&](int i) {
        return clamp8(m[i * 5] * r + m[i * 5 + 1] * g + m[i * 5 + 2] * b + m[i * 5 + 3] * a +
                      m[i * 5 + 4]);
    };
    return row(3) << 24 | row(0) << 16 | row(1) << 8 | row(2);
}

void ColorMatrixFilter::apply(BitmapData& layer, double /*layerScale*/) const {
    if (_matrix == IDENTITY) return;
    cairo_surface_flush(layer.cairoSurface());
    std::uint32_t* px = layer.pixels();
    size_t n = size_t(layer.width()) * size_t(layer.height());
    // Empty pixels stay empty unless the matrix adds alpha of its own.
    bool keepEmpty = _matrix[19] <= 0;
    // Flat art repeats the same pixel in long runs; remember the last answer.
    std::uint32_t lastIn = 0, lastOut = 0;
    // lastIn starts at 0, which is also a real pixel when the matrix adds alpha; without this flag
    // the first empty pixel would be given lastOut's starting 0.
    bool haveLast = false;
    for (size_t i = 0; i < n; ++i) {
        std::uint32_t p = px[i];
        if (p == 0 && keepEmpty) continue;
        if (haveLast && p == lastIn) {
            px[i] = lastOut;
            continue;
        }
        std::uint32_t a = p >> 24;
        std::uint32_t straight = p;
        // Alpha 255 is already straight and alpha 0 would divide by zero. For 0x80400000, red
        // becomes (64 * 255 + 64) / 128 = 128, and premultiplying an unchanged answer gives 64
        // again.
        if (a != 255 && a != 0) {
            auto ch = [&](int s) { return std::min(255u, (((p >> s) & 0xFF) * 255 + a / 2) / a); };
            straight = a << 24 | ch(16) << 16 | ch(8) << 8 | ch(0);
        }
        std::uint32_t out = transformPixel(straight), oa = out >> 24;
        if (oa != 255) {
            auto ch = [&](int s) { return (((out >> s) & 0xFF) * oa + 127) / 255; };
            out = oa << 24 | ch(16) << 16 | ch(8) << 8 | ch(0);
        }
        lastIn = p, lastOut = out, haveLast = true;
        px[i] = out;
    }
    layer.markChanged();
}

void ColorMatrixFilter::describe(FrameSignature& signature) const {
    signature.add(SIGNATURE_KIND);
    for (double v : _matrix) signature.add(v);
}

}  // namespace platform
