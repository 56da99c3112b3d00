// The description of a frame that lets the window leave an unchanged frame undrawn: every kind
// of change to what is drawn must show in it, nothing else may, and a frame described like the
// one before must draw the very same pixels.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/SvgArt.h"
#include "platform/render/ColorMatrixFilter.h"
#include "platform/render/DropShadowFilter.h"
#include "platform/render/FrameSignature.h"
#include "platform/render/GlowFilter.h"
#include "platform/render/SoftwareCanvas.h"
#include "platform/text/TextField.h"

using namespace platform;

namespace {

// The circle is centred on the shape's own origin, so setPosition places its centre.
std::shared_ptr<Shape> disc(std::uint32_t rgb, double r = 20) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawCircle(0, 0, r);
    return s;
}

// Poses 1 and 2 place a green disc; pose 3 puts a red one in its place; the blue "dot" slides
// from x 0 on pose 1 to x 40 on pose 5 (it stands still between poses 1 and 2, whose keys agree).
std::shared_ptr<Timeline> poseTimeline() {
    auto t = std::make_shared<Timeline>();
    t->poses = 5;
    Timeline::Key still{1, 0, 0};
    Timeline::Key stillToo{2, 0, 0};
    // The tween starts at this key, not at pose 1. That gives the tests both a pose change that
    // moves nothing (1 to 2) and one that moves the dot (3 to 4).
    stillToo.tween = true;
    Timeline::Key end{5, 40, 0};
    t->placements = {{"Green", "a", 1, 2, 0, {{1}}},
                     {"Red", "b", 3, 5, 0, {{3}}},
                     {"Dot", "dot", 1, 5, 1, {still, stillToo, end}}};
    return t;
}

// Turns the symbol names of the timeline above into shapes. Any name other than Green and Red
// gives the blue dot, and every call makes a new object.
DisplayObjectPtr makePlaced(const std::string& symbol) {
    if (symbol == "Green") return disc(0x55AA55, 14);
    if (symbol == "Red") return disc(0xCC3333, 14);
    return disc(0x3366CC, 6);
}

const char* SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">
<rect x="2" y="2" width="36" height="26" rx="8" fill="#F0B45A"/></svg>)";

// One of everything the runtime draws, spread over a 320 x 192 window.
struct Scene {
    // Shared, like the filters below, so that a test can change the picture itself and see whether
    // the description notices it through the bitmap that shows it.
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<BitmapData> picture = std::make_shared<BitmapData>(24, 24, true, 0xFF8AC6E8);
    // The stage owns the objects behind these bare pointers. They stay valid only while the
    // objects are in the tree, so a case may take children out of group but must leave these in
    // place.
    Shape* shape;
    Shape* hidden;
    Bitmap* bitmap;
    TextField* text;
    Sprite* sprite;
    DisplayContainer* group;
    Shape* glowing;
    std::shared_ptr<GlowFilter> glow = std::make_shared<GlowFilter>(0xFFDD55, 1, 8, 8);
    std::shared_ptr<DropShadowFilter> shadow = std::make_shared<DropShadowFilter>(4, 45);
    std::shared_ptr<ColorMatrixFilter> matrix = std::make_shared<ColorMatrixFilter>();
    SvgArt* svg;

    Scene() {
        // A quarter of the design area each way: the positions below are design units, so x 1000
        // lands at window pixel 250.
        stage->setWindowSize(320, 192);
        shape = stage->add(disc(0xC68642));
        shape->setPosition(100, 100);
        hidden = stage->add(disc(0x000000, 30));
        hidden->setPosition(300, 300);
        // It stays in the tree without being drawn, which lets tests change something that must
        // not count and then make it count.
        hidden->setVisible(false);
        bitmap = stage->add(std::make_shared<Bitmap>(picture));
        bitmap->setPosition(200, 80);
        auto field = std::make_shared<TextField>();
        field->setText("Level 1");
        field->setPosition(400, 60);
        text = stage->add(field);
        auto clip = std::make_shared<Sprite>();
        clip->setTimeline(poseTimeline(), makePlaced);
        // Stopped, so the pose changes only where a test asks for it and not with the stage's
        // ticks.
        clip->stop();
        clip->setPosition(600, 300);
        sprite = stage->add(clip);
        auto box = std::make_shared<DisplayContainer>();
        box->graphics().beginFill(0xF3E5C8);
        box->graphics().drawRoundRect(0, 0, 200, 120, 16);
        box->setPosition(100, 400);
        for (std::uint32_t rgb : {0x9CCB86u, 0x8B5A2Bu, 0x9ED4F0u}) {
            auto d = disc(rgb, 16);
            // numChildren is read before the disc is added, so the three stand at x 40, 100 and
            // 160.
            d->setPosition(40 + 60.0 * box->numChildren(), 60);
            box->addChild(d);
        }
        group = stage->add(box);
        glowing = stage->add(disc(0xFFFFFF, 18));
        glowing->setPosition(800, 500);
        glowing->setFilters({glow, shadow, matrix});
        std::string error;
        auto art = std::make_shared<SvgArt>(SvgDocument::fromData(SVG, error));
        art->setPosition(1000, 200);
        svg = stage->add(art);
    }

    // Holds the description that the next one is compared with, and so carries over from call to
    // call.
    FrameSignature last;
    // Describes the frame now; true when it differs from the frame described before.
    bool changed(std::uint32_t background = 0xFFFFFFFF) {
        // The order matters: begin opens a new description, the stage writes itself into it, and
        // finish compares it with the one before. Each call uses up the difference it reports, so
        // a second call with nothing in between returns false.
        last.begin();
        stage->describeFrame(last, background);
        return last.finish();
    }
};

// One change to a scene, with the name shown when its check fails.
struct Case {
    const char* name;
    std::function<void(Scene&)> act;
};

// Something drawn in a way the description knows nothing about.
class Sparkle : public DisplayObject {
  public:
    // Only the bounds and the drawing are overridden. Nothing here tells the description what is
    // drawn, so the frame has to be taken as new each time.
    Rect contentBounds() const override { return {0, 0, 10, 10}; }

  protected:
    void renderContent(Canvas& canvas, const Matrix& toCanvas, const ColorTransform& color,
                       bool smoothing) override {
        static BitmapData dot(2, 2, true, 0xFFFF0000);
        canvas.drawBitmap(dot, toCanvas, color, smoothing);
    }
};

// Leaves the pixels alone, but the description cannot know that about a filter that does not
// describe itself.
class Ripple : public Filter {
  public:
    void apply(BitmapData&, double) const override {}
};

}  // namespace

TEST(FrameDescription, EveryKindOfChangeToWhatIsDrawnShows) {
    // The description compares values, not pixels: a move of 1e-9 counts, although no pixel would
    // show it. A needless redraw is acceptable here, a missed change is not.
    const std::vector<Case> cases = {
        {"moved", [](Scene& s) { s.shape->setX(s.shape->x() + 1); }},
        {"moved by a hair", [](Scene& s) { s.shape->setY(s.shape->y() + 1e-9); }},
        {"scaled", [](Scene& s) { s.shape->setScaleY(1.5); }},
        {"rotated", [](Scene& s) { s.shape->setRotation(10); }},
        {"faded", [](Scene& s) { s.shape->setAlpha(0.5); }},
        {"hidden", [](Scene& s) { s.shape->setVisible(false); }},
        {"shown", [](Scene& s) { s.hidden->setVisible(true); }},
        {"tinted",
         [](Scene& s) { s.shape->setColorTransform(ColorTransform::tint(0xFF0000, .3)); }},
        {"brightened by an offset alone",
         [](Scene& s) {
             // The four factors stay at 1 and only an offset is set, so a description that looked
             // at the factors alone would miss it.
             s.bitmap->setColorTransform({1, 1, 1, 1, 0, 0, 40, 0});
         }},
        {"a parent faded", [](Scene& s) { s.group->setAlpha(0.4); }},
        {"a glow widened", [](Scene& s) { s.glow->setBlurX(12); }},
        {"a glow recoloured", [](Scene& s) { s.glow->setColor(0x55DDFF); }},
        {"a shadow turned", [](Scene& s) { s.shadow->setAngle(90); }},
        {"a colour matrix changed",
         [](Scene& s) {
             // A changed copy of the identity, so exactly one entry differs from what the filter
             // held before.
             auto m = ColorMatrixFilter::IDENTITY;
             m[4] = 30;
             s.matrix->setMatrix(m);
         }},
        {"a filter taken off", [](Scene& s) { s.glowing->setFilters({s.glow}); }},
        {"a filter put on", [](Scene& s) { s.shape->setFilters({s.glow}); }},
        {"art drawn again", [](Scene& s) { s.shape->graphics().drawCircle(5, 5, 2); }},
        {"art cleared", [](Scene& s) { s.shape->graphics().clear(); }},
        {"a container's own art drawn again",
         [](Scene& s) { s.group->graphics().drawRect(0, 0, 10, 10); }},
        {"pixels of a shown picture changed",
         [](Scene& s) { s.picture->setPixel32(3, 3, 0xFF000000); }},
        {"a picture drawn into",
         [](Scene& s) {
             s.picture->fillRect({0, 0, 4, 4}, 0xFFFFFFFF);
         }},
        {"another picture shown",
         [](Scene& s) { s.bitmap->setBitmapData(std::make_shared<BitmapData>(24, 24)); }},
        {"smoothing turned off", [](Scene& s) { s.bitmap->setSmoothing(false); }},
        {"text changed", [](Scene& s) { s.text->setText("Level 2"); }},
        {"text recoloured", [](Scene& s) { s.text->setTextColor(0xCC3333); }},
        {"text in bold",
         [](Scene& s) {
             TextFormat bold;
             bold.bold = true;
             s.text->setTextFormat(bold, 0, 5);
         }},
        {"text box made taller", [](Scene& s) { s.text->setBoxSize(100, 140); }},
        {"text wraps", [](Scene& s) { s.text->setWordWrap(true); }},
        {"child added", [](Scene& s) { s.group->addChild(disc(0xFFFFFF, 4)); }},
        {"child removed", [](Scene& s) { s.group->removeChildAt(1); }},
        {"children reordered", [](Scene& s) { s.group->setChildIndex(s.group->getChildAt(2), 0); }},
        {"a child moved to another parent",
         [](Scene& s) { s.stage->addChild(s.group->removeChildAt(0)); }},
        {"a child replaced by a new one drawn alike but in another colour",
         [](Scene& s) {
             // The new shape may well take the old one's memory: only the colour tells them
             // apart, and the art of both has had as many changes.
             Point at{s.group->getChildAt(0)->x(), s.group->getChildAt(0)->y()};
             // The position was read first, because dropping the returned pointer here can free
             // the child. The new disc has the same radius and the same number of drawing calls as
             // the old one.
             s.group->removeChildAt(0);
             auto twin = disc(0x000000, 16);
             twin->setPosition(at.x, at.y);
             s.group->addChildAt(twin, 0);
         }},
        {"a sprite on a pose that places other art", [](Scene& s) { s.sprite->gotoAndStop(3); }},
        {"a sprite on a pose that moves its art", [](Scene& s) { s.sprite->gotoAndStop(4); }},
        {"svg art scaled", [](Scene& s) { s.svg->setScale(2); }},
        {"window resized", [](Scene& s) { s.stage->setWindowSize(640, 384); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so that no case sees the changes of an earlier one.
        Scene scene;
        EXPECT_TRUE(scene.changed()) << "the first frame";
        // Without this, a description that reported every frame as changed would pass the check
        // after the change.
        EXPECT_FALSE(scene.changed()) << "nothing happened";
        c.act(scene);
        EXPECT_TRUE(scene.changed());
        // A change must count once. If it went on showing, the window would redraw on every tick.
        EXPECT_FALSE(scene.changed()) << "nothing happened since";
    }

    Scene scene;
    scene.changed();
    // The background is handed in with each frame and is not part of the stage, so it is checked
    // apart from the table.
    EXPECT_TRUE(scene.changed(0xFFFFF8E7)) << "another background";
}

TEST(FrameDescription, WhatDrawsNothingNewLeavesTheFrameAlone) {
    const std::vector<Case> cases = {
        {"nothing", [](Scene&) {}},
        {"a position set to what it was", [](Scene& s) { s.shape->setX(s.shape->x()); }},
        {"the same text again", [](Scene& s) { s.text->setText("Level 1"); }},
        {"a glow set to what it was", [](Scene& s) { s.glow->setBlurX(s.glow->blurX()); }},
        {"a hidden object moved and drawn again",
         [](Scene& s) {
             // The position, the art and the filters all change, but nothing of a hidden object
             // reaches the frame.
             s.hidden->setX(10);
             s.hidden->graphics().drawCircle(0, 0, 50);
             s.hidden->setFilters({s.glow});
         }},
        {"the window set to its size", [](Scene& s) { s.stage->setWindowSize(320, 192); }},
        {"a sprite on a pose with the same art in the same place",
         [](Scene& s) { s.sprite->gotoAndStop(2); }},
        {"a playing sprite through poses that place nothing new",
         [](Scene& s) {
             // Twelve poses without placements, so no factory is needed and null is passed. The
             // clip is not stopped and plays on as the stage ticks.
             auto idle = std::make_shared<Timeline>();
             idle->poses = 12;
             auto clip = std::make_shared<Sprite>();
             clip->setTimeline(idle, nullptr);
             clip->graphics().beginFill(0xC68642);
             clip->graphics().drawRect(0, 0, 20, 20);
             s.stage->addChild(clip);
             // Takes in the change made by adding the clip, so that the check after the ticks sees
             // only the playing.
             s.changed();
             for (int i = 0; i < 20; ++i) s.stage->tick();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        // Sets the starting point; the first description always counts as changed.
        scene.changed();
        c.act(scene);
        EXPECT_FALSE(scene.changed());
    }
}

TEST(FrameDescription, WhatCannotDescribeItselfIsDrawnEveryFrame) {
    Scene scene;
    auto sparkle = scene.stage->add(std::make_shared<Sparkle>());
    EXPECT_TRUE(scene.changed());
    // The second call is the real check, since the first would be true for any newly added object.
    EXPECT_TRUE(scene.changed());
    sparkle->setVisible(false);  // out of sight, out of the frame
    // Vanishing is itself a change, so one more frame is drawn. After that the scene can be
    // described in full again and settles.
    EXPECT_TRUE(scene.changed());
    EXPECT_FALSE(scene.changed());

    scene.shape->setFilters({std::make_shared<Ripple>()});
    EXPECT_TRUE(scene.changed());
    EXPECT_TRUE(scene.changed());
    // Taking the filter off works the same way: one more changed frame, then quiet.
    scene.shape->setFilters({});
    EXPECT_TRUE(scene.changed());
    EXPECT_FALSE(scene.changed());

    // A description forgotten (the window lost its picture) makes the next frame new.
    scene.last.forget();
    // Nothing in the scene has changed, so this comes from the forgetting alone, and a single
    // frame makes up for it.
    EXPECT_TRUE(scene.changed());
    EXPECT_FALSE(scene.changed());
}

// A child at play for a few hundred ticks: whatever it does, a frame described as unchanged
// must come out pixel for pixel as the frame before it.
TEST(FrameDescription, AnUnchangedDescriptionDrawsTheSamePixels) {
    Scene scene;
    // The seed is fixed, so a failing step comes up again on the next run.
    std::mt19937 chance(20261225);
    // Gives a number from 0 to n - 1; n must be above zero.
    auto pick = [&](int n) { return int(chance() % unsigned(n)); };
    // The moves below choose from this list with pick(7), so the 7 has to follow when the list
    // changes.
    std::vector<DisplayObject*> objects = {scene.shape, scene.bitmap,  scene.text, scene.sprite,
                                           scene.group, scene.glowing, scene.svg};
    // Values come from small sets so that a move often sets what is already there: x is 100, 400
    // or 700, and alpha 0, 0.5 or 1. Together with the two empty moves and the changes to hidden
    // objects, this yields enough unchanged frames to compare.
    const std::vector<std::function<void()>> moves = {
        [&] {},
        [&] {},
        [&] { objects[size_t(pick(7))]->setX(100.0 + pick(3) * 300); },
        [&] { objects[size_t(pick(7))]->setY(100.0 + pick(3) * 200); },
        [&] { objects[size_t(pick(7))]->setAlpha(pick(3) / 2.0); },
        [&] { objects[size_t(pick(7))]->setScale(0.5 + pick(3) * 0.5); },
        [&] { objects[size_t(pick(7))]->setRotation(pick(2) * 30); },
        [&] { objects[size_t(pick(7))]->setVisible(pick(4) != 0); },
        [&] { scene.hidden->setPosition(pick(1280), pick(768)); },
        [&] { scene.glow->setBlurX(4 + pick(3) * 4); },
        [&] { scene.picture->setPixel32(pick(24), pick(24), pick(2) ? 0xFF000000 : 0xFFFFFFFF); },
        [&] { scene.text->setText(pick(2) ? "Level 1" : "Level 2"); },
        [&] { scene.sprite->gotoAndStop(1 + pick(5)); },
        [&] { scene.group->setChildIndex(scene.group->getChildAt(pick(3)), pick(3)); },
        [&] { scene.shape->setColorTransform(ColorTransform::tint(0x3366CC, pick(3) / 2.0)); },
    };
    // The same size as the scene's window. The byte counts below, 320 * 192 * 4, depend on it.
    BitmapData frame(320, 192, false), before(320, 192, false);
    auto draw = [&](BitmapData& into) {
        SoftwareCanvas canvas(into);
        scene.stage->render(canvas);
    };
    // The description and the pixels both start from the untouched scene, so the first step has
    // something to be compared with.
    scene.changed();
    draw(before);
    int still = 0, changed = 0;
    for (int step = 0; step < 400; ++step) {
        moves[size_t(pick(int(moves.size())))]();
        // Described and drawn with nothing in between, so both speak of the same state. The frame
        // is drawn even when the description calls it unchanged, because that claim is what is
        // being tested.
        bool differs = scene.changed();
        draw(frame);
        if (!differs) {
            ++still;
            // Only this direction is checked. A frame described as changed may still look the
            // same, for instance after an object hidden behind others has moved.
            ASSERT_EQ(std::memcmp(frame.pixels(), before.pixels(), 320 * 192 * 4), 0)
                << "a frame taken for the last one drew differently at step " << step;
        } else {
            ++changed;
        }
        // Copied on every step, because a description is compared with the one directly before it
        // and the pixels must be too.
        std::memcpy(before.pixels(), frame.pixels(), 320 * 192 * 4);
    }
    // Both kinds of frame came up often enough for the check to mean something.
    EXPECT_GT(still, 60);
    // The two counts add up to the 400 steps.
    EXPECT_GT(changed, 60);
}
