#pragma once

#include <algorithm>

namespace platform {

// A box of whole canvas pixels, [x0, x1) by [y0, y1). Redrawing works in these: what a partly
// drawn frame clips to is always a set of whole pixels, so the pixels inside come out as a
// whole frame would draw them.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool isEmpty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return isEmpty() ? 0 : (long long)width() * height(); }
    bool intersects(const PixelBox& o) const {
        return !isEmpty() && !o.isEmpty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    PixelBox united(const PixelBox& o) const {
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    PixelBox intersected(const PixelBox& o) const {
        PixelBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        return r.isEmpty() ? PixelBox{} : r;
    }
    bool operator==(const PixelBox&) const = default;
};

}  // namespace platform
