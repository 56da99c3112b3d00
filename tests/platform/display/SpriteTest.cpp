/*
 * Drives Sprite timelines through TestApp and checks which pose, children and scripts result. Each
 * test hands a sprite a Timeline and the make factory, which turns the symbol named by a placement
 * into a display object. Poses then change in two ways: a tick advances sprites that are playing,
 * and a goto call jumps at once. The tests put the sprite on the stage before ticking it, because
 * frame scripts wait until then.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "tests/support/TestApp.h"

using namespace platform;
using testing_support::TestApp;

namespace {
// A library in miniature: "Ball" is a 3-pose sprite, "Dot" a shape.
DisplayObjectPtr make(const std::string& symbol);

std::shared_ptr<Timeline> ballTimeline() {
    auto t = std::make_shared<Timeline>();
    t->poses = 3;
    return t;
}

// Also passed to setTimeline as the factory, so a Ball built here carries the same factory for its
// own timeline. An unknown symbol gives nullptr.
DisplayObjectPtr make(const std::string& symbol) {
    if (symbol == "Dot") {
        auto s = std::make_shared<Shape>();
        s->graphics().beginFill(0x3366CC);
        s->graphics().drawCircle(0, 0, 5);
        return s;
    }
    if (symbol == "Ball") {
        auto s = std::make_shared<Sprite>();
        s->setTimeline(ballTimeline(), make);
        s->setClassName("Ball");
        return s;
    }
    return nullptr;
}

// Ten poses: "start" at 1, "end" at 8. "ball" is placed on poses 2-5 and again, as a new
// placement, on poses 6-10; "dot" moves from x 0 at pose 1 to x 90 at pose 10.
std::shared_ptr<Timeline> stageTimeline() {
    auto t = std::make_shared<Timeline>();
    t->poses = 10;
    t->labels = {{"start", 1}, {"end", 8}};
    // The fields are symbol, instance name, first and last pose, then 1 for the balls and 0 for
    // the dot, matching the drawing order expected later, and last the keys. Both placements share
    // the name "ball", so only the pose tells which one a lookup finds.
    Timeline::Placement first{"Ball", "ball", 2, 5, 1, {{2}}};
    Timeline::Placement second{"Ball", "ball", 6, 10, 1, {{6}}};
    Timeline::Key from{1, 0, 0};
    // The flag sits on the key where the movement starts. Between the two keys x grows by 90 over
    // 9 poses, that is 10 a pose.
    from.tween = true;
    Timeline::Key to{10, 90, 0};
    Timeline::Placement dot{"Dot", "dot", 1, 10, 0, {from, to}};
    t->placements = {first, second, dot};
    return t;
}
}  // namespace

TEST(Sprite, PlaysOnePosePerTickAndWraps) {
    TestApp app;
    auto s = std::make_shared<Sprite>();
    s->setTimeline(stageTimeline(), make);
    app.stage().addChild(s);
    EXPECT_EQ(s->currentFrame(), 1);
    app.ticks(3);
    EXPECT_EQ(s->currentFrame(), 4);
    // Pose 4 plus 7 ticks would be 11, one past the last of 10 poses, so playback lands on 1.
    app.ticks(7);
    EXPECT_EQ(s->currentFrame(), 1);  // wrapped from 10
    s->stop();
    app.ticks(5);
    EXPECT_EQ(s->currentFrame(), 1);
}

TEST(Sprite, GotoByNumberAndLabel) {
    TestApp app;
    auto s = std::make_shared<Sprite>();
    s->setTimeline(stageTimeline(), make);
    app.stage().addChild(s);
    s->gotoAndStop("end");
    EXPECT_EQ(s->currentFrame(), 8);
    EXPECT_EQ(s->currentLabel(), "end");
    EXPECT_FALSE(s->isPlaying());
    // Also resumes playing after the gotoAndStop above, which the next tick shows by moving on to
    // 4.
    s->gotoAndPlay(3);
    EXPECT_EQ(s->currentLabel(), "start");  // nearest label before pose 3
    app.ticks(1);
    EXPECT_EQ(s->currentFrame(), 4);
    s->gotoAndStop(99);  // clamped
    EXPECT_EQ(s->currentFrame(), 10);
    // The capture must start before the failing jump and be read before stopCapture. Quiet is
    // switched back off because Log is shared by the whole test program.
    Log::startCapture();
    Log::setQuiet(true);
    s->gotoAndStop("nowhere");
    Log::setQuiet(false);
    EXPECT_EQ(s->currentFrame(), 10);
    EXPECT_TRUE(Log::contains("[Platform] no label \"nowhere\""));
    Log::stopCapture();
}

TEST(Sprite, PoseScriptsRunOnEntryOnlyWhenLive) {
    TestApp app;
    auto s = std::make_shared<Sprite>();
    s->setTimeline(stageTimeline(), make);
    std::vector<int> entered;
    for (int p : {1, 3, 8}) s->addFrameScript(p, [&entered, p] { entered.push_back(p); });
    // Takes the place of the pose 8 script set in the loop: were both kept, 8 would be recorded
    // twice.
    s->addFrameScript(8, [&] {
        entered.push_back(8);
        s->stop();
    });
    s->gotoAndPlay(3);  // not live yet: the script waits
    EXPECT_TRUE(entered.empty());
    app.stage().addChild(s);
    EXPECT_EQ(entered, (std::vector<int>{3}));
    // Five ticks lead from 3 to 8, where the script stops the sprite, and the other five change
    // nothing.
    app.ticks(10);
    EXPECT_EQ(entered, (std::vector<int>{3, 8}));  // stopped itself at 8
    EXPECT_EQ(s->currentFrame(), 8);
    s->gotoAndStop(8);  // already there: nothing runs again
    EXPECT_EQ(entered.size(), 2u);
    s->gotoAndStop(1);
    EXPECT_EQ(entered, (std::vector<int>{3, 8, 1}));
}

TEST(Sprite, PlacementsKeepTheirObjectAcrossConsecutivePosesAndStartFreshAfter) {
    TestApp app;
    auto s = std::make_shared<Sprite>();
    s->setTimeline(stageTimeline(), make);
    app.stage().addChild(s);
    EXPECT_EQ(s->getChildByName("ball"), nullptr);
    s->gotoAndStop(2);
    auto* ball = s->child<Sprite>("ball");
    ASSERT_NE(ball, nullptr);
    auto keepOld = ball->shared_from_this();  // so the new one cannot reuse its address
    EXPECT_TRUE(ball->isPlaying());
    // The parent stands still at pose 2 while the ball runs its own timeline from 1 to 3.
    app.ticks(2);
    EXPECT_EQ(ball->currentFrame(), 3);
    ball->stop();
    // Pose 5 is the last one of the first placement, so the ball is kept. Pose 6 belongs to the
    // second placement and gets a new object, though the name is the same.
    s->gotoAndStop(5);
    EXPECT_EQ(s->child<Sprite>("ball"), ball);  // the same object, its own pose kept
    EXPECT_EQ(ball->currentFrame(), 3);
    s->gotoAndStop(6);
    auto* again = s->child<Sprite>("ball");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, ball);  // a new placement starts fresh
    EXPECT_EQ(again->currentFrame(), 1);
    s->gotoAndStop(1);
    EXPECT_EQ(s->getChildByName("ball"), nullptr);
}

TEST(Sprite, TweenedKeysMoveChildrenAndCodeChildrenAreLeftAlone) {
    TestApp app;
    auto s = std::make_shared<Sprite>();
    s->setTimeline(stageTimeline(), make);
    app.stage().addChild(s);
    auto mine = std::make_shared<Shape>();
    mine->setName("mine");
    s->addChild(mine);
    // Three of the nine steps from pose 1 to 10 are done, so x is 90 * 3 / 9 = 30.
    s->gotoAndStop(4);
    EXPECT_NEAR(s->getChildByName("dot")->x(), 30, 1e-9);
    s->gotoAndStop(6);  // "ball" arrives; it is drawn in front of the dot, behind code children
    EXPECT_EQ(s->getChildIndex(s->getChildByName("dot")), 0);
    EXPECT_EQ(s->getChildIndex(s->getChildByName("ball")), 1);
    EXPECT_EQ(s->getChildIndex(mine.get()), 2);
    // No ball is placed on pose 1, so the timeline takes its own child away but leaves the one
    // added by code.
    s->gotoAndStop(1);
    EXPECT_EQ(s->getChildByName("mine"), mine.get());
}

TEST(Sprite, ChildTakenAwayByCodeStaysAwayUntilItsPlacementEnds) {
    TestApp app;
    auto s = std::make_shared<Sprite>();
    s->setTimeline(stageTimeline(), make);
    app.stage().addChild(s);
    s->gotoAndStop(2);
    s->removeChild(s->getChildByName("ball"));
    // Pose 4 is still inside the placement for poses 2-5, so the removal holds. Pose 7 lies in the
    // next placement, which brings a ball again.
    s->gotoAndStop(4);
    EXPECT_EQ(s->getChildByName("ball"), nullptr);
    s->gotoAndStop(7);
    EXPECT_NE(s->getChildByName("ball"), nullptr);
}

TEST(Sprite, TickOrderHandlersThenPosesInTreeOrder) {
    TestApp app;
    std::vector<std::string> order;
    auto parent = std::make_shared<Sprite>();
    parent->setTimeline(ballTimeline(), make);
    auto kid = std::make_shared<Sprite>();
    kid->setTimeline(ballTimeline(), make);
    parent->addChild(kid);
    app.stage().addChild(parent);
    parent->addFrameScript(2, [&] { order.push_back("parent pose 2"); });
    kid->addFrameScript(2, [&] { order.push_back("kid pose 2"); });
    // The kid's script and listener reach the list in a different order from the one they were
    // added in: the kid listens first, yet the parent is reported first, so the tree decides.
    kid->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("kid tick"); });
    parent->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("parent tick"); });
    app.ticks(1);
    EXPECT_EQ(order,
              (std::vector<std::string>{"parent tick", "kid tick", "parent pose 2", "kid pose 2"}));
}

TEST(Sprite, ScriptThatTakesItselfOffTheDisplayIsSafe) {
    TestApp app;
    auto s = std::make_shared<Sprite>();
    s->setTimeline(ballTimeline(), make);
    std::weak_ptr<Sprite> weak = s;
    // The sprite holds this script, so capturing a shared_ptr would make it keep itself alive and
    // weak would never expire.
    s->addFrameScript(2, [&app, weak] {
        if (auto me = weak.lock()) app.stage().removeChild(me.get());
    });
    app.stage().addChild(s);
    // Leaves the display list as the owner, so an expired weak pointer proves that the removal
    // released the sprite.
    s.reset();
    app.ticks(2);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(app.stage().numChildren(), 0);
}
