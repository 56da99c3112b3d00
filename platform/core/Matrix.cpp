/*
 * Builds, combines, inverts and applies 2D affine transforms, returning new values and leaving its
 * operands unchanged. Angles are in degrees, and 90 turns the x axis onto the y axis.
 */
#include "platform/core/Matrix.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace platform {

Matrix Matrix::rotation(double degrees) {
    double r = degrees * std::numbers::pi / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

Matrix Matrix::compose(double x, double y, double scaleX, double scaleY, double degrees) {
    if (degrees == 0) return {scaleX, 0, 0, scaleY, x, y};
    double r = degrees * std::numbers::pi / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

// The argument acts first: translation(10, 0).multiplied(scaling(2, 2)) takes (3, 0) to (6, 0) and
// then to (16, 0).
Matrix Matrix::multiplied(const Matrix& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

Matrix Matrix::inverted() const {
    double det = a * d - b * c;
    // A transform flattened to a line or a point has no inverse: every point maps to nowhere
    // (NaN), so nothing lies inside anything and a hidden-by-zero-scale object takes no taps.
    if (det == 0 || !std::isfinite(det)) {
        double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan, nan, nan, nan, nan};
    }
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is undone through the inverted linear part: scale 2 with tx 10 gives ia 0.5
    // and a new tx of -5, so 16 maps back to 3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Matrix::applyToRect(const Rect& r) const {
    // Under rotation any corner can become the outermost, so all four are mapped and boxed.
    Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                  apply({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const Point& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

double Matrix::maxScale() const {
    return std::max(std::hypot(a, b), std::hypot(c, d));
}

}  // namespace platform
