#include <gtest/gtest.h>

#include "platform/display/DisplayContainer.h"
#include "platform/display/Shape.h"
#include "platform/render/BitmapData.h"

using namespace platform;

namespace {
std::shared_ptr<Shape> square(double x, std::uint32_t rgb) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(0, 0, 20, 20);
    s->setPosition(x, 0);
    return s;
}
}  // namespace

// A countdown bar tweened down to nothing is flattened to a zero scale; it must vanish alone and
// leave everything drawn after it on the picture.
TEST(FlatScaleDraw, AFlattenedChildHidesOnlyItself) {
    for (bool flattenX : {true, false}) {
        auto scene = std::make_shared<DisplayContainer>();
        auto flat = square(0, 0x00FF00);
        if (flattenX)
            flat->setScaleX(0);
        else
            flat->setScaleY(0);
        scene->addChild(flat);
        scene->addChild(square(30, 0xFF0000));
        BitmapData canvas(60, 20);
        canvas.draw(*scene);
        EXPECT_EQ(canvas.getPixel32(40, 10), 0xFFFF0000u) << "flattened in x: " << flattenX;
        EXPECT_EQ(canvas.getPixel32(5, 10) >> 24, 0u);
    }
}
