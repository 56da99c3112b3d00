// The shelf of every care level as a child's finger meets it: a press anywhere on a prop's
// picture takes that prop, never its neighbour, and a drop anywhere on the bin throws away.

#include <gtest/gtest.h>

#include "game/CareSettings.h"
#include "tests/support/CarePlay.h"

using game_tests::CarePlay;
using platform::Point;
using platform::Rect;

namespace {

// A grid over a box, edges included (a hair inside, where the picture still is).
std::vector<Point> gridOver(const Rect& box, int columns, int rows) {
    std::vector<Point> points;
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            points.push_back({box.x + 1 + (box.width - 2) * i / (columns - 1),
                              box.y + 1 + (box.height - 2) * j / (rows - 1)});
    return points;
}

std::string where(Point p) {
    return "(" + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + ")";
}

TEST(CarePropLayout, APressAnywhereOnAPropsPictureTakesThatProp) {
    for (int level = 1; level <= 4; ++level) {
        CarePlay play(level, 11);
        Point bin = play.centre("dustbinMc");
        for (const auto& [name, pose] : game::CareSettings::of(level).pickUps) {
            platform::Sprite* prop = play.sprite(name);
            ASSERT_NE(prop, nullptr) << name;
            platform::DisplayObject* picture = prop->getChildByName("art");
            ASSERT_NE(picture, nullptr) << name;
            for (Point p : gridOver(picture->getBounds(nullptr), 7, 5)) {
                SCOPED_TRACE("level " + std::to_string(level) + ", " + name + " at " + where(p));
                play.run.t.pressAt(p);
                EXPECT_EQ(play.hand()->currentFrame(), pose);
                // Everything lets go over the bin: food and tools alike leave the hand there.
                play.run.t.moveTo(bin);
                play.run.t.releaseAt(bin);
                ASSERT_EQ(play.hand()->currentFrame(), 1);
            }
        }
    }
}

TEST(CarePropLayout, ADropAnywhereOnTheBinThrowsTheCarriedItemAway) {
    for (int level : {1, 4}) {
        CarePlay play(level, 11);
        platform::DisplayObject* picture = play.sprite("dustbinMc")->getChildByName("art");
        ASSERT_NE(picture, nullptr);
        for (const char* prop : {"food1", level == 4 ? "item3" : "food4"}) {
            for (Point p : gridOver(picture->getBounds(nullptr), 4, 4)) {
                SCOPED_TRACE(std::string(prop) + " dropped at " + where(p));
                int thrown = play.sounds("wrongclick");
                play.run.t.pressAt(play.centre(prop));
                ASSERT_NE(play.hand()->currentFrame(), 1);
                play.run.t.moveTo(p);
                play.run.t.releaseAt(p);
                EXPECT_EQ(play.hand()->currentFrame(), 1);
                EXPECT_EQ(play.sounds("wrongclick"), thrown + 1);
            }
        }
    }
}

}  // namespace
