/*
 * Checks timed motion: easing curves as plain functions, tweens that drive one property of a
 * display object, and transitions that animate a whole look and then restore it. The tests create
 * a TestApp and step it by ticks, so the results do not depend on real time. A running tween is
 * kept by the app's Tweens service, which must be idle again once everything has ended.
 * Transitions must give back the object's own scale, alpha and colour exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Easing.h"
#include "platform/display/Shape.h"
#include "platform/motion/Transition.h"
#include "platform/motion/Tween.h"
#include "platform/motion/Tweens.h"
#include "tests/support/TestApp.h"

using namespace platform;
using testing_support::TestApp;

TEST(Easing, TableOfValues) {
    struct Case {
        const char* name;
        EasingFunction ease;
        double atHalf;
    };
    // The middle values follow from the curves: 1 - 0.5^2 = 0.75 for the regular one and 1 - 0.5^5
    // = 1 - 1/32 for the strong one. The ends are checked more tightly than the middle, since
    // motion has to begin and settle on its given values.
    const std::vector<Case> cases = {
        {"none", Easing::none, 0.5},
        {"regular ease-out", Easing::regularEaseOut, 0.75},
        {"strong ease-out", Easing::strongEaseOut, 1 - 1.0 / 32},
        // 1 + 2^-5 sin((0.5 - 0.3/4) 2 pi / 0.3), and that angle is 5 pi / 6 past a full turn.
        {"elastic ease-out", [](double t) { return Easing::elasticEaseOut(t); }, 1 + 1.0 / 64},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.ease(0), 0) << c.name;
        EXPECT_NEAR(c.ease(0.5), c.atHalf, 1e-12) << c.name;
        EXPECT_DOUBLE_EQ(c.ease(1), 1) << c.name;
    }
}

TEST(Easing, ElasticOvershootsAndHonoursItsShape) {
    double peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, Easing::elasticEaseOut(i / 100.0));
    EXPECT_GT(peak, 1.2);
    // A larger amplitude swings further.
    double wide = 0;
    for (int i = 0; i <= 100; ++i)
        wide = std::max(wide, Easing::elasticEaseOutWith(2, 0.3)(i / 100.0));
    EXPECT_GT(wide, peak);
}

TEST(Tween, ReachesTheEndExactlyOnTheLastTick) {
    struct Case {
        int fps;
        double seconds;
        int ticks;
    };
    // The tick count is frame rate times seconds: 30 x 1 = 30 and 24 x 0.5 = 12. A tween of zero
    // seconds still takes one tick.
    for (Case c : {Case{30, 1, 30}, Case{24, 0.5, 12}, Case{30, 0, 1}}) {
        TestApp t;
        t.stage().setFrameRate(c.fps);
        auto shape = std::make_shared<Shape>();
        t.stage().addChild(shape);
        auto tween =
            Tween::create(shape, Tween::Property::X, Easing::strongEaseOut, 10, 91.3, c.seconds);
        int finishes = 0;
        tween->addEventListener(Tween::MOTION_FINISH, [&](Event&) { ++finishes; });
        tween->start();
        // The begin value is applied by start() itself, before any tick has passed.
        EXPECT_EQ(shape->x(), 10);
        EXPECT_EQ(tween->totalTicks(), c.ticks);
        t.ticks(c.ticks - 1);
        if (c.ticks > 1) {
            EXPECT_NE(shape->x(), 91.3) << c.fps << " fps";
        }
        EXPECT_EQ(finishes, 0);
        t.ticks(1);
        // An exact comparison on purpose: the last tick must land on the end value without
        // rounding error.
        EXPECT_EQ(shape->x(), 91.3) << c.fps << " fps";
        EXPECT_EQ(finishes, 1);
        // Further ticks must not raise the finish event again.
        t.ticks(5);
        EXPECT_EQ(finishes, 1);
        EXPECT_TRUE(t.app().service<Tweens>().idle());
    }
}

TEST(Tween, ElasticSlideOvershootsThenSettles) {
    TestApp t;
    auto icon = std::make_shared<Shape>();
    t.stage().addChild(icon);
    icon->setX(1000);
    // Nobody keeps the tween: the service does while it runs.
    Tween::create(icon, Tween::Property::X, Easing::elasticEaseOutWith(0, 0), 1000, 1081, 1)
        ->start();
    double peak = 0;
    for (int i = 0; i < 30; ++i) {
        t.ticks(1);
        peak = std::max(peak, icon->x());
    }
    // Amplitude and period were both given as 0, and the curve must still swing past its end
    // instead of going flat.
    EXPECT_GT(peak, 1081);
    EXPECT_EQ(icon->x(), 1081);
}

TEST(Tween, StopHoldsResumeCarriesOnAndEveryPropertyIsReached) {
    TestApp t;
    auto shape = std::make_shared<Shape>();
    auto alpha = Tween::create(shape, Tween::Property::Alpha, Easing::none, 1, 0, 1);
    alpha->start();
    t.ticks(10);
    double held = shape->alpha();
    alpha->stop();
    t.ticks(10);
    EXPECT_EQ(shape->alpha(), held);
    alpha->resume();
    // Ten ticks ran before the stop, so twenty more complete the 30. The ten ticks spent stopped
    // do not count.
    t.ticks(20);
    EXPECT_EQ(shape->alpha(), 0);
    EXPECT_TRUE(alpha->finished());

    struct Case {
        Tween::Property property;
        double (DisplayObject::*get)() const;
    };
    for (Case c : {Case{Tween::Property::Y, &DisplayObject::y},
                   Case{Tween::Property::ScaleX, &DisplayObject::scaleX},
                   Case{Tween::Property::ScaleY, &DisplayObject::scaleY},
                   Case{Tween::Property::Rotation, &DisplayObject::rotation}}) {
        // 0.2 seconds make the 6 ticks that follow.
        Tween::create(shape, c.property, Easing::regularEaseOut, 0, 45, 0.2)->start();
        t.ticks(6);
        EXPECT_EQ(((*shape).*c.get)(), 45);
    }
}

TEST(Tween, TargetGoneStopsQuietly) {
    TestApp t;
    auto shape = std::make_shared<Shape>();
    auto tween = Tween::create(shape, Tween::Property::X, Easing::none, 0, 100, 1);
    tween->start();
    t.ticks(3);
    // The shape was never put on the stage, so this drops its last owner. The tween must not keep
    // its target alive. It ends without counting as finished.
    shape.reset();
    t.ticks(3);
    EXPECT_FALSE(tween->isPlaying());
    EXPECT_FALSE(tween->finished());
}

namespace {

// A snapshot of what transitions may change. The defaulted comparison is exact, so a restored
// object must match to the last bit.
struct Look {
    double scaleX, scaleY, alpha;
    ColorTransform color;
    bool visible;
    bool operator==(const Look&) const = default;
};

Look lookOf(const DisplayObject& o) {
    return {o.scaleX(), o.scaleY(), o.alpha(), o.colorTransform(), o.visible()};
}

// None of these values is a default, so a transition that put back 1 or a plain colour instead of
// the object's own values would be caught.
std::shared_ptr<Shape> dressedShape(TestApp& t) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x336699);
    s->graphics().drawRect(0, 0, 40, 40);
    s->setScaleX(0.8);
    s->setScaleY(1.25);
    s->setAlpha(0.7);
    s->setColorTransform(ColorTransform::tint(0x00FF00, 0.25));
    t.stage().addChild(s);
    return s;
}

}  // namespace

TEST(Transition, ZoomAndBurstInTogetherRestoreTheObject) {
    TestApp t;
    auto s = dressedShape(t);
    Look before = lookOf(*s);
    bool zoomDone = false;
    auto zoom = Transition::start(s, Transition::Type::Zoom, Transition::Direction::In);
    zoom->addEventListener(Transition::TRANSITION_IN_DONE, [&](Event&) { zoomDone = true; });
    Transition::start(s, Transition::Type::PhotoBurst, Transition::Direction::In);
    // The two can run together because they touch different properties: the zoom drives the scale,
    // the burst the alpha and colour. The burst's 255 is added to the object's own offset and does
    // not replace it.
    EXPECT_EQ(s->scaleX(), 0);
    EXPECT_EQ(s->alpha(), 0);
    EXPECT_EQ(s->colorTransform().redOffset, before.color.redOffset + 255);

    t.ticks(3);
    EXPECT_GT(s->scaleX(), 0);
    EXPECT_LT(s->scaleX(), before.scaleX);
    EXPECT_GT(s->colorTransform().blueOffset, before.color.blueOffset);
    EXPECT_LT(s->colorTransform().blueOffset, before.color.blueOffset + 255);
    EXPECT_GT(s->alpha(), 0);
    EXPECT_LT(s->alpha(), before.alpha);

    t.ticks(27);
    EXPECT_TRUE(zoomDone);
    EXPECT_EQ(lookOf(*s), before);
    EXPECT_TRUE(t.app().service<Tweens>().idle());
}

TEST(Transition, BurstOutFadesAwayAndLeavesTheObjectHidden) {
    TestApp t;
    auto s = dressedShape(t);
    Look before = lookOf(*s);
    bool done = false;
    auto out = Transition::start(s, Transition::Type::PhotoBurst, Transition::Direction::Out);
    out->setOnFinish([&] { done = true; });
    t.ticks(15);
    EXPECT_LT(s->alpha(), before.alpha);
    EXPECT_GT(s->colorTransform().greenOffset, before.color.greenOffset);
    EXPECT_TRUE(s->visible());
    t.ticks(15);
    EXPECT_TRUE(done);
    EXPECT_FALSE(s->visible());
    Look after = lookOf(*s);
    // Being hidden is the one difference allowed after an outward transition. With that evened
    // out, the alpha and colour must be back to the object's own, ready for when it is shown
    // again.
    after.visible = true;
    EXPECT_EQ(after, before);
}

TEST(Transition, RestartingMidwayStartsFromTheTrueState) {
    TestApp t;
    auto s = dressedShape(t);
    Look before = lookOf(*s);
    Transition::start(s, Transition::Type::Zoom, Transition::Direction::In, 1);
    t.ticks(5);
    // A second zoom must not take the half-grown scale as the object's own.
    auto again = Transition::start(s, Transition::Type::Zoom, Transition::Direction::In, 0.5);
    // The second zoom lasts 0.5 seconds, which is 15 ticks.
    t.ticks(15);
    EXPECT_FALSE(again->running());
    EXPECT_EQ(lookOf(*s), before);
    // This runs past tick 30, where the first zoom would have ended, to show that the replaced one
    // no longer writes to the object.
    t.ticks(20);
    EXPECT_EQ(lookOf(*s), before);

    auto stopped = Transition::start(s, Transition::Type::PhotoBurst, Transition::Direction::In);
    t.ticks(4);
    // Stopping part way must restore the look at once, not leave it half faded.
    stopped->stop();
    EXPECT_EQ(lookOf(*s), before);
}
