// Tells whether a rendered picture shows art at all. A check that only asks "is anything
// different from the paper?" passes on a blank overlay of another colour (a white entrance
// still covering a screen), so an area counts as drawn only when enough of it differs clearly
// from the colour that fills most of it.

#pragma once

#include <cstdint>

#include "platform/core/Rect.h"
#include "platform/render/BitmapData.h"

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
};

}  // namespace testing_support
