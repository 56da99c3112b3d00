// The outline of an interstitial frame picture: which of its pixels lie outside its border. The
// frame is drawn over a square creative; where the border has rounded (or any other) outer
// corners, the creative's corners would show outside it, so the creative is cut to the outline.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Matrix.h"

namespace platform {
class BitmapData;
}

namespace tallybird::interstitialAds {

class FrameOutline {
  public:
    // Pixels at least this opaque are the border; anything clearer that joins the picture's
    // edge (anti-aliased rims, a soft shadow) counts as outside, so the frame's own soft edge
    // shows over the screen behind rather than over the creative.
    static constexpr std::uint32_t BORDER_ALPHA = 250;

    explicit FrameOutline(const platform::BitmapData& frame);

    // Whether anything lies outside the border: false for a frame that is square to its edges,
    // and for one whose border is not closed (its window joins the outside), which says nothing
    // about where the creative ends.
    bool cuts() const { return _cuts; }
    bool outside(int x, int y) const;

    // A copy of `creative` that is clear wherever it falls outside the border, or null when
    // nothing of it does. `creativeToFrame` takes a point of the creative picture to the frame
    // picture.
    std::shared_ptr<platform::BitmapData> cut(const platform::BitmapData& creative,
                                              const platform::Matrix& creativeToFrame) const;

  private:
    int _width = 0, _height = 0;
    std::vector<std::uint8_t> _outside;
    bool _cuts = false;
};

}  // namespace tallybird::interstitialAds
