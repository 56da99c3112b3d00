/*
 * A pair of doubles serving as position or offset; equality is exact, so rounding differences make
 * points unequal.
 */
#pragma once

#include <cmath>

namespace platform {

struct Point {
    double x = 0;
    double y = 0;

    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    bool operator==(const Point&) const = default;
    double length() const { return std::hypot(x, y); }
};

}  // namespace platform
