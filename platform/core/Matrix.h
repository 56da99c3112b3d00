#pragma once

#include "platform/core/Point.h"
#include "platform/core/Rect.h"

namespace platform {

// A 2D affine transform mapping (x, y) to (a x + c y + tx, b x + d y + ty), composed the way
// display transforms nest: parent.multiplied(child) maps child space into the parent's parent.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotation(double degrees);
    // Scale, then rotate, then translate: the transform of a display object.
    static Matrix compose(double x, double y, double scaleX, double scaleY, double degrees);

    Matrix multiplied(const Matrix& inner) const;
    // For a transform without an inverse (a zero scale), every point maps to NaN.
    Matrix inverted() const;
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Rect applyToRect(const Rect& r) const;
    // The largest length a unit vector can take under this transform; used to pick the
    // resolution at which vector art and text are rasterised.
    double maxScale() const;
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    bool operator==(const Matrix&) const = default;
};

}  // namespace platform
