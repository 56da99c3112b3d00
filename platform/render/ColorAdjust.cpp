/*
 * Turns four slider values into a single 4 x 5 colour matrix. Each adjustment has a helper that
 * builds its own matrix, the identity at 0, and toMatrix() chains them through concat(). Matrices
 * are stored row by row for red, green, blue and alpha, each row holding four factors and then an
 * offset in 0..255 units. All four adjustments leave alpha alone.
 */
#include "platform/render/ColorAdjust.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

using M = std::array<double, 20>;

// Contrast gains for 0..100 as the classic helpers tabulate them: gentle at first, steep near
// the top, so the slider feels even to the eye.
constexpr double CONTRAST_GAIN[101] = {
    0,    0.01, 0.02, 0.04, 0.05, 0.06, 0.07, 0.08, 0.1,  0.11, 0.12, 0.14, 0.15, 0.16, 0.17,
    0.18, 0.20, 0.21, 0.22, 0.24, 0.25, 0.27, 0.28, 0.30, 0.32, 0.34, 0.36, 0.38, 0.40, 0.42,
    0.44, 0.46, 0.48, 0.5,  0.53, 0.56, 0.59, 0.62, 0.65, 0.68, 0.71, 0.74, 0.77, 0.80, 0.83,
    0.86, 0.89, 0.92, 0.95, 0.98, 1.0,  1.06, 1.12, 1.18, 1.24, 1.30, 1.36, 1.42, 1.48, 1.54,
    1.60, 1.66, 1.72, 1.78, 1.84, 1.90, 1.96, 2.0,  2.12, 2.25, 2.37, 2.50, 2.62, 2.75, 2.87,
    3.0,  3.2,  3.4,  3.6,  3.8,  4.0,  4.3,  4.7,  4.9,  5.0,  5.5,  6.0,  6.5,  6.8,  7.0,
    7.3,  7.5,  7.8,  8.0,  8.4,  8.7,  9.0,  9.4,  9.6,  9.8,  10.0};

}  // namespace

ColorAdjust::ColorAdjust(double brightness, double contrast, double saturation, double hue)
    : _brightness(std::clamp(brightness, -100.0, 100.0)),
      _contrast(std::clamp(contrast, -100.0, 100.0)),
      _saturation(std::clamp(saturation, -100.0, 100.0)),
      _hue(std::clamp(hue, -180.0, 180.0)) {}

void ColorAdjust::setBrightness(double v) {
    _brightness = std::clamp(v, -100.0, 100.0);
}
void ColorAdjust::setContrast(double v) {
    _contrast = std::clamp(v, -100.0, 100.0);
}
void ColorAdjust::setSaturation(double v) {
    _saturation = std::clamp(v, -100.0, 100.0);
}
void ColorAdjust::setHue(double degrees) {
    _hue = std::clamp(degrees, -180.0, 180.0);
}

// The result applies `first`, then `second`. Offsets of `first` are scaled by `second` before its
// own are added: brightness 10 followed by contrast 50 (factor 2, offset -63.5) gives 2 * 10 -
// 63.5 = -43.5.
M ColorAdjust::concat(const M& second, const M& first) {
    // Treat both as 5 x 5 with an implied last row (0 0 0 0 1).
    M out{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j) {
            double v = j == 4 ? second[i * 5 + 4] : 0;
            for (int k = 0; k < 4; ++k) v += second[i * 5 + k] * first[k * 5 + j];
            out[i * 5 + j] = v;
        }
    return out;
}

M ColorAdjust::brightnessMatrix(double value) {
    if (value == 0) return ColorMatrixFilter::IDENTITY;
    // The slider value is the offset itself (in 0..255 units), as in the classic adjust-colour
    // filter: -50 darkens by a fifth, so a greyed button still reads as grey, not black.
    double o = std::clamp(value, -100.0, 100.0);
    return {1, 0, 0, 0, o, 0, 1, 0, 0, o, 0, 0, 1, 0, o, 0, 0, 0, 1, 0};
}

M ColorAdjust::contrastMatrix(double value) {
    if (value == 0) return ColorMatrixFilter::IDENTITY;
    double v = std::clamp(value, -100.0, 100.0);
    double x;
    if (v < 0) {
        // Below zero the factor falls linearly: -50 gives factor 0.5 and offset 31.75, and -100
        // flattens every colour channel to 63.5.
        x = 127 + v / 100 * 127;
    } else {
        int lo = int(std::floor(v));
        double frac = v - lo;
        // Fractions interpolate between neighbouring entries, so 50.5 gives a gain of 1.03 and a
        // factor of 2.03. At 100 there is no next entry to read, hence the separate case.
        double gain = lo >= 100 ? CONTRAST_GAIN[100]
                                : CONTRAST_GAIN[lo] * (1 - frac) + CONTRAST_GAIN[lo + 1] * frac;
        x = gain * 127 + 127;
    }
    // This offset keeps 63.5 fixed at every setting; values spread away from that level or close
    // in on it.
    double k = x / 127, o = 0.5 * (127 - x);
    return {k, 0, 0, 0, o, 0, k, 0, 0, o, 0, 0, k, 0, o, 0, 0, 0, 1, 0};
}

M ColorAdjust::saturationMatrix(double value) {
    if (value == 0) return ColorMatrixFilter::IDENTITY;
    double v = std::clamp(value, -100.0, 100.0);
    // x runs from 0 at -100, where each row becomes the same weighted grey, through 1 at no
    // change, to 4 at 100. The weights add up to 1, so greys keep their value.
    double x = 1 + (v > 0 ? 3 * v / 100 : v / 100);
    const double lr = 0.3086, lg = 0.6094, lb = 0.0820;
    double r = lr * (1 - x), g = lg * (1 - x), b = lb * (1 - x);
    return {r + x, g, b, 0, 0, r, g + x, b, 0, 0, r, g, b + x, 0, 0, 0, 0, 0, 1, 0};
}

M ColorAdjust::hueMatrix(double degrees) {
    if (degrees == 0) return ColorMatrixFilter::IDENTITY;
    double a = std::clamp(degrees, -180.0, 180.0) * std::numbers::pi / 180;
    double c = std::cos(a), s = std::sin(a);
    const double lr = 0.213, lg = 0.715, lb = 0.072;
    // In each colour row the cosine and sine terms cancel out and the weights sum to 1, so greys
    // survive any rotation. Changing a single constant would tint them.
    return {lr + c * (1 - lr) + s * -lr,
            lg + c * -lg + s * -lg,
            lb + c * -lb + s * (1 - lb),
            0,
            0,
            lr + c * -lr + s * 0.143,
            lg + c * (1 - lg) + s * 0.140,
            lb + c * -lb + s * -0.283,
            0,
            0,
            lr + c * -lr + s * -(1 - lr),
            lg + c * -lg + s * lg,
            lb + c * (1 - lb) + s * lb,
            0,
            0,
            0,
            0,
            0,
            1,
            0};
}

M ColorAdjust::toMatrix() const {
    // Order matters: brightness 10 after contrast 50 leaves an offset of -53.5, against -43.5 the
    // other way round. Since the steps merge into one matrix, nothing is clamped to 0..255 between
    // them.
    M m = hueMatrix(_hue);
    m = concat(contrastMatrix(_contrast), m);
    m = concat(brightnessMatrix(_brightness), m);
    return concat(saturationMatrix(_saturation), m);
}

}  // namespace platform
