#include "platform/render/DrawList.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/render/BitmapData.h"
#include "platform/render/SoftwareCanvas.h"

using namespace platform;

// A quad the list leaves out must be one that changes no pixel: each picture drawn straight onto
// a canvas against the same drawn from the list, over a background it would show on. Pictures
// without ink are left out however they are tinted (a tint leaves transparent pixels as they
// are); one pixel of ink is kept.
TEST(DrawList, LeavesOutOnlyQuadsThatChangeNoPixel) {
    constexpr std::uint32_t BACKGROUND = 0xFF204060;
    BitmapData blank(24, 16, true);
    BitmapData speck(24, 16, true);
    speck.setPixel32(23, 15, 0xFFFFFFFF);
    struct Case {
        const char* name;
        const BitmapData* picture;
        ColorTransform color;
        bool changesPixels;
    };
    const Case cases[] = {
        {"blank", &blank, {}, false},
        {"blank, tinted", &blank, ColorTransform::tint(0xFF0000, 1), false},
        {"blank, lit by colour offsets", &blank, {1, 1, 1, 1, 255, 255, 255, 0}, false},
        {"blank, with an alpha offset", &blank, {1, 1, 1, 1, 200, 0, 0, 128}, false},
        {"one pixel of ink", &speck, {}, true},
        {"one pixel of ink, faded with an alpha offset", &speck, {1, 1, 1, 0.2, 0, 0, 0, 40}, true},
    };
    const Matrix place = Matrix::compose(5, 3, 1.5, 1.5, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapData direct(48, 32, false, BACKGROUND);
        {
            SoftwareCanvas canvas(direct);
            canvas.drawBitmap(*c.picture, place, c.color, true);
        }
        DrawList list;
        list.begin(48, 32);
        list.clear(BACKGROUND);
        list.drawBitmap(*c.picture, place, c.color, true);
        BitmapData played(48, 32, false, 0xFFFFFFFF);
        {
            SoftwareCanvas canvas(played);
            list.playBack(canvas);
        }
        bool changed = false;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 48; ++x) {
                changed = changed || direct.getPixel32(x, y) != BACKGROUND;
                ASSERT_EQ(played.getPixel32(x, y), direct.getPixel32(x, y)) << x << "," << y;
            }
        EXPECT_EQ(changed, c.changesPixels);
        EXPECT_EQ(list.quads().size(), c.changesPixels ? 1u : 0u);
    }
}
