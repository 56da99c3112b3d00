#pragma once

#include <vector>

#include "platform/render/PixelBox.h"

namespace platform {

// The part of a canvas to draw again, as a few boxes: the boxes of everything that changed,
// merged where they overlap or nearly touch, and merged further (where that adds least area)
// until few enough are left that drawing each apart costs less than the pixels it saves.
class RedrawRegion {
  public:
    static constexpr int MAX_BOXES = 12;
    // Boxes this close are drawn as one: the gap is cheaper to draw than another pass.
    static constexpr int NEAR_PIXELS = 8;

    void clear() { _boxes.clear(); }
    // Takes the raw boxes in `raw` (emptying it) and merges them into this region's boxes.
    void build(std::vector<PixelBox>& raw);
    const std::vector<PixelBox>& boxes() const { return _boxes; }
    bool isEmpty() const { return _boxes.empty(); }
    // Pixels covered, counting overlaps of merged boxes once per box.
    long long area() const;

  private:
    std::vector<PixelBox> _boxes;
};

}  // namespace platform
