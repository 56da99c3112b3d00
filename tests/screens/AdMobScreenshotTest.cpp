#include <gtest/gtest.h>

#include "tests/services/AdMobFixture.h"
#include "tests/support/Screenshots.h"

namespace {
using admob_test::AdMobFixture;
using services::AdMobAsV3;

// Where pictures are asked for (tools/make-screenshots.sh), the curtain and the test
// interstitial are written as PNG files; either way the frames are checked for what must show.
class AdMobScreenshotTest : public AdMobFixture {
  protected:
    void save(const char* file) { testing_support::Screenshots::save(t, file); }
    std::uint32_t pixel(int x, int y) { return t.backend().frame().getPixel32(x, y) & 0xFFFFFF; }
};

TEST_F(AdMobScreenshotTest, CurtainAndTestInterstitialShowTheirParts) {
    make();
    runUntilMs(10000);
    ad->showInterstitialAd(true);
    t.ticks(54);
    // The bar is filled to 60 %: golden inside its first part, white track beyond.
    std::uint32_t filled = pixel(340 + 8 + 200, 520 + 26);
    std::uint32_t empty = pixel(340 + 8 + 500, 520 + 26);
    EXPECT_GT((filled >> 16) & 0xFF, 0xE0u);
    EXPECT_LT(filled & 0xFF, 0x90u) << std::hex << filled;
    EXPECT_EQ(empty, 0xFFFFFFu) << std::hex << empty;
    save("ads-curtain.png");

    t.ticks(40);
    ASSERT_NE(t.find("testAdInterstitial"), nullptr);
    t.ticks();
    EXPECT_EQ(pixel(1210 + 22, 70), 0xFFFFFFu) << "the close control, white disc";
    EXPECT_EQ(pixel(640, 160), 0xFFFDF6u) << "the card";
    save("ads-test-interstitial.png");
}

}  // namespace
