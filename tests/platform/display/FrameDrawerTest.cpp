#include "platform/display/FrameDrawer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/SvgArt.h"
#include "platform/render/SoftwareCanvas.h"
#include "platform/render/SvgDocument.h"
#include "tests/support/SceneWalk.h"

using namespace platform;
using testing_support::SceneWalk;

namespace {

std::shared_ptr<Shape> square(double x, double y, double side, std::uint32_t rgb) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(0, 0, side, side);
    s->setPosition(x, y);
    return s;
}

}  // namespace

// The frame drawn only where it changed, over a seeded walk of changes, against the same scene
// drawn whole: pixel for pixel, at the design size and at a window size that scales by an odd
// factor (so quads fall between pixels).
TEST(FrameDrawer, PartlyDrawnFramesEqualWholeOnes) {
    struct Case {
        int width, height;
        std::uint64_t seed;
    };
    for (auto [w, h, seed] : {Case{1280, 768, 7}, Case{1003, 601, 11}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        auto stage = std::make_shared<Stage>();
        stage->setWindowSize(w, h);
        SceneWalk walk(seed);
        walk.build(*stage);
        BitmapData kept(w, h, false);
        SoftwareCanvas canvas(kept);
        FrameDrawer drawer;
        int partly = 0;
        for (int frame = 0; frame < 150; ++frame) {
            if (frame > 0) walk.step(*stage, 1 + frame % 4);
            drawer.draw(*stage, canvas, 0xFFFFFFFF);
            if (!drawer.lastWasWhole()) ++partly;
            auto whole = SceneWalk::drawWhole(*stage);
            long at = SceneWalk::firstDifference(kept, *whole);
            ASSERT_EQ(at, -1) << "frame " << frame << " differs at " << at % w << "," << at / w;
        }
        // The walk must have exercised the partial path, not only whole frames.
        EXPECT_GT(partly, 100);
    }
}

TEST(FrameDrawer, DrawsOnlyTheOldAndNewPlaceOfWhatMoved) {
    auto stage = std::make_shared<Stage>();
    stage->addChild(square(0, 0, 1280, 0xDDEEFF));
    auto mover = stage->addChild(square(100, 100, 50, 0x884400));
    BitmapData kept(1280, 768, false);
    SoftwareCanvas canvas(kept);
    FrameDrawer drawer;

    EXPECT_TRUE(drawer.draw(*stage, canvas, 0xFFFFFFFF));
    EXPECT_TRUE(drawer.lastWasWhole());
    EXPECT_FALSE(drawer.draw(*stage, canvas, 0xFFFFFFFF)) << "nothing changed, nothing drawn";

    mover->setX(400);
    EXPECT_TRUE(drawer.draw(*stage, canvas, 0xFFFFFFFF));
    EXPECT_FALSE(drawer.lastWasWhole());
    ASSERT_EQ(drawer.lastRegion().boxes().size(), 2u) << "the old place and the new, apart";
    EXPECT_LT(drawer.lastPixels(), 2 * 56 * 56);
    EXPECT_EQ(kept.getPixel32(120, 120) & 0xFFFFFF, 0xDDEEFFu) << "the old place shows through";
    EXPECT_EQ(kept.getPixel32(420, 120) & 0xFFFFFF, 0x884400u);

    // Whatever covers most of the canvas is drawn whole, and so is the frame after forget().
    stage->getChildAt(0)->setAlpha(0.5);
    drawer.draw(*stage, canvas, 0xFFFFFFFF);
    EXPECT_TRUE(drawer.lastWasWhole());
    drawer.forget();
    EXPECT_TRUE(drawer.draw(*stage, canvas, 0xFFFFFFFF));
    EXPECT_TRUE(drawer.lastWasWhole());
    // Another background changes every pixel.
    drawer.draw(*stage, canvas, 0xFF000000);
    EXPECT_TRUE(drawer.lastWasWhole());
}

namespace {
// Draws onto a software canvas and counts the pictures drawn, by id.
class CountingCanvas : public SoftwareCanvas {
  public:
    using SoftwareCanvas::SoftwareCanvas;
    void drawBitmap(const BitmapData& picture, const Matrix& m, const ColorTransform& color,
                    bool smoothing) override {
        ++drawn[picture.id()];
        SoftwareCanvas::drawBitmap(picture, m, color, smoothing);
    }
    std::map<std::uint64_t, int> drawn;
};
}  // namespace

// What an opaque panel hides is not drawn where the panel hides it, and the frame still equals
// a whole one: a square moving under, past and out from a rounded, soft-edged panel.
TEST(FrameDrawer, LeavesOutWhatAnOpaquePanelHides) {
    auto stage = std::make_shared<Stage>();
    stage->addChild(square(0, 0, 1280, 0xDDEEFF));
    auto hidden = stage->addChild(square(300, 300, 40, 0x884400));
    auto mover = stage->addChild(square(100, 120, 30, 0x228822));
    auto panel = std::make_shared<Shape>();
    panel->graphics().beginFill(0xFFF8E0);
    panel->graphics().drawRoundRect(0, 0, 500, 400, 20);
    panel->setPosition(250, 100);
    stage->addChild(panel);
    BitmapData kept(1280, 768, false);
    CountingCanvas canvas(kept);
    FrameDrawer drawer;
    drawer.draw(*stage, canvas, 0xFFFFFFFF);
    for (int frame = 0; frame < 40; ++frame) {
        mover->setPosition(100 + frame * 17.25, 120 + frame * 3);
        hidden->setRotation(frame * 9);  // changes every frame, always beneath the panel
        canvas.drawn.clear();
        drawer.draw(*stage, canvas, 0xFFFFFFFF);
        ASSERT_FALSE(drawer.lastWasWhole());
        auto whole = SceneWalk::drawWhole(*stage);
        long at = SceneWalk::firstDifference(kept, *whole);
        ASSERT_EQ(at, -1) << "frame " << frame << " differs at " << at % 1280 << "," << at / 1280;
    }
    // The last frames' boxes lie wholly under the panel's opaque middle or outside it.
    std::uint64_t hiddenPicture = drawer.lastFrame().quads()[1].id;
    EXPECT_EQ(canvas.drawn[hiddenPicture], 0) << "the square under the panel is not drawn";
    EXPECT_GT(canvas.drawn[drawer.lastFrame().quads()[3].id], 0) << "the panel is";
}

// A start makes the first frame's pictures before the window is there: at the scale the frame
// then shows them at, so that frame is the one drawn without it.
TEST(FrameDrawer, PreparedPicturesAreThoseTheFrameDraws) {
    const std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="120">)"
        R"(<rect x="10" y="10" width="180" height="100" rx="20" fill="#C0603F"/></svg>)";
    std::string error;
    auto document = SvgDocument::fromData(svg, error);
    ASSERT_TRUE(document) << error;
    auto scene = [&document] {
        auto stage = std::make_shared<Stage>();
        stage->setWindowSize(1003, 601);
        auto art = std::make_shared<SvgArt>(document);
        art->setPosition(300, 200);
        art->setScale(0.8);
        stage->addChild(art);
        return std::make_pair(stage, art);
    };
    auto [prepared, preparedArt] = scene();
    auto [plain, plainArt] = scene();
    FrameDrawer::prepare(*prepared);
    EXPECT_GT(preparedArt->rasterScale(), 0);

    auto draw = [](Stage& stage) {
        auto pixels =
            std::make_unique<BitmapData>(stage.windowWidth(), stage.windowHeight(), false);
        SoftwareCanvas canvas(*pixels);
        FrameDrawer drawer;
        drawer.draw(stage, canvas, 0xFFFFFFFF);
        return pixels;
    };
    auto before = preparedArt->rasterScale();
    auto fromPrepared = draw(*prepared);
    auto fromPlain = draw(*plain);
    EXPECT_EQ(preparedArt->rasterScale(), before);
    EXPECT_EQ(preparedArt->rasterScale(), plainArt->rasterScale());
    EXPECT_EQ(SceneWalk::firstDifference(*fromPrepared, *fromPlain), -1);
    // The art is there: the middle of the rectangle is its colour, not the background's.
    Point middle = prepared->designToWindow().apply(preparedArt->localToGlobal({100, 60}));
    EXPECT_EQ(fromPrepared->getPixel32(int(middle.x), int(middle.y)) & 0xFFFFFF, 0xC0603Fu);
}
