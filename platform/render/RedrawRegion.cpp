// Merging the boxes of a frame's changes into a few boxes to draw.

#include "platform/render/RedrawRegion.h"

namespace platform {
namespace {
PixelBox grown(const PixelBox& b, int by) {
    return {b.x0 - by, b.y0 - by, b.x1 + by, b.y1 + by};
}
}  // namespace

void RedrawRegion::build(std::vector<PixelBox>& raw) {
    _boxes.clear();
    for (PixelBox b : raw) {
        if (b.isEmpty()) continue;
        // Swallow every kept box this one reaches; the union may reach others, so look again.
        for (bool merged = true; merged;) {
            merged = false;
            PixelBox reach = grown(b, NEAR_PIXELS);
            for (std::size_t i = 0; i < _boxes.size(); ++i) {
                if (!reach.intersects(_boxes[i])) continue;
                b = b.united(_boxes[i]);
                _boxes[i] = _boxes.back();
                _boxes.pop_back();
                merged = true;
                break;
            }
        }
        _boxes.push_back(b);
    }
    raw.clear();
    while (_boxes.size() > std::size_t(MAX_BOXES)) {
        std::size_t bi = 0, bj = 1;
        long long best = -1;
        for (std::size_t i = 0; i < _boxes.size(); ++i)
            for (std::size_t j = i + 1; j < _boxes.size(); ++j) {
                long long growth =
                    _boxes[i].united(_boxes[j]).area() - _boxes[i].area() - _boxes[j].area();
                if (best < 0 || growth < best) best = growth, bi = i, bj = j;
            }
        _boxes[bi] = _boxes[bi].united(_boxes[bj]);
        _boxes[bj] = _boxes.back();
        _boxes.pop_back();
    }
}

long long RedrawRegion::area() const {
    long long total = 0;
    for (const PixelBox& b : _boxes) total += b.area();
    return total;
}

}  // namespace platform
