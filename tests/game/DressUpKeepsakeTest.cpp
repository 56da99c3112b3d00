// The keepsake picture of the final screen, rendered the way the gallery takes it: the
// container on its own, without the screen around it, where it stands on the screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/render/BitmapData.h"
#include "tests/support/GameRun.h"

using game_tests::GameRun;
using platform::BitmapData;
using platform::DisplayContainer;
using platform::DisplayObject;
using platform::Point;
using platform::Sprite;

namespace {

std::unique_ptr<BitmapData> render(DisplayObject& o) {
    auto picture = std::make_unique<BitmapData>(1280, 768, true, 0);
    picture->draw(o, o.concatenatedMatrix());
    return picture;
}

std::uint32_t pixelAt(const BitmapData& b, Point p) {
    return b.getPixel32(int(p.x), int(p.y));
}

}  // namespace

TEST(DressUpKeepsake, HoldsTheBackgroundUnderTheDressedHorseAndNoControl) {
    GameRun run;
    run.toTitle();
    run.root->gotoAndStop("level5");
    run.t.ticks(5);
    // The saddle and the hat, as the player would have left them.
    auto* level = run.root->screen();
    static_cast<Sprite*>(level->find("horseMc.mc1"))->gotoAndStop(3);
    static_cast<Sprite*>(level->find("horseMc.mc3"))->gotoAndStop(2);
    ASSERT_TRUE(run.t.tap("game.level5.finishBtn"));
    ASSERT_EQ(run.root->currentLabel(), "final");
    run.t.ticks(40);

    Sprite* screen = run.root->screen();
    auto* keepsake = screen->child<DisplayContainer>("saveMc");
    ASSERT_NE(keepsake, nullptr);
    ASSERT_EQ(keepsake->numChildren(), 2);
    EXPECT_EQ(keepsake->getChildAt(0)->name(), "bgMc");
    EXPECT_EQ(keepsake->getChildAt(1)->name(), "horseMc");

    auto picture = render(*keepsake);
    auto background = render(*keepsake->getChildAt(0));
    for (const char* control : {"btnSave", "btnWall", "menuBtn", "againBtn", "moreBtn2"}) {
        SCOPED_TRACE(control);
        DisplayObject* c = screen->getChildByName(control);
        ASSERT_NE(c, nullptr);
        Point centre = c->localToGlobal({0, 0});
        EXPECT_EQ(pixelAt(*picture, centre), pixelAt(*background, centre));
    }

    // Each worn piece is in the picture: taking it off changes the picture where it sits.
    for (const char* layer : {"horseMc.mc1", "horseMc.mc3"}) {
        SCOPED_TRACE(layer);
        auto* piece = dynamic_cast<Sprite*>(keepsake->find(layer));
        ASSERT_NE(piece, nullptr);
        platform::Rect box = piece->getBounds(nullptr);
        ASSERT_GT(box.width, 0);
        Point centre{box.x + box.width / 2, box.y + box.height / 2};
        int pose = piece->currentFrame();
        piece->setVisible(false);
        auto without = render(*keepsake);
        piece->setVisible(true);
        EXPECT_NE(pixelAt(*picture, centre), pixelAt(*without, centre)) << "pose " << pose;
    }
}
