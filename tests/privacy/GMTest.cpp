/*
 * Checks GM's distance, colour, fade and random helpers with small inputs whose answers can be
 * worked out by hand. The distance and colour conversion helpers return plain values, while the
 * tint and fade helpers change a Shape that the test then reads back. Pointer hits need a TestApp,
 * because the shape has to be on its stage and the pointer is moved there. The tests that draw
 * random values seed platform::Random first, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/display/Shape.h"
#include "privacy/GM.h"
#include "tests/support/TestApp.h"

using privacy::GM;

// pdis2 adds the distances along the axes, |4 - 1| + |-2 - 2| = 7, while pdis is the straight
// line. For pdir, y grows downwards: (0, -10) is straight up and gives 90.
TEST(GM, DistancesAndDirections) {
    EXPECT_EQ(GM::pdis2(1, 2, 4, -2), 7);
    EXPECT_EQ(GM::pdis(0, 0, 3, 4), 5);
    EXPECT_EQ(GM::pdis(0, 0, 1, 1), 1);  // 1.414 cut
    struct Case {
        int x, y, degrees;
    } cases[] = {{10, 0, 0}, {0, -10, 90}, {0, 10, 270}, {-10, 0, 180}, {10, -10, 45}};
    for (const Case& c : cases) EXPECT_EQ(GM::pdir(0, 0, c.x, c.y), c.degrees) << c.x << "," << c.y;
}

// 0x97 is 151 and 0x15 is 21, hence 0.59 and 0.08. The alpha multiplier and red offset set
// beforehand must survive the tint.
TEST(GM, TintSetsOnlyColourMultipliers) {
    EXPECT_DOUBLE_EQ(GM::colorHex(151), 0.59);
    EXPECT_DOUBLE_EQ(GM::colorHex(21), 0.08);
    platform::Shape s;
    platform::ColorTransform before;
    before.alphaMultiplier = 0.5;
    before.redOffset = 10;
    s.setColorTransform(before);
    GM::setColorHex(s, 0xFF9715);
    const auto& c = s.colorTransform();
    EXPECT_DOUBLE_EQ(c.redMultiplier, 1);
    EXPECT_DOUBLE_EQ(c.greenMultiplier, 0.59);
    EXPECT_DOUBLE_EQ(c.blueMultiplier, 0.08);
    EXPECT_DOUBLE_EQ(c.alphaMultiplier, 0.5);
    EXPECT_DOUBLE_EQ(c.redOffset, 10);
}

TEST(GM, ColourConversions) {
    EXPECT_EQ(GM::HEXtoRGB(0x123456), (std::array<int, 3>{0x12, 0x34, 0x56}));
    EXPECT_EQ(GM::RGBToHEX(0x12, 0x34, 0x56), 0x123456u);
    auto hsv = GM::RGBtoHSV(0x00FF00);
    EXPECT_DOUBLE_EQ(hsv[0], 120);
    EXPECT_DOUBLE_EQ(hsv[1], 1);
    EXPECT_DOUBLE_EQ(hsv[2], 1);
    EXPECT_EQ(GM::RGBtoHSV(0x808080)[0], 0);  // grey has no hue
    EXPECT_EQ(GM::RGBtoHSV(0)[1], 0);
    EXPECT_EQ(GM::HSVtoRGB(120, 1, 1), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(GM::HSVtoRGB(30, 1, 1), (std::array<int, 3>{255, 127, 0}));  // cut, not rounded
    // A hue of 360 or -1 gives black instead of wrapping, so callers must bring the hue into range
    // first.
    EXPECT_EQ(GM::HSVtoRGB(360, 1, 1), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(GM::HSVtoRGB(-1, 1, 1), (std::array<int, 3>{0, 0, 0}));
}

TEST(GM, HueSteps) {
    EXPECT_EQ(GM::midHueColor(350, 10), 0);  // the short way round
    EXPECT_EQ(GM::midHueColor(10, 350), 0);
    EXPECT_EQ(GM::midHueColor(0, 90), 45);
    EXPECT_EQ(GM::rotationF(0, 100), 12);   // 100 * 0.1 + 2
    EXPECT_EQ(GM::rotationF(10, 0), 7);     // -10 * 0.1 - 2 = -3
    EXPECT_EQ(GM::rotationF(5, 0), 2);      // -0.5 - 2 = -2.5, cut to 2
    EXPECT_EQ(GM::rotationF(0, 359), 359);  // -1 stays as it is, and wraps
    EXPECT_EQ(GM::rotationF(50, 51), 51);   // within one degree: straight there
}

TEST(GM, ColourFadesStepTowardsTheTarget) {
    platform::Shape s;
    std::uint32_t c = 0xFF0000;
    // The returned colour has to be fed back in as the current one, or the fade never advances.
    for (int i = 0; i < 200; ++i) c = GM::updCol(s, c, 0x0000FF);
    auto hsv = GM::RGBtoHSV(c);
    EXPECT_NEAR(hsv[0], 240, 3);
    EXPECT_EQ(GM::middleCol(0xFFFFFF, 0x00FF00), 0x00FF00u);
    auto mid = GM::RGBtoHSV(GM::middleCol(0xFF0000, 0x0000FF));
    EXPECT_NEAR(mid[0], 300, 1);  // half way round the short way (red to blue via magenta)
}

TEST(GM, FadesAndPointerHits) {
    testing_support::TestApp app;
    auto s = std::make_shared<platform::Shape>();
    s->graphics().beginFill(0x336699);
    s->graphics().drawCircle(50, 50, 50);
    app.stage().addChild(s);
    s->setAlpha(0.05);
    // 0.05 - 0.1 would fall below zero, so alpha stops at 0; true reports that the fade has ended.
    EXPECT_TRUE(GM::fadeOut(*s, 0.1));
    EXPECT_EQ(s->alpha(), 0);
    EXPECT_FALSE(s->visible());
    EXPECT_FALSE(GM::fadeIn(*s, 0.6, 0.5));
    EXPECT_TRUE(s->visible());
    EXPECT_DOUBLE_EQ(s->scaleY(), 1.5);
    EXPECT_DOUBLE_EQ(s->scaleX(), 1.5);
    EXPECT_TRUE(GM::fadeIn(*s, 0.6));
    EXPECT_EQ(s->alpha(), 1);

    s->setScale(1);
    // (5, 5) is inside the circle's 100 by 100 box but about 64 from its centre, beyond the radius
    // of 50. Passing false settles for the box.
    app.moveTo({5, 5});
    EXPECT_FALSE(GM::hitM(s.get()));
    EXPECT_TRUE(GM::hitM(s.get(), false));
    app.moveTo({50, 50});
    EXPECT_TRUE(GM::hitM(s.get()));
    EXPECT_FALSE(GM::hitM(nullptr));
}

TEST(GM, ChooseAndShuffleKeepTheValues) {
    platform::Random::seed(7);
    std::vector<int> v{1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 50; ++i) {
        int c = GM::choose(v);
        EXPECT_TRUE(c >= 1 && c <= 6);
    }
    GM::shuffle(v);
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(GM, ChoosingFromNothingGivesTheNeutralValue) {
    EXPECT_EQ(GM::choose(std::vector<int>{}), 0);
    EXPECT_EQ(GM::choose(std::vector<std::string>{}), "");
}

// The channel is not cut before it becomes a multiplier: the top of the range is 1.08.
TEST(GM, RandomTintsRunFrom027To108) {
    platform::Random::seed(11);
    auto s = std::make_shared<platform::Shape>();
    // Both start outside the expected range, so the first multiplier replaces them.
    double low = 2, high = 0;
    for (int i = 0; i < 3000; ++i) {
        GM::setRandomColor(*s);
        const platform::ColorTransform& c = s->colorTransform();
        for (double m : {c.redMultiplier, c.greenMultiplier, c.blueMultiplier}) {
            low = std::min(low, m);
            high = std::max(high, m);
        }
    }
    EXPECT_GE(low, 0.27);
    // Equality needs the top value to be drawn at least once, which the 9000 multipliers make
    // practically certain.
    EXPECT_DOUBLE_EQ(high, 1.08);
}
