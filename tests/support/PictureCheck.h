// Tells whether a rendered picture shows art at all. A check that only asks "is anything
// different from the paper?" passes on a blank overlay of another colour (a white entrance
// still covering a screen), so an area counts as drawn only when enough of it differs clearly
// from the colour that fills most of it.

#pragma once

#include <cstdint>

#include "platform/core/Matrix.h"
#include "platform/core/Rect.h"
#include "platform/render/BitmapData.h"

namespace platform {
class DisplayObject;
}

namespace testing_support {

class PictureCheck {
  public:
    // Samples closer than this on every channel count as the same colour: a nearly opaque
    // overlay leaves the art beneath only a shade or two of difference.
    static constexpr int CHANNEL_TOLERANCE = 24;
    // At least this many samples, and this share of them, must differ from the main colour.
    static constexpr int MIN_DIFFERENT_SAMPLES = 12;
    static constexpr double MIN_DIFFERENT_SHARE = 0.002;
    // Every STEP-th pixel of every STEP-th row is sampled.
    static constexpr int STEP = 3;

    // True when `area` of `picture` is not a single colour: the art shows.
    static bool showsArt(const platform::BitmapData& picture, const platform::Rect& area);
    static bool showsArt(const platform::BitmapData& picture) {
        return showsArt(picture, picture.rect());
    }

    // By default this share of the object's opaque samples must be seen in the picture.
    static constexpr double MIN_SEEN_SHARE = 0.9;

    // True when `object`, drawn alone where it stands, shows art, and the picture (a frame of
    // the screen, `designToPicture` from design units to its pixels) shows that art in the same
    // place: not covered, not blank, not missing. Fails on a blank frame and on a blank object.
    // Only fully opaque samples count, so small anti-aliased text tells little. Where the
    // screen's own art lies over part of the object, a smaller share says how much must show.
    static bool showsObject(const platform::BitmapData& picture, platform::DisplayObject& object,
                            const platform::Matrix& designToPicture = {},
                            double minSeenShare = MIN_SEEN_SHARE);
};

}  // namespace testing_support
