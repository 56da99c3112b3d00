#pragma once

#include <algorithm>

#include "platform/core/Point.h"

namespace platform {

// An axis-aligned box. An empty box (zero width or height) contains nothing and unites as
// nothing, so bounds of empty containers do not drag in the origin.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }

    bool contains(Point p) const {
        return !isEmpty() && p.x >= x && p.x < right() && p.y >= y && p.y < bottom();
    }
    bool intersects(const Rect& o) const {
        return !isEmpty() && !o.isEmpty() && x < o.right() && o.x < right() && y < o.bottom() &&
               o.y < bottom();
    }
    Rect united(const Rect& o) const {
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace platform
