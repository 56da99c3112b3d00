#include <gtest/gtest.h>

#include "platform/backends/HeadlessBackend.h"
#include "platform/display/Sprite.h"
#include "platform/render/BitmapData.h"
#include "tests/support/TestApp.h"

using namespace platform;

namespace {

// Art hides things by a scale of 0 (a menu's button that is switched off, say); the rest of the
// frame must still be drawn around them.
TEST(CollapsedObjectRender, AnObjectScaledToNothingHidesOnlyItself) {
    for (auto collapse : {+[](Sprite& s) { s.setScaleX(0); }, +[](Sprite& s) { s.setScale(0); },
                          +[](Sprite& s) { s.setScaleY(0); }}) {
        testing_support::TestApp t;
        auto hidden = std::make_shared<Sprite>();
        hidden->graphics().beginFill(0x00FF00);
        hidden->graphics().drawCircle(0, 0, 40);
        hidden->setPosition(100, 100);
        collapse(*hidden);
        t.stage().addChild(hidden);
        auto after = std::make_shared<Sprite>();
        after->graphics().beginFill(0xFF0000);
        after->graphics().drawRect(600, 600, 200, 100);
        t.stage().addChild(after);

        const BitmapData& frame = t.backend().frame();
        EXPECT_EQ(frame.getPixel32(700, 650) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(frame.getPixel32(100, 100) & 0xFFFFFF, 0xFFFFFFu);
    }
}

}  // namespace
