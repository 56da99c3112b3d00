// Cutting a square creative to the outline of the frame drawn over it.
#include "tallybird/interstitialAds/FrameOutline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/render/BitmapData.h"

namespace {
using tallybird::interstitialAds::FrameOutline;

constexpr std::uint32_t WOOD = 0xFFA0673A;
constexpr std::uint32_t SKY = 0xFF8FD3F4;

// A frame picture of 100 x 60: a border 10 wide around a clear window, its outer corners
// rounded with radius `radius` (0: square to the edges); `gap` opens the border's top side;
// `rim` puts a half-clear ring just inside the outer edge, as anti-aliasing or a shadow would.
std::unique_ptr<platform::BitmapData> frame(double radius, bool gap = false, bool rim = false) {
    auto f = std::make_unique<platform::BitmapData>(100, 60, true, 0);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 100; ++x) {
            double cx = std::clamp(x + 0.5, radius, 100 - radius);
            double cy = std::clamp(y + 0.5, radius, 60 - radius);
            double out = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (radius > 0 && out > radius) continue;
            bool window = x >= 10 && x < 90 && y >= 10 && y < 50;
            if (window || (gap && y < 10 && x >= 45 && x < 55)) continue;
            bool edge = x == 0 || y == 0 || x == 99 || y == 59 || (radius > 0 && out > radius - 1);
            f->setPixel32(x, y, rim && edge ? 0x64A0673A : WOOD);
        }
    }
    return f;
}

}  // namespace

TEST(FrameOutline, RoundedCornersCutTheCreativesCornersAndNothingElse) {
    for (bool rim : {false, true}) {
        FrameOutline outline(*frame(16, false, rim));
        ASSERT_TRUE(outline.cuts());
        EXPECT_TRUE(outline.outside(0, 0));
        EXPECT_TRUE(outline.outside(99, 59));
        EXPECT_FALSE(outline.outside(50, 30)) << "the window is inside";
        EXPECT_FALSE(outline.outside(50, 5)) << "the border is inside";
        EXPECT_EQ(outline.outside(50, 0), rim) << "a soft rim joins the outside";

        // An opaque creative (a JPEG) two units inside the frame, as the layout puts it.
        platform::BitmapData creative(96, 56, false, SKY);
        auto cut = outline.cut(creative, platform::Matrix::translation(2, 2));
        ASSERT_NE(cut, nullptr);
        EXPECT_TRUE(cut->transparent()) << "the cut corners are clear, not black";
        for (auto [x, y] : {std::pair{0, 0}, {95, 0}, {0, 55}, {95, 55}, {2, 2}})
            EXPECT_EQ(cut->getPixel32(x, y) >> 24, 0u) << x << "," << y;
        for (auto [x, y] : {std::pair{48, 28}, {48, 0}, {0, 28}, {95, 28}, {20, 3}})
            EXPECT_EQ(cut->getPixel32(x, y), SKY) << x << "," << y;
        EXPECT_EQ(creative.getPixel32(0, 0), SKY) << "the loader's picture is left alone";
    }
}

TEST(FrameOutline, FramesThatTellNothingCutNothing) {
    platform::BitmapData creative(96, 56, false, SKY);
    platform::BitmapData clear(100, 60, true, 0);
    struct Case {
        const char* what;
        const platform::BitmapData& frame;
    };
    auto square = frame(0), open = frame(16, true);
    for (const Case& c : {Case{"square to its edges", *square}, Case{"a gap in the border", *open},
                          Case{"no border at all", clear}}) {
        FrameOutline outline(c.frame);
        EXPECT_FALSE(outline.cuts()) << c.what;
        EXPECT_EQ(outline.cut(creative, platform::Matrix::translation(2, 2)), nullptr) << c.what;
    }
}

TEST(FrameOutline, ScaledPicturesAndBrokenTransformsAreSafe) {
    FrameOutline outline(*frame(16));
    // A creative picture of another size, shown over the same area: the cut follows the
    // display, not the picture's pixels.
    platform::BitmapData big(192, 112, true, SKY);
    auto cut = outline.cut(big, platform::Matrix::compose(2, 2, 0.5, 0.5, 0));
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->getPixel32(1, 1) >> 24, 0u);
    EXPECT_EQ(cut->getPixel32(96, 56), SKY);
    // A zero scale elsewhere gives a transform of NaN: nothing is cut, nothing breaks.
    double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(outline.cut(big, platform::Matrix{nan, 0, 0, nan, nan, nan}), nullptr);
    EXPECT_EQ(outline.cut(big, platform::Matrix::translation(1e300, -1e300)), nullptr);
}
