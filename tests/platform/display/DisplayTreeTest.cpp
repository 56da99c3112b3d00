/*
 * Builds small display trees in memory and checks parent and child bookkeeping, coordinate
 * conversion, hit tests, event dispatch and drawn pixels. Tests of the tree alone join nodes
 * directly. Those that need a stage or a frame go through TestApp: they change the scene, ask its
 * backend for the frame again and sample pixels. The last test renders into a logging canvas
 * instead, so that picture sharing can be checked by comparing addresses.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/SvgArt.h"
#include "platform/render/SvgDocument.h"
#include "tests/support/TestApp.h"

using namespace platform;
using testing_support::TestApp;

namespace {
// The rectangle starts at the local origin and the offset goes into the position, so local
// coordinates run from 0 to w and 0 to h wherever the box is placed. The arithmetic in the tests
// depends on that.
std::shared_ptr<Shape> box(double x, double y, double w, double h, std::string name = {}) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(0, 0, w, h);
    s->setPosition(x, y);
    s->setName(std::move(name));
    return s;
}

// Keeps the pictures a frame hands to the screen.
class PictureLog : public Canvas {
  public:
    void clear(std::uint32_t) override {}
    void setClip(const PixelBox*) override {}
    void drawBitmap(const BitmapData& picture, const Matrix&, const ColorTransform&,
                    bool) override {
        // Only the address is kept and nothing is owned, so the drawn objects have to stay alive
        // until the checks have read the log.
        pictures.push_back(&picture);
    }
    int width() const override { return 1280; }
    int height() const override { return 768; }
    std::vector<const BitmapData*> pictures;
};

// The rectangle covers 2 to 38 across and 2 to 28 down, leaving a margin of 2 without ink. That is
// why (1, 1) misses the art while (20, 15), its middle, hits it.
const char* CARD_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">
<rect x="2" y="2" width="36" height="26" rx="8" fill="#F0B45A"/></svg>)";
}  // namespace

TEST(DisplayTree, ChildrenOrderIndexAndNames) {
    auto parent = std::make_shared<DisplayContainer>();
    auto a = box(0, 0, 10, 10, "a"), b = box(0, 0, 10, 10, "b"), c = box(0, 0, 10, 10, "c");
    parent->addChild(a);
    parent->addChild(b);
    // Inserting at 0 shifts the others up, giving c, a, b. Bringing c to the front then makes it
    // a, b, c, so its index becomes 2.
    parent->addChildAt(c, 0);
    EXPECT_EQ(parent->getChildAt(0), c.get());
    EXPECT_EQ(parent->getChildByName("b"), b.get());
    parent->bringToFront(c.get());
    EXPECT_EQ(parent->getChildIndex(c.get()), 2);
    // The removed child comes back as a shared pointer equal to the one passed in, and its parent
    // link is cleared.
    EXPECT_EQ(parent->removeChild(a.get()), a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(parent->numChildren(), 2);
    // Adding a child elsewhere moves it.
    auto other = std::make_shared<DisplayContainer>();
    // b still belongs to the first parent here. The add has to take it out there too, which leaves
    // c alone and the count at 1.
    other->addChild(b);
    EXPECT_EQ(b->parent(), other.get());
    EXPECT_EQ(parent->numChildren(), 1);
    // A container cannot be put inside itself.
    Log::setQuiet(true);
    EXPECT_EQ(b->parent(), other.get());
    EXPECT_EQ(other->addChild(other), nullptr);
    Log::setQuiet(false);
}

TEST(DisplayTree, BoundsAndCoordinateConversion) {
    auto outer = std::make_shared<DisplayContainer>();
    auto inner = std::make_shared<DisplayContainer>();
    outer->setPosition(100, 50);
    outer->setScale(2);
    inner->setPosition(10, 10);
    inner->setRotation(90);
    outer->addChild(inner);
    auto s = box(0, 0, 20, 10);
    inner->addChild(s);

    // Traced from the inside out: a quarter turn takes (20, 0) to (0, 20), the inner offset makes
    // it (10, 30), and the outer scale and offset give (120, 110).
    Point g = s->localToGlobal({20, 0});
    EXPECT_NEAR(g.x, 100 + 2 * 10, 1e-9);
    EXPECT_NEAR(g.y, 50 + 2 * (10 + 20), 1e-9);
    Point back = s->globalToLocal(g);
    EXPECT_NEAR(back.x, 20, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);

    Rect r = s->getBounds(nullptr);
    EXPECT_NEAR(r.width, 20, 1e-6);  // the 10 high box turned on its side, times two
    EXPECT_NEAR(r.height, 40, 1e-6);
    // Measured in the outer container's own space, so its scale and position do not count. The
    // turned box spans -10 to 0 across and 0 to 20 down, and the inner offset of 10 moves that to
    // 0 to 10 and 10 to 30.
    Rect inOuter = s->getBounds(outer.get());
    EXPECT_NEAR(inOuter.x, 0, 1e-6);
    EXPECT_NEAR(inOuter.y, 10, 1e-6);
    // The width includes the container's own rotation but not its parent's scale: 10 here, not 20.
    EXPECT_NEAR(inner->width(), 10, 1e-6);
}

TEST(DisplayTree, HitTestsByBoxAndShape) {
    auto ring = std::make_shared<Shape>();
    ring->graphics().beginFill(0x00FF00);
    ring->graphics().drawCircle(50, 50, 50);
    auto far = box(200, 200, 10, 10);
    auto near = box(90, 90, 30, 30);
    EXPECT_TRUE(ring->hitTestPoint(5, 5, false));  // inside the box
    EXPECT_FALSE(ring->hitTestPoint(5, 5, true));  // but outside the circle
    EXPECT_TRUE(ring->hitTestPoint(50, 50, true));
    // Objects are compared by their boxes, not their shapes. The two boxes overlap from 90 to 100
    // on both axes, yet (90, 90) lies about 56.6 from the circle's centre, beyond its radius of
    // 50.
    EXPECT_TRUE(ring->hitTestObject(*near));
    EXPECT_FALSE(ring->hitTestObject(*far));
}

TEST(DisplayTree, AddedAndRemovedEventsReachTheSubtree) {
    TestApp t;
    std::vector<std::string> seen;
    auto parent = std::make_shared<DisplayContainer>();
    auto child = box(0, 0, 5, 5, "kid");
    parent->addChild(child);
    // Listening starts after the child has joined its parent, so that first add is not recorded.
    for (auto type :
         {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE})
        child->addEventListener(type, [&seen, type](Event& e) {
            // Events aimed at the parent are not the child's own, so only those with the child as
            // target count.
            if (e.phase() == EventPhase::AtTarget) seen.push_back(type);
        });
    // The child keeps its parent while the whole branch joins and leaves the stage, so it hears
    // the two stage events but neither ADDED nor REMOVED. Below, off the stage, it is the other
    // way round.
    t.stage().addChild(parent);
    t.stage().removeChild(parent.get());
    EXPECT_EQ(seen, (std::vector<std::string>{"addedToStage", "removedFromStage"}));
    seen.clear();
    parent->removeChild(child.get());
    parent->addChild(child);
    EXPECT_EQ(seen, (std::vector<std::string>{"removed", "added"}));
}

TEST(DisplayTree, RendersWithTransformAlphaAndTint) {
    TestApp t(640, 384);  // half the design size: the stage is stretched to the window
    auto s = box(100, 100, 200, 100);
    t.stage().addChild(s);
    const BitmapData& f1 = t.backend().frame();
    EXPECT_EQ(f1.getPixel32(100, 75), 0xFFFF0000u);  // centre of the box, halved
    EXPECT_EQ(f1.getPixel32(40, 40), 0xFFFFFFFFu);   // outside: the white backdrop

    // A tint of strength 1 replaces the colour altogether, so red turns to pure blue while the
    // pixel stays opaque.
    s->setColorTransform(ColorTransform::tint(0x0000FF, 1));
    EXPECT_EQ(t.backend().frame().getPixel32(100, 75), 0xFF0000FFu);

    // The tint has to go first, or the alpha check would blend blue instead of red.
    s->setColorTransform({});
    s->setAlpha(0.5);
    std::uint32_t mixed = t.backend().frame().getPixel32(100, 75);
    // Green is 0 in the box and 255 in the backdrop, so half strength gives 127.5, and the
    // tolerance allows for rounding. Red is 255 in both and must stay exact.
    EXPECT_NEAR(int((mixed >> 8) & 0xFF), 128, 2);  // red over white at half strength
    EXPECT_EQ((mixed >> 16) & 0xFF, 0xFFu);

    s->setVisible(false);
    EXPECT_EQ(t.backend().frame().getPixel32(100, 75), 0xFFFFFFFFu);
}

TEST(DisplayTree, DrawIntoBitmapAndShareOnePicture) {
    auto src = box(0, 0, 10, 10);
    auto picture = std::make_shared<BitmapData>(20, 20, true, 0);
    // The translation puts the box at 5 to 15 on both axes, so (10, 10) is painted and (2, 2)
    // keeps the transparent fill.
    picture->draw(*src, Matrix::translation(5, 5));
    EXPECT_EQ(picture->getPixel32(10, 10), 0xFFFF0000u);
    EXPECT_EQ(picture->getPixel32(2, 2), 0u);

    TestApp t;
    auto a = std::make_shared<Bitmap>(picture), b = std::make_shared<Bitmap>(picture);
    b->setX(100);
    t.stage().addChild(a);
    t.stage().addChild(b);
    EXPECT_EQ(t.backend().frame().getPixel32(110, 10), 0xFFFF0000u);
    picture->fillRect(picture->rect(), 0xFF00FF00);
    // Both views show the change.
    EXPECT_EQ(t.backend().frame().getPixel32(10, 10), 0xFF00FF00u);
    EXPECT_EQ(t.backend().frame().getPixel32(110, 10), 0xFF00FF00u);
}

// The instances of a symbol share their pictures: copies of one set of vector commands, or SVG
// art of one document and origin, drawn at one scale. A changed copy, another origin or another
// scale has a picture of its own, and each is still hit where its own art has ink.
TEST(DisplayTree, InstancesOfOneArtAtOneScaleShareTheirPicture) {
    Graphics symbol;
    symbol.beginFill(0xFF0000);
    symbol.drawRect(0, 0, 40, 20);
    auto shape = [&] {
        auto s = std::make_shared<Shape>();
        s->graphics() = symbol;
        return s;
    };
    auto first = shape(), second = shape(), changed = shape();
    // The copied fill is still in force, so this widens the red area from 40 to 60. The point (50,
    // 10) is then inside this shape alone.
    changed->graphics().drawRect(40, 0, 20, 20);
    std::string error;
    std::shared_ptr<const SvgDocument> card = SvgDocument::fromData(CARD_SVG, error);
    ASSERT_TRUE(card) << error;
    auto cardA = std::make_shared<SvgArt>(card), cardB = std::make_shared<SvgArt>(card);
    // The origin is the middle of the 40 by 30 art, so local (0, 0) is art point (20, 15) and
    // local (-19, -14) is art point (1, 1).
    auto centred = std::make_shared<SvgArt>(card, Point{20, 15});
    struct Drawn {
        DisplayObject& object;
        Matrix toCanvas;
    };
    const Drawn frame[] = {
        {*first, {}},
        {*second, {}},
        {*changed, {}},
        {*cardA, {}},
        {*cardB, {}},
        {*centred, {}},
        {*cardB, Matrix::scaling(2, 2)},
    };
    PictureLog canvas;
    // Entry n of the log matches row n of the table only while each object draws exactly one
    // picture. The check for seven entries guards that.
    for (const Drawn& d : frame) d.object.renderTo(canvas, d.toCanvas, {});
    const auto& p = canvas.pictures;
    ASSERT_EQ(p.size(), 7u);
    EXPECT_EQ(p[0], p[1]);
    EXPECT_NE(p[2], p[0]);
    EXPECT_EQ(p[3], p[4]);
    EXPECT_NE(p[5], p[3]);
    EXPECT_NE(p[6], p[3]);

    EXPECT_TRUE(second->hitTestPoint(30, 10, true));
    EXPECT_FALSE(second->hitTestPoint(50, 10, true));
    EXPECT_TRUE(changed->hitTestPoint(50, 10, true));
    EXPECT_TRUE(cardA->hitTestPoint(20, 15, true));
    EXPECT_FALSE(cardA->hitTestPoint(1, 1, true));
    EXPECT_TRUE(centred->hitTestPoint(0, 0, true));
    EXPECT_FALSE(centred->hitTestPoint(-19, -14, true));
    // The first shape's picture still shows the commands it was made from.
    EXPECT_EQ(p[0]->getPixel32(p[0]->width() - 3, 10), 0xFFFF0000u);
    // The picture is 42 wide for 40 units of art, so the column sampled above is 39. A picture
    // that had taken in the changed copy's extra 20 units would be wider.
    EXPECT_EQ(p[0]->width(), 42);
}
