#include "platform/render/SoftwareCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace platform;

namespace {

// A picture with detail everywhere, a clear margin and a few soft pixels, so that a sample
// moved by any rounding step or an edge cut short shows.
std::unique_ptr<BitmapData> picture(int w, int h) {
    auto p = std::make_unique<BitmapData>(w, h, true);
    for (int y = 3; y < h - 3; ++y)
        for (int x = 3; x < w - 3; ++x)
            p->setPixel32(x, y,
                          (std::uint32_t((x * 7 + y * 3) % 200 + 55) << 24) |
                              std::uint32_t((x * 37) % 256) << 16 |
                              std::uint32_t((y * 53) % 256) << 8 | std::uint32_t(x ^ y));
    return p;
}

long differences(const BitmapData& a, const BitmapData& b) {
    long n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.getPixel32(x, y) != b.getPixel32(x, y);
    return n;
}

}  // namespace

// A picture drawn tile by tile under clips gives, pixel for pixel, what it gives drawn whole:
// turned, shrunk a little and a lot, grown, at fractional and whole places, faded, unsmoothed.
TEST(SoftwareCanvas, DrawingUnderAnyClipGivesTheUnclippedPixels) {
    struct Case {
        const char* name;
        Matrix m;
        double alpha;
        bool smoothing;
    };
    Matrix turned = Matrix::compose(61.3, 20.7, 0.93, 0.93, 33);
    const Case cases[] = {
        {"turned", turned, 1, true},
        {"turned and faded", turned, 0.45, true},
        {"shrunk a little", Matrix::compose(10.37, 12.61, 0.951, 0.957, 0), 1, true},
        {"shrunk a lot", Matrix::compose(9.5, 7.25, 0.31, 0.4, 0), 1, true},
        {"grown", Matrix::compose(-20.2, 5.5, 1.7, 1.37, 0), 1, true},
        {"fractional place", Matrix::translation(14.5, 30.846), 1, true},
        {"whole place", Matrix::translation(17, -4), 1, true},
        {"unsmoothed", Matrix::compose(3.3, 4.4, 1.21, 0.77, 12), 1, false},
    };
    auto source = picture(120, 90);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColorTransform color;
        color.alphaMultiplier = c.alpha;
        BitmapData whole(160, 130, false, 0xFF336699);
        {
            SoftwareCanvas canvas(whole);
            canvas.drawBitmap(*source, c.m, color, c.smoothing);
        }
        BitmapData tiled(160, 130, false, 0xFF336699);
        {
            SoftwareCanvas canvas(tiled);
            for (int y = 0; y < 130; y += 23)
                for (int x = 0; x < 160; x += 37) {
                    PixelBox tile{x, y, std::min(160, x + 37), std::min(130, y + 23)};
                    canvas.setClip(&tile);
                    canvas.drawBitmap(*source, c.m, color, c.smoothing);
                }
        }
        EXPECT_EQ(differences(whole, tiled), 0);
        BitmapData untouched(160, 130, false, 0xFF336699);
        EXPECT_GT(differences(whole, untouched), 1000) << "the picture must have been drawn";
    }
}

// Only the pixels a picture's ink reaches change: a picture that is blank but for one corner
// leaves the rest of the canvas as it was, and a blank one leaves all of it.
TEST(SoftwareCanvas, LeavesAloneWhatThePictureDoesNotReach) {
    BitmapData art(200, 200, true);
    art.fillRect({150, 160, 20, 10}, 0xFFFF0000);
    EXPECT_EQ(art.inkBounds(), (PixelBox{150, 160, 170, 170}));
    BitmapData blank(50, 50, true);
    EXPECT_TRUE(blank.inkBounds().isEmpty());
    for (const Matrix& m :
         {Matrix::translation(-100, -120), Matrix::compose(-90.5, -110.2, 1, 1, 5)}) {
        BitmapData canvas(120, 80, false, 0xFF00FF00);
        {
            SoftwareCanvas c(canvas);
            c.drawBitmap(blank, m, {}, true);
            c.drawBitmap(art, m, {}, true);
        }
        Point middle = m.apply({160, 165});
        EXPECT_EQ(canvas.getPixel32(int(middle.x), int(middle.y)), 0xFFFF0000u)
            << "the ink is drawn";
        EXPECT_EQ(canvas.getPixel32(10, 10), 0xFF00FF00u);
        EXPECT_EQ(canvas.getPixel32(110, 75), 0xFF00FF00u);
    }
}

// What a picture is sure to cover: a box of fully opaque pixels, found inside rounded corners
// and soft edges; none where the middle is see-through.
TEST(BitmapDataSolid, FindsABoxOfOpaquePixelsOnly) {
    BitmapData panel(100, 60, true);
    panel.fillRect({0, 0, 100, 60}, 0x80FFFFFF);  // a soft rim all round
    panel.fillRect({2, 6, 96, 48}, 0xFFFFFFFF);
    panel.fillRect({6, 2, 88, 56}, 0xFFFFFFFF);  // rounded, roughly
    PixelBox solid = panel.solidBounds();
    ASSERT_FALSE(solid.isEmpty());
    for (int y = solid.y0; y < solid.y1; ++y)
        for (int x = solid.x0; x < solid.x1; ++x) ASSERT_EQ(panel.getPixel32(x, y) >> 24, 0xFFu);
    EXPECT_GT(solid.area(), 40 * 30);
    panel.fillRect({50, 30, 1, 1}, 0x80FFFFFF);
    EXPECT_TRUE(panel.solidBounds().isEmpty()) << "the answer follows the picture's changes";
    BitmapData opaque(30, 20, false);
    EXPECT_EQ(opaque.solidBounds(), (PixelBox{0, 0, 30, 20}));
}
