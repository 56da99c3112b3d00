/*
 * Checks where the banner and its two strips lie on a 1280 by 768 stage, and that the strips stand
 * only while there is a shown banner. The usual path is to make the wrapper, run the clock to 1000
 * ms, ask for a banner and run on to 1600 ms, by when the test network has answered. Results are
 * read from the wrapper's getters, from name lookups on the stage, from the events written down by
 * the fixture and from pixels of the drawn frame. Hiding takes the strips off their parent but
 * leaves the banner in place with its visible flag cleared, so the two are checked differently.
 */
#include <gtest/gtest.h>

#include "platform/ads/TestAdBannerView.h"
#include "platform/display/Shape.h"
#include "tests/services/AdMobFixture.h"
#include "tests/support/Screenshots.h"

namespace {
using admob_test::AdMobFixture;
using services::AdMobAsV3;
using Strings = std::vector<std::string>;

// 768 window pixels at 96 dpi are 1280 density-independent pixels: the smart banner is 90 of
// them, 54 device pixels; one design unit is one pixel on this window.
constexpr double BANNER = 54;
// The backing is deeper than the banner by SUB_BANNER_SPACE, and that extra part is where its
// black can be seen.
constexpr double BACKING = BANNER + AdMobAsV3::SUB_BANNER_SPACE;
constexpr double ACCENT = 8;

class AdMobBannerTest : public AdMobFixture {
  protected:
    // Looked up afresh on each call, so it gives null once the banner is destroyed and the new
    // view after a refresh.
    platform::DisplayObject* banner() { return t.find("testAdBanner"); }
    // Drops the alpha byte, so expected colours are written as plain RGB.
    std::uint32_t pixel(int x, int y) { return t.backend().frame().getPixel32(x, y) & 0xFFFFFF; }
};

// Expected top edges for one side of the screen; the heights are the same on both sides.
struct StripCase {
    const char* what;
    bool top;
    double backingY, accentY, bannerY;
};

class AdMobStripTest : public AdMobBannerTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(AdMobStripTest, StripsLieBehindTheBannerAndTheAccentOnTheInnerEdge) {
    const StripCase& c = GetParam();
    // A sky and a meadow behind, as a game screen would be.
    auto sky = std::make_shared<platform::Shape>();
    // The background goes on the stage before the banner is asked for, so strips and banner have
    // to come in above it.
    sky->graphics().beginVerticalGradient(0xBFE8FF, 0xFFF4D6);
    sky->graphics().drawRect(0, 0, 1280, 768);
    t.stage().addChild(sky);
    t.stage().addChild(t.app().service<platform::Library>().create("VecLoadingMeadow"));
    make();
    runUntilMs(1000);
    c.top ? ad->showAdTop() : ad->showAdBottom();
    EXPECT_EQ(ad->bannerPosition(), c.top ? "top" : "bottom");
    EXPECT_EQ(ad->subBanner(), nullptr) << "no strips before the banner arrives";
    runUntilMs(1600);
    // ASSERT rather than EXPECT, because the lines below dereference all three.
    ASSERT_NE(banner(), nullptr);
    ASSERT_NE(ad->subBanner(), nullptr);
    ASSERT_NE(ad->secondBanner(), nullptr);
    platform::Rect backing = ad->subBanner()->getBounds(nullptr);
    platform::Rect accent = ad->secondBanner()->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(backing.y, c.backingY);
    EXPECT_DOUBLE_EQ(backing.height, BACKING);
    EXPECT_DOUBLE_EQ(backing.width, 1280);
    EXPECT_DOUBLE_EQ(accent.y, c.accentY);
    EXPECT_DOUBLE_EQ(accent.height, ACCENT);
    EXPECT_DOUBLE_EQ(banner()->y(), c.bannerY);

    // On screen: black backing beside the banner's edge, golden accent, banner above both.
    t.ticks();
    // Four pixels inside the backing's inner edge, the part the banner leaves free. At the bottom
    // the banner starts at 768 - 54 = 714 and the backing SUB_BANNER_SPACE higher.
    int backingRow = int(c.top ? BACKING - 4 : 768 - BACKING + 4);
    // The middle of the accent: 4 pixels below its top edge.
    int accentRow = int(c.accentY + ACCENT / 2);
    EXPECT_EQ(pixel(640, backingRow), 0x000000u);
    EXPECT_EQ(pixel(640, accentRow), 0xF4DE28u);
    EXPECT_NE(pixel(1200, int(c.bannerY + BANNER / 2)), 0x000000u);
    // The last child is drawn on top, so this holds the banner above both strips.
    EXPECT_EQ(t.stage().getChildAt(t.stage().numChildren() - 1), banner());

    if (!c.top) testing_support::Screenshots::save(t, "ads-banner.png");
}

// The banner lies flush with the screen edge on both sides. At the top, banner and backing start
// at 0 and the accent follows at BACKING; at the bottom the order is mirrored, with the accent 8
// pixels above the backing.
INSTANTIATE_TEST_SUITE_P(Sides, AdMobStripTest,
                         ::testing::Values(StripCase{"Top", true, 0, BACKING, 0},
                                           StripCase{"Bottom", false, 768 - BACKING,
                                                     768 - BACKING - ACCENT, 768 - BANNER}),
                         [](const auto& test) { return std::string(test.param.what); });

TEST_F(AdMobBannerTest, VisibilityHidesAndShowsBannerAndStripsTogether) {
    make();
    runUntilMs(1000);
    ad->setVisibility(true);
    EXPECT_EQ(ad->subBanner(), nullptr) << "shown before any banner: nothing to draw";
    ad->showAdBottom();
    runUntilMs(1600);
    ad->setVisibility(false);
    EXPECT_FALSE(ad->adIsVisible());
    // The strip objects outlive hiding: the getters still give them, only without a parent.
    EXPECT_EQ(ad->subBanner()->parent(), nullptr);
    EXPECT_EQ(ad->secondBanner()->parent(), nullptr);
    EXPECT_FALSE(banner()->visible());
    ad->toggleAdVisibility();
    EXPECT_TRUE(ad->adIsVisible());
    EXPECT_NE(ad->subBanner()->parent(), nullptr);
    EXPECT_TRUE(banner()->visible());

    // A banner that arrives while hidden keeps its strips away until it is shown.
    ad->setVisibility(false);
    // The refresh is asked for while hidden, and 2200 ms leaves it time to arrive; the arrival
    // must not put the strips back.
    ad->refreshAd();
    runUntilMs(2200);
    EXPECT_EQ(ad->subBanner()->parent(), nullptr);
    EXPECT_FALSE(banner()->visible());
}

TEST_F(AdMobBannerTest, ToggleWithoutABannerViewKeepsTheWantedVisibility) {
    // Without consent the wrapper does not initialise, so there is no banner view for the toggle
    // to act on. The wish is kept all the same and the log tells why nothing changed.
    consent.init = false;
    make();
    ad->toggleAdVisibility();
    EXPECT_TRUE(ad->adIsVisible());
    EXPECT_TRUE(
        platform::Log::contains("[AdMob] cant change visibility - do you have an ad loaded?"));
}

TEST_F(AdMobBannerTest, DestroyTakesBannerAndStripsAway) {
    make();
    runUntilMs(1000);
    ad->showAdTop();
    runUntilMs(1600);
    ASSERT_NE(banner(), nullptr);
    // Forgets the events up to here, so the list below holds only what destroyAd() sends.
    heard.clear();
    ad->destroyAd();
    EXPECT_EQ(banner(), nullptr);
    EXPECT_EQ(t.find("subBanner"), nullptr);
    EXPECT_EQ(t.find("secondBanner"), nullptr);
    EXPECT_EQ(ad->bannerPosition(), "");
    EXPECT_EQ(names(), Strings({AdMobAsV3::DESTROY_BANNER}));
}

// The leave dialog shows the ads again every time it closes, and every interstitial destroys
// the banner first: strips come back only with a banner.
TEST_F(AdMobBannerTest, StripsComeBackOnlyWithABanner) {
    make();
    runUntilMs(1000);
    ad->showAdBottom();
    runUntilMs(1600);
    ad->destroyAd();
    for (int i = 0; i < 3; ++i) {
        ad->setVisibility(true);
        // Two toggles cancel out, so each round passes through hidden and shown again and ends
        // wanted visible, still with no banner.
        ad->toggleAdVisibility();
        ad->toggleAdVisibility();
        EXPECT_EQ(t.find("subBanner"), nullptr);
        EXPECT_EQ(t.find("secondBanner"), nullptr);
        t.ticks();
        // Four pixels above the bottom edge, where a leftover backing would paint black.
        EXPECT_NE(pixel(640, 768 - 4), 0x000000u) << "no black backing over the game";
        ad->setVisibility(false);
    }
    ad->setVisibility(true);
    ad->showAdTop();
    runUntilMs(2400);
    ASSERT_NE(banner(), nullptr);
    ASSERT_NE(t.find("subBanner"), nullptr);
    EXPECT_DOUBLE_EQ(ad->subBanner()->getBounds(nullptr).y, 0);
}

// The delayed destroy is a timer whose tick and completion both run the same step, so one wait of
// 2000 ms gives the pair TIMER_ENDED and DESTROY_BANNER twice. The checks stand 50 ms to either
// side of the due time, since the clock moves in whole ticks.
TEST_F(AdMobBannerTest, DelayedDestroyRunsItsStepOnTickAndCompletion) {
    make();
    runUntilMs(1000);
    ad->showAdBottom();
    runUntilMs(1600);
    heard.clear();
    ad->timerHandlerEndDestroyBannerStart(2000);
    double asked = t.app().millisecondsSinceStart();
    runUntilMs(asked + 1950);
    EXPECT_NE(banner(), nullptr);
    EXPECT_TRUE(heard.empty());
    runUntilMs(asked + 2050);
    EXPECT_EQ(banner(), nullptr);
    EXPECT_EQ(names(), Strings({AdMobAsV3::TIMER_ENDED, AdMobAsV3::DESTROY_BANNER,
                                AdMobAsV3::TIMER_ENDED, AdMobAsV3::DESTROY_BANNER}));

    heard.clear();
    // One millisecond under the least delay: no timer starts, so no TIMER_ENDED comes, and the
    // destroy happens within the call.
    ad->timerHandlerEndDestroyBannerStart(999);
    EXPECT_EQ(names(), Strings({AdMobAsV3::DESTROY_BANNER}));
    EXPECT_TRUE(platform::Log::contains(
        "[AdMob] failed starting timerHandlerEndDestroyBannerStart function because the delay is "
        "below 1 second"));
}

TEST_F(AdMobBannerTest, LoadErrorIsOnlyLoggedAndMissingIdWarns) {
    // Set before make(), so the interstitial preload fails with the same code; clearing the list
    // after 1000 ms keeps that failure out of the banner's check.
    network.settings().loadErrorCode = 3;
    make();
    runUntilMs(1000);
    heard.clear();
    ad->showAdBottom();
    runUntilMs(1600);
    EXPECT_TRUE(platform::Log::contains("[AdMob] Error receiving banner ad, error code: 3"));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(ad->subBanner(), nullptr);

    // A second wrapper with an empty banner id. It has no listeners from the fixture, so only its
    // log line and its position are checked.
    services::AdMobAsV3 noBanner(t.stage(), "", INTERSTITIAL_ID, "", "", 1280, 768, false, false,
                                 true, "", "", "", &consent);
    noBanner.showAdTop();
    EXPECT_TRUE(platform::Log::contains("[AdMob] [WARNING] no banner Id set in constructor!"));
    EXPECT_EQ(noBanner.bannerPosition(), "");
}

TEST_F(AdMobBannerTest, TapThatLeavesTheApplicationHidesTheBanner) {
    network.settings().tapLeavesApplication = true;
    make();
    runUntilMs(1000);
    ad->showAdBottom();
    runUntilMs(1600);
    ASSERT_TRUE(t.tap("testAdBanner.body"));
    EXPECT_EQ(countOf(AdMobAsV3::LEAVE_APPLICATION), 1);
    // The view is still on the stage, only hidden: leaving does not destroy the banner.
    EXPECT_FALSE(banner()->visible());
}

}  // namespace
