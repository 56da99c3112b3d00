/*
 * Feeds pointer, wheel, key and clock input to a TestApp and checks which listeners hear what, in
 * which order and at which tick. The usual path is to put objects on the stage, attach listeners
 * that write to a local record, send the input and compare the record. The timer tests advance a
 * virtual clock by whole ticks, so their results do not depend on real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Timer.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "tests/support/TestApp.h"

using namespace platform;
using testing_support::TestApp;

namespace {
// The label covers 20 to 80 across and 15 to 35 down of the 100 by 50 button. The centre (50, 25)
// therefore hits the label, while a point such as (10, 10) hits only the button's own art.
std::shared_ptr<Sprite> button(const std::string& name, double x, double y) {
    auto b = std::make_shared<Sprite>();
    b->setName(name);
    b->graphics().beginFill(0x88CC44);
    b->graphics().drawRoundRect(0, 0, 100, 50, 12);
    auto label = std::make_shared<Shape>();
    label->setName("label");
    label->graphics().beginFill(0xFFFFFF);
    label->graphics().drawRect(20, 15, 60, 20);
    b->addChild(label);
    b->setPosition(x, y);
    return b;
}

// Writes each event as type and target name, so a listener on a parent shows which child the event
// came from. The listeners hold this recorder and the object by reference, and both must stay in
// place while events can fire.
struct Recorder {
    std::vector<std::string> events;
    void listen(DisplayObject& o, std::initializer_list<const char*> types) {
        for (const char* type : types)
            o.addEventListener(type, [this, &o, type](Event& e) {
                if (e.currentTarget() != &o) return;
                // A target that is not a display object gives null here and is written as a
                // question mark.
                auto* target = dynamic_cast<DisplayObject*>(e.target());
                events.push_back(std::string(type) + ":" + (target ? target->name() : "?"));
            });
    }
};
}  // namespace

TEST(StageInput, TapGivesDownUpClickOnTheTargetAndBubbles) {
    TestApp app;
    auto b = button("play", 100, 100);
    app.stage().addChild(b);
    Recorder r;
    r.listen(app.stage(), {PointerEvent::MOUSE_DOWN, PointerEvent::MOUSE_UP, PointerEvent::CLICK});
    ASSERT_TRUE(app.tap("play.label"));
    EXPECT_EQ(r.events,
              (std::vector<std::string>{"mouseDown:label", "mouseUp:label", "click:label"}));
    r.events.clear();
    b->setMouseChildren(false);  // children take no taps: the button itself is reported
    app.tap("play.label");
    // The click comes last of the three events of a tap, so the last entry is enough.
    EXPECT_EQ(r.events.back(), "click:play");
}

TEST(StageInput, NotTappableObjectsLetTapsPassToWhatIsBeneath) {
    TestApp app;
    auto below = button("below", 100, 100);
    auto above = button("above", 100, 100);
    above->setMouseChildren(false);
    app.stage().addChild(below);
    app.stage().addChild(above);
    std::string clicked;
    app.stage().addEventListener(PointerEvent::CLICK, [&](Event& e) {
        clicked = static_cast<DisplayObject*>(e.target())->name();
    });
    // Both buttons have their centre at (150, 125), and the one added later lies in front.
    app.tapAt({150, 125});
    EXPECT_EQ(clicked, "above");
    // With its children already closed to the mouse, closing the button too leaves nothing in it
    // that can be a target, so the tap falls through to the lower button, whose label still takes
    // it.
    above->setMouseEnabled(false);
    app.tapAt({150, 125});
    EXPECT_EQ(clicked, "label");  // of the button below
    app.tapAt({600, 600});
    EXPECT_EQ(clicked, "stage");  // nothing there: the stage itself
}

TEST(StageInput, ClickNeedsDownAndUpOnTheSameObject) {
    TestApp app;
    app.stage().addChild(button("a", 0, 0));
    app.stage().addChild(button("b", 300, 0));
    int clicks = 0;
    app.stage().addEventListener(PointerEvent::CLICK, [&](Event&) { ++clicks; });
    // The two points are the centres of a and b, as 350 is 300 + 50. The stage, which contains
    // both, does not get a click of its own either.
    app.pressAt({50, 25});
    app.releaseAt({350, 25});
    EXPECT_EQ(clicks, 0);
}

TEST(StageInput, OverOutAndRollEventsAndTheHandCursor) {
    TestApp app;
    auto b = button("btn", 100, 100);
    b->setButtonMode(true);
    app.stage().addChild(b);
    Recorder r;
    r.listen(*b, {PointerEvent::MOUSE_OVER, PointerEvent::MOUSE_OUT, PointerEvent::ROLL_OVER,
                  PointerEvent::ROLL_OUT});
    // This is local (10, 10), left of and above the label but inside the rounded corner. On
    // entering, the roll event comes before the over event; on leaving, below, the order is
    // reversed.
    app.moveTo({110, 110});  // onto the button's own art
    EXPECT_EQ(r.events, (std::vector<std::string>{"rollOver:btn", "mouseOver:btn"}));
    EXPECT_EQ(app.backend().cursor(), Cursor::Hand);
    r.events.clear();
    app.moveTo({150, 125});  // onto its label: over/out bubble up from the children, no roll
    EXPECT_EQ(r.events, (std::vector<std::string>{"mouseOut:btn", "mouseOver:label"}));
    r.events.clear();
    app.moveTo({600, 600});
    EXPECT_EQ(r.events, (std::vector<std::string>{"mouseOut:label", "rollOut:btn"}));
    EXPECT_EQ(app.backend().cursor(), Cursor::Arrow);
}

TEST(StageInput, StretchedWindowMapsPointerToDesignSpace) {
    TestApp app(2560, 768);  // twice as wide: the design area is stretched
    auto b = button("wide", 600, 300);
    app.stage().addChild(b);
    std::string clicked;
    app.stage().addEventListener(PointerEvent::CLICK, [&](Event& e) {
        clicked = static_cast<DisplayObject*>(e.target())->name();
    });
    // The button's centre is 600 + 50 = 650 in design units, which is 1300 in a window stretched
    // to twice the width. The pointer position read afterwards must be 650, not 1300.
    app.tap("wide");
    EXPECT_EQ(clicked, "label");
    EXPECT_NEAR(app.stage().mouseX(), 650, 1);
}

// The wheel goes to what is under the pointer and bubbles up from there, like a press.
TEST(StageInput, TheWheelBubblesFromWhatIsUnderThePointer) {
    TestApp app(2560, 768);
    auto b = button("list", 600, 300);
    app.stage().addChild(b);
    std::vector<std::string> got;
    app.stage().addEventListener(PointerEvent::MOUSE_WHEEL, [&](Event& e) {
        auto& wheel = static_cast<PointerEvent&>(e);
        got.push_back(static_cast<DisplayObject*>(e.target())->name() + " " +
                      std::to_string(int(wheel.delta())) + " at " +
                      std::to_string(int(wheel.stageX())));
    });
    // The point is given in design units, and stageX reports it in the same units despite the
    // stretched window. The sign of the turn is kept, and with nothing under the pointer the stage
    // is the target.
    app.wheelAt({650, 325}, 3);
    app.wheelAt({20, 20}, -6);
    app.wheelAt({650, 325}, 0);  // no turn, no event
    EXPECT_EQ(got, (std::vector<std::string>{"label 3 at 650", "stage -6 at 20"}));
}

TEST(StageInput, BackKeyClosesUnlessPrevented) {
    TestApp app;
    std::vector<int> keys;
    // Preventing the default is what keeps the application open on BACK. The id is kept so that
    // the listener can be removed and the same key tried again without it.
    ListenerId keep = app.stage().addEventListener(KeyEvent::KEY_DOWN, [&](Event& e) {
        keys.push_back(static_cast<KeyEvent&>(e).keyCode());
        e.preventDefault();
    });
    app.press(Keyboard::BACK);
    app.press(Keyboard::MENU);
    EXPECT_EQ(keys, (std::vector<int>{Keyboard::BACK, Keyboard::MENU}));
    EXPECT_FALSE(app.app().exited());
    app.stage().removeEventListener(keep);
    int exiting = 0;
    app.app().addEventListener(Event::EXITING, [&](Event&) { ++exiting; });
    app.press(Keyboard::BACK);
    EXPECT_TRUE(app.app().exited());
    EXPECT_EQ(exiting, 1);
}

TEST(Application, ActivateAndDeactivateSignalsOncePerChange) {
    TestApp app;
    std::vector<std::string> seen;
    for (auto type : {Event::ACTIVATE, Event::DEACTIVATE})
        app.app().addEventListener(type, [&seen, type](Event&) { seen.push_back(type); });
    app.background();
    // Already in the background, so this second call must add no signal.
    app.background();
    app.foreground();
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));
    EXPECT_TRUE(app.app().active());
}

TEST(Timers, RepeatCountsIntervalsAndDelayedCalls) {
    TestApp app;  // 30 ticks a second on the virtual clock
    Timer t(100, 3);
    std::vector<std::uint64_t> firedAt;
    bool complete = false;
    // Ticks count from 0 and tick n falls at n times 33.3 ms, so 100, 200 and 300 ms are reached
    // at ticks 3, 6 and 9.
    t.addEventListener(Timer::TIMER, [&](Event&) { firedAt.push_back(app.app().tickCount()); });
    t.addEventListener(Timer::TIMER_COMPLETE, [&](Event&) { complete = true; });
    t.start();
    std::vector<std::string> order;
    app.app().delayedCall(200, [&] { order.push_back("200"); });
    auto cancelled = app.app().delayedCall(100, [&] { order.push_back("cancelled"); });
    // Added last but due first: 50 ms lies between tick 1 at 33.3 ms and tick 2 at 66.7 ms. Calls
    // run by due time, not in the order they were added.
    app.app().delayedCall(50, [&] { order.push_back("50"); });
    app.app().cancelDelayedCall(cancelled);
    app.ticks(30);
    // The clock moves 33.3 ms a tick, so 100 ms falls due in the fourth tick.
    EXPECT_EQ(firedAt, (std::vector<std::uint64_t>{3, 6, 9}));
    EXPECT_TRUE(complete);
    // Reaching the repeat count of 3 stops the timer without a call to stop(), and the count stays
    // readable.
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.currentCount(), 3);
    EXPECT_EQ(order, (std::vector<std::string>{"50", "200"}));
    // The first of the 30 ticks is at time 0, so only 29 intervals have passed.
    EXPECT_NEAR(app.app().millisecondsSinceStart(), 29 * 1000.0 / 30, 1e-6);
}

TEST(Timers, CallsPutOffToALaterTickWaitForTheFrameOfTheTickThatMadeThem) {
    TestApp app;
    std::vector<std::string> order;
    auto at = [&](const std::string& what) {
        order.push_back(what + " " + std::to_string(app.app().tickCount()));
    };
    auto ticking = std::make_shared<Sprite>();
    app.stage().addChild(ticking);
    ticking->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        at("tick");
        // The calls waiting for tick 1 have run by now, so this one waits for tick 2.
        if (app.app().tickCount() == 1) app.app().laterTick([&] { at("from a tick"); });
    });
    // Made before the first tick: the first frame is drawn without it.
    app.app().laterTick([&] {
        at("first");
        // A call added while the waiting calls run does not join them; it waits for the next tick.
        // It was added before the one from the tick 1 frame, so it comes first in tick 2.
        app.app().laterTick([&] { at("made by a later call"); });
    });
    app.app().laterTick([&] { at("second"); });
    // An empty call is accepted and leaves no trace in the order.
    app.app().laterTick(nullptr);
    app.ticks(4);
    EXPECT_EQ(order, (std::vector<std::string>{"tick 0", "first 1", "second 1", "tick 1",
                                               "made by a later call 2", "from a tick 2", "tick 2",
                                               "tick 3"}));
}

TEST(Timers, StopAndResetAndAForeverTimer) {
    TestApp app;
    // Without a repeat count the timer runs until it is stopped. One interval is as long as one
    // tick.
    Timer t(1000.0 / 30);
    int n = 0;
    t.addEventListener(Timer::TIMER, [&](Event&) {
        // Stops the timer from inside its own event, and only when n is exactly 5, so the second
        // run goes on past that number.
        if (++n == 5) t.stop();
    });
    t.start();
    app.ticks(20);
    EXPECT_EQ(n, 5);
    t.reset();
    EXPECT_EQ(t.currentCount(), 0);
    t.start();
    app.ticks(3);
    // n carries on from 5, so three more ticks must bring at least two events. Whether the first
    // of those ticks already fires is left open.
    EXPECT_GE(n, 7);
}

TEST(StageInput, AnObjectFlattenedToZeroScaleTakesNoTaps) {
    TestApp app;
    auto below = button("below", 100, 100);
    auto hidden = button("hidden", -30, -20);
    hidden->setScale(4);
    // Has to follow setScale, which sets both axes. At scale 4 the button would span -30 to 370
    // across and -20 to 180 down and cover the tap; with no width it has no area to hit, not even
    // by its box.
    hidden->setScaleX(0);  // hidden by a zero scale, as the consent button is
    app.stage().addChild(below);
    app.stage().addChild(hidden);
    std::string clicked;
    app.stage().addEventListener(PointerEvent::CLICK, [&](Event& e) {
        clicked = static_cast<DisplayObject*>(e.target())->name();
    });
    app.tapAt({150, 125});
    EXPECT_EQ(clicked, "label");
    EXPECT_FALSE(hidden->hitTestPoint(150, 125, false));
}
