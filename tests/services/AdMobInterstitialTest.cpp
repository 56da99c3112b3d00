/*
 * Plays the wrapper's full-screen ads from request to closing and checks what stands on the stage
 * and which events came in what order. The first request goes out at initialisation, and closing
 * an ad starts the next preload. With the curtain, an ad opens when the bar is full after 90
 * ticks; without it, at once. For some seconds after the start and after a return to the
 * foreground, the hold, a loaded ad is kept back and the request ends in FAILED_LOAD. Tests that
 * want an ad on screen therefore run the clock to 7100 ms or later first.
 */
#include <gtest/gtest.h>

#include "platform/display/KeyEvent.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "tests/services/AdMobFixture.h"

namespace {
using admob_test::AdMobFixture;
using services::AdMobAsV3;
using Strings = std::vector<std::string>;

class AdMobInterstitialTest : public AdMobFixture {};

TEST_F(AdMobInterstitialTest, CurtainFillsOverThreeSecondsThenTheAdShowsAndEverythingFadesAfter) {
    make();
    ASSERT_EQ(interstitialRequests(), 1u) << "preload at initialisation";
    // Far enough from the start that the hold is over when the bar fills, three seconds after the
    // request.
    runUntilMs(10000);
    ASSERT_TRUE(ad->isInterstitialReady());

    ad->showInterstitialAd(true);
    ASSERT_NE(curtain(), nullptr);
    EXPECT_EQ(t.stage().getChildAt(t.stage().numChildren() - 1), curtain());
    std::uint64_t asked = t.app().tickCount();
    // Half of the 90 ticks, so both the reported share and the bar's horizontal scale must read
    // 0.5.
    t.ticks(45);
    EXPECT_NEAR(ad->percentage(), 0.5, 1e-9);
    EXPECT_NEAR(t.find(std::string(AdMobAsV3::LOADING_NAME) + ".progress_bar.bar")->scaleX(), 0.5,
                1e-9);
    EXPECT_EQ(testCard(), nullptr);
    t.ticks(45);
    ASSERT_NE(testCard(), nullptr) << "the ad opens when the bar is full";
    // The count moves on after a tick's handlers have run: the first tick after the request still
    // reads asked, so the 90th reads asked + 89.
    EXPECT_EQ(tickOf(AdMobAsV3::SCREEN_PRESENTED), (long long)(asked + 89));
    // Read from the class and not from ad, yet each test expects the count to start from zero.
    EXPECT_EQ(AdMobAsV3::interstialShowedUp(), 1);
    // DESTROY_BANNER comes first even though no banner was requested here.
    EXPECT_EQ(Strings({AdMobAsV3::DESTROY_BANNER, AdMobAsV3::SCREEN_PRESENTED}), names());
    // Behind the ad only the curtain's background is left, under the black scene.
    ASSERT_NE(ad->transitionRec(), nullptr);
    // Texts and sprites on the curtain count as decoration and must be hidden; any other child,
    // such as the background, must still be visible.
    for (const auto& child : ad->loadingMc()->display()->children()) {
        bool decoration = dynamic_cast<platform::TextField*>(child.get()) ||
                          dynamic_cast<platform::Sprite*>(child.get());
        EXPECT_EQ(child->visible(), !decoration) << child->name();
    }
    t.ticks();
    EXPECT_EQ(t.stage().getChildAt(t.stage().numChildren() - 1), testCard())
        << "the ad stays above the black scene";

    ASSERT_TRUE(t.tap("testAdInterstitial.close_btn"));
    EXPECT_EQ(testCard(), nullptr);
    EXPECT_EQ(names().back(), AdMobAsV3::SCREEN_DISMISSED);
    EXPECT_EQ(interstitialRequests(), 2u) << "a new preload starts on closing";

    double closedAt = t.app().millisecondsSinceStart();
    // The curtain waits 900 ms and fades for 100 ms, so 850 finds it untouched and 1050 finds it
    // gone.
    runUntilMs(closedAt + 850);
    EXPECT_NE(curtain(), nullptr);
    EXPECT_DOUBLE_EQ(curtain()->alpha(), 1);
    runUntilMs(closedAt + 1050);
    EXPECT_EQ(curtain(), nullptr) << "the curtain fades in 0.1 s after 900 ms and goes";
    EXPECT_EQ(ad->loadingMc(), nullptr);
    ASSERT_NE(ad->transitionRec(), nullptr);
    EXPECT_NE(ad->transitionRec()->parent(), nullptr);
    // The curtain is gone by about 1000 ms; 900 more makes 1900, which leaves 200 ms for the black
    // scene to go.
    runUntilMs(closedAt + 2100);
    EXPECT_EQ(ad->transitionRec(), nullptr) << "then the black scene, 900 ms later";
    EXPECT_EQ(t.stage().getChildByName("transitionRec"), nullptr);
    EXPECT_FALSE(platform::Log::contains("transitionRec doesnt exist"));
}

// One way for a curtain to run its full time without an ad at the end; activateBefore sends the
// application to the background and back two seconds before the request.
struct NotShownCase {
    const char* what;
    bool noFill;
    double askAtMs;
    bool activateBefore;
};

class AdMobNotShownTest : public AdMobInterstitialTest,
                          public ::testing::WithParamInterface<NotShownCase> {};

TEST_P(AdMobNotShownTest, CurtainEndsInFailedLoadAndTimerEndedThenFades) {
    const NotShownCase& c = GetParam();
    network.settings().noFill = c.noFill;
    make();
    if (c.activateBefore) {
        // With askAtMs 12000 the return falls at 10000 and the bar is full at 15000, so five
        // seconds after a return still lie within the hold.
        runUntilMs(c.askAtMs - 2000);
        t.background();
        t.foreground();
    }
    runUntilMs(c.askAtMs);
    // In the hold cases the ad is loaded and still not shown, so readiness alone does not decide.
    EXPECT_EQ(ad->isInterstitialReady(), !c.noFill);
    // Drops the FAILED_LOAD that an unfilled preload has already sent.
    heard.clear();

    ad->showInterstitialAd(true);
    std::uint64_t asked = t.app().tickCount();
    // One tick short of a full bar: nothing but the banner event may have come. The next tick
    // brings both closing events, FAILED_LOAD before TIMER_ENDED.
    t.ticks(89);
    EXPECT_EQ(names(), Strings({AdMobAsV3::DESTROY_BANNER}));
    t.ticks();
    EXPECT_EQ(names(),
              Strings({AdMobAsV3::DESTROY_BANNER, AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}));
    EXPECT_EQ(tickOf(AdMobAsV3::FAILED_LOAD), (long long)(asked + 89));
    EXPECT_EQ(testCard(), nullptr);
    EXPECT_EQ(AdMobAsV3::interstialShowedUp(), 0);
    EXPECT_TRUE(platform::Log::contains(
        "[AdMob] interstitial not ready or loadinterstitial was set autodisplay to true"));
    double endedAt = t.app().millisecondsSinceStart();
    runUntilMs(endedAt + 850);
    EXPECT_NE(curtain(), nullptr);
    runUntilMs(endedAt + 1050);
    EXPECT_EQ(curtain(), nullptr);
}

// The first case fills its bar at 1000 + 3000 = 4000 ms, inside the hold at start. The last is
// well past it, so there the missing ad alone explains the failure. The what text becomes part of
// the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdMobNotShownTest,
    ::testing::Values(NotShownCase{"LoadedWithinTheHoldAtStart", false, 1000, false},
                      NotShownCase{"LoadedWithinTheHoldAfterActivation", false, 12000, true},
                      NotShownCase{"NothingLoadedLongAfterStart", true, 12000, false}),
    [](const auto& test) { return std::string(test.param.what); });

TEST_F(AdMobInterstitialTest, TheNinthRequestOfARunEndsInFailedLoad) {
    make();
    runUntilMs(8000);
    // Each round is 90 ticks of curtain, a close, and 2200 ms in which the curtain and the black
    // scene go and the next preload arrives; the readiness check at the top of the next round
    // depends on that pause.
    for (int shown = 1; shown <= 8; ++shown) {
        ASSERT_TRUE(ad->isInterstitialReady()) << shown;
        heard.clear();
        ad->showInterstitialAd(true);
        t.ticks(90);
        ASSERT_TRUE(t.tap("testAdInterstitial.close_btn")) << shown;
        EXPECT_EQ(AdMobAsV3::interstialShowedUp(), shown);
        runUntilMs(t.app().millisecondsSinceStart() + 2200);
    }
    // The preload after the eighth ad is refused at once, right after the dismissal.
    Strings afterEighth = names();
    ASSERT_GE(afterEighth.size(), 2u);
    EXPECT_EQ(afterEighth[afterEighth.size() - 2], AdMobAsV3::SCREEN_DISMISSED);
    EXPECT_EQ(afterEighth.back(), AdMobAsV3::FAILED_LOAD);
    EXPECT_TRUE(platform::Log::contains("[AdMob] reached Maximum Interstitial Limit"));
    // One request at initialisation and one after each of the first seven closings make eight; the
    // refused ninth does not reach the network.
    EXPECT_EQ(interstitialRequests(), 8u);

    heard.clear();
    ad->showInterstitialAd(true);
    // The limit does not stop the curtain: it still runs its 90 ticks and then reports the
    // failure.
    EXPECT_NE(curtain(), nullptr);
    t.ticks(90);
    EXPECT_EQ(names(),
              Strings({AdMobAsV3::DESTROY_BANNER, AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}));
    EXPECT_EQ(testCard(), nullptr);
    EXPECT_EQ(AdMobAsV3::interstialShowedUp(), 8);
}

TEST_F(AdMobInterstitialTest, CurtainStandsStillInTheBackgroundAndEndsInTheHoldAfterReturn) {
    make();
    runUntilMs(10000);
    ad->showInterstitialAd(true);
    t.ticks(30);
    double before = ad->percentage();
    // 30 of the 90 ticks have passed, a third of the bar.
    EXPECT_NEAR(before, 30.0 / 90, 1e-9);
    t.background();
    t.ticks(100);
    EXPECT_DOUBLE_EQ(ad->percentage(), before);
    EXPECT_FALSE(ad->showAds());
    EXPECT_TRUE(ad->deactivateMode());
    t.foreground();
    // Checked with no ticks() call in between, so coming back already moves the bar on.
    EXPECT_GT(ad->percentage(), before) << "the countdown carries on from where it stood";
    heard.clear();
    // The 60 ticks that were left, about two seconds, end inside the hold that the return has
    // started, so the loaded ad is kept for later.
    t.ticks(60);
    EXPECT_EQ(names(), Strings({AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}));
    EXPECT_EQ(testCard(), nullptr);
    EXPECT_TRUE(ad->isInterstitialReady()) << "the loaded ad waits for a later request";
}

TEST_F(AdMobInterstitialTest, TimedWaitExtendsInTheBackgroundAndActivationEndsIt) {
    network.settings().noFill = true;
    make();
    runUntilMs(10000);
    heard.clear();
    // The preload got no fill, so this asks again and waits up to three seconds, one timer repeat
    // for each second.
    ad->loadInterstitialAd(false, 3, false);
    ASSERT_TRUE(ad->timer().running());
    EXPECT_EQ(ad->timer().repeatCount(), 3);
    runUntilMs(t.app().millisecondsSinceStart() + 1100);
    t.background();
    runUntilMs(t.app().millisecondsSinceStart() + 5000);
    EXPECT_TRUE(ad->timer().running()) << "seconds in the background do not count";
    // Each second in the background adds a repeat, so the time left does not shrink: 3 plus about
    // five in 5000 ms, and 7 leaves one to spare.
    EXPECT_GE(ad->timer().repeatCount(), 7);
    EXPECT_EQ(names(), Strings({AdMobAsV3::FAILED_LOAD})) << "only the no-fill answer";
    heard.clear();
    // The return ends the wait at once and reports it like a wait that ran out.
    t.foreground();
    EXPECT_FALSE(ad->timer().running());
    EXPECT_EQ(names(), Strings({AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}));
    // Longer than the two or so repeats the wait still had, so a timer left running would show up
    // here.
    runUntilMs(t.app().millisecondsSinceStart() + 6000);
    EXPECT_EQ(names(), Strings({AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}))
        << "the stopped wait ends nothing more";
}

TEST_F(AdMobInterstitialTest, TimedWaitWithoutAnAdRunsOutAfterItsSeconds) {
    network.settings().noFill = true;
    make();
    runUntilMs(10000);
    heard.clear();
    // FAILED_LOAD comes twice in this test: first from the network's empty answer, then from the
    // wait itself after two seconds, just before TIMER_ENDED.
    ad->loadInterstitialAd(false, 2, false);
    double asked = t.app().millisecondsSinceStart();
    runUntilMs(asked + 1950);
    EXPECT_EQ(names(), Strings({AdMobAsV3::FAILED_LOAD})) << "only the no-fill answer";
    runUntilMs(asked + 2050);
    EXPECT_EQ(names(),
              Strings({AdMobAsV3::FAILED_LOAD, AdMobAsV3::FAILED_LOAD, AdMobAsV3::TIMER_ENDED}));
}

TEST_F(AdMobInterstitialTest, EndlessTimedWaitShowsTheAdOnTheTickAfterItArrives) {
    network.settings().loadDelayMs = 20000;
    make();
    runUntilMs(10000);
    // With no ad loaded, zero seconds means a wait without an end.
    ad->loadInterstitialAd(false, 0, false);
    runUntilMs(19000);
    EXPECT_TRUE(ad->timer().running());
    EXPECT_EQ(testCard(), nullptr);
    runUntilMs(20000);
    EXPECT_TRUE(ad->isInterstitialReady()) << "the preload has arrived";
    // The timer looks for an ad once a second and was started at about 10000 ms, so the look near
    // 21000 finds the ad that came near 20000.
    runUntilMs(21100);
    EXPECT_NE(testCard(), nullptr);
    EXPECT_FALSE(ad->timer().running());
    EXPECT_EQ(countOf(AdMobAsV3::SCREEN_PRESENTED), 1);
    // A wait that ends in an ad reports SCREEN_PRESENTED and no TIMER_ENDED.
    EXPECT_EQ(countOf(AdMobAsV3::TIMER_ENDED), 0);
    EXPECT_EQ(AdMobAsV3::interstialShowedUp(), 1);
}

TEST_F(AdMobInterstitialTest, WaitWithALoadedAdShowsItAfterThreeSeconds) {
    make();
    runUntilMs(10000);
    // The same arguments as for the endless wait, but an ad is ready, so the timer is set to a
    // single repeat of 3000 ms.
    ad->loadInterstitialAd(false, 0, false);
    EXPECT_EQ(ad->timer().repeatCount(), 1);
    EXPECT_EQ(ad->timer().delay(), 3000);
    runUntilMs(t.app().millisecondsSinceStart() + 2900);
    EXPECT_EQ(testCard(), nullptr);
    // 2900 + 200 = 3100 ms, just past that one repeat.
    runUntilMs(t.app().millisecondsSinceStart() + 200);
    EXPECT_NE(testCard(), nullptr);
    // That repeat was also the timer's last; had its completion still been handled, a FAILED_LOAD
    // would follow the shown ad.
    EXPECT_EQ(countOf(AdMobAsV3::FAILED_LOAD), 0) << "the timer's completion no longer runs";
}

TEST_F(AdMobInterstitialTest, LoadErrorIsLoggedWithItsCodeAndTakesTheCurtainAway) {
    // The error arrives at about 2000 ms, while the bar of the request made at 1000 still has
    // until 4000 to fill.
    network.settings().loadDelayMs = 2000;
    network.settings().loadErrorCode = 2;
    make();
    runUntilMs(1000);
    ad->showInterstitialAd(true);
    ASSERT_NE(curtain(), nullptr);
    runUntilMs(2100);
    EXPECT_TRUE(
        platform::Log::contains("[AdMob] ERROR receiving Interstitial Ad, error code: '2'"));
    // The curtain goes with the error, without the 900 ms wait, and no TIMER_ENDED follows.
    EXPECT_EQ(curtain(), nullptr);
    EXPECT_EQ(ad->loadingMc(), nullptr);
    EXPECT_EQ(names(), Strings({AdMobAsV3::DESTROY_BANNER, AdMobAsV3::FAILED_LOAD}));
}

// A loaded ad that refuses to show ends as a failed load: the curtain fades and goes.
TEST_F(AdMobInterstitialTest, AFailedShowUnderTheCurtainEndsLikeAFailedLoad) {
    network.settings().showFails = true;
    make();
    runUntilMs(10000);
    ASSERT_TRUE(ad->isInterstitialReady());
    ad->showInterstitialAd(true);
    ASSERT_NE(curtain(), nullptr);
    t.ticks(90);
    EXPECT_EQ(testCard(), nullptr);
    EXPECT_EQ(countOf(AdMobAsV3::FAILED_LOAD), 1);
    EXPECT_EQ(countOf(AdMobAsV3::SCREEN_PRESENTED), 0);
    EXPECT_EQ(AdMobAsV3::interstialShowedUp(), 0);
    double failedAt = t.app().millisecondsSinceStart();
    // 900 ms of waiting and 100 ms of fading end at 1000, so 1200 is enough. No black scene is
    // left either.
    runUntilMs(failedAt + 1200);
    EXPECT_EQ(curtain(), nullptr);
    EXPECT_EQ(ad->loadingMc(), nullptr);
    EXPECT_EQ(ad->transitionRec(), nullptr);
    // Nothing is left over the game.
    t.ticks();
    // The test puts nothing on the stage itself, so zero children means the wrapper has taken away
    // whatever it added.
    EXPECT_EQ(t.stage().numChildren(), 0);
}

// As on a phone, the back key closes the full-screen ad and the game never hears it.
TEST_F(AdMobInterstitialTest, TheBackKeyClosesTheTestAdAndGoesNoFurther) {
    make();
    runUntilMs(10000);
    int gameHeard = 0;
    // Even at priority 100 the game's listener must not hear the key while the ad is open.
    t.stage().addEventListener(
        platform::KeyEvent::KEY_DOWN, [&](platform::Event&) { ++gameHeard; }, false, 100);
    ad->showInterstitialAd(false);
    ASSERT_NE(testCard(), nullptr);
    t.press(platform::Keyboard::BACK);
    EXPECT_EQ(testCard(), nullptr);
    EXPECT_EQ(names().back(), AdMobAsV3::SCREEN_DISMISSED);
    EXPECT_EQ(gameHeard, 0);
    // The back key must close the ad without also ending the application.
    EXPECT_FALSE(t.app().exited());
    // Once the ad is gone the key is the game's again.
    t.press(platform::Keyboard::BACK);
    EXPECT_EQ(gameHeard, 1);
}

TEST_F(AdMobInterstitialTest, WithoutTheCurtainShowsAtOnceOnlyOutsideTheHold) {
    make();
    runUntilMs(3000);
    ad->showInterstitialAd(false);
    EXPECT_EQ(testCard(), nullptr);
    // Without the curtain the refusal comes at once, and there is no TIMER_ENDED because no
    // countdown ran.
    EXPECT_EQ(names(), Strings({AdMobAsV3::DESTROY_BANNER, AdMobAsV3::FAILED_LOAD}));
    runUntilMs(7100);
    heard.clear();
    ad->showInterstitialAd(false);
    EXPECT_NE(testCard(), nullptr);
    EXPECT_EQ(names(), Strings({AdMobAsV3::DESTROY_BANNER, AdMobAsV3::SCREEN_PRESENTED}));
}

TEST_F(AdMobInterstitialTest, InTheBackgroundDisplayOperationsSayNothing) {
    make();
    runUntilMs(10000);
    t.background();
    // Cleared after the change to the background, so the list covers just the three calls below;
    // not even DESTROY_BANNER may come from them.
    heard.clear();
    ad->showInterstitialAd(true);
    ad->loadInterstitialAd(false, 0, false);
    ad->showAdBottom();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(curtain(), nullptr);
    EXPECT_FALSE(ad->timer().running());
}

TEST_F(AdMobInterstitialTest, TapThatLeavesTheApplicationPreloadsTheNextAd) {
    network.settings().tapLeavesApplication = true;
    make();
    runUntilMs(8000);
    ad->showInterstitialAd(false);
    ASSERT_TRUE(t.tap("testAdInterstitial.body"));
    EXPECT_EQ(countOf(AdMobAsV3::LEAVE_APPLICATION), 1);
    EXPECT_FALSE(t.app().active());
    EXPECT_FALSE(ad->showAds());
    // The second request comes from leaving the application; the ad's close button was not tapped.
    EXPECT_EQ(interstitialRequests(), 2u);
}

TEST_F(AdMobInterstitialTest, NothingStartsBeforeConsent) {
    // Has to be set before make(), which would otherwise initialise the wrapper and send the
    // preload.
    consent.init = false;
    make();
    runUntilMs(10000);
    EXPECT_FALSE(ad->initialised());
    EXPECT_TRUE(network.requests().empty());
    ad->showInterstitialAd(false);
    EXPECT_EQ(names(), Strings({AdMobAsV3::DESTROY_BANNER, AdMobAsV3::FAILED_LOAD}));
    // The event arrives while isInit() is still false, so the wrapper has to start on the event
    // alone.
    consent.acquire();
    EXPECT_TRUE(ad->initialised());
    EXPECT_TRUE(network.initialised());
    EXPECT_EQ(interstitialRequests(), 1u);
    consent.acquire();
    EXPECT_EQ(interstitialRequests(), 1u) << "initialised once";
}

TEST_F(AdMobInterstitialTest, UnsupportedExtensionInitialisesNothing) {
    network.settings().supported = false;
    make();
    EXPECT_FALSE(ad->isSupported());
    EXPECT_TRUE(platform::Log::contains("[AdMob] AdMob is not supported on this platform."));
    EXPECT_FALSE(ad->initialised());
    ad->showInterstitialAd(true);
    EXPECT_EQ(curtain(), nullptr);
    EXPECT_TRUE(platform::Log::contains("[AdMob] Interstitials not supported"));
    ad->destroyAd();
    // Unlike the other refusals, this one sends FAILED_LOAD without DESTROY_BANNER before it; the
    // banner event here comes from destroyAd().
    EXPECT_EQ(names(), Strings({AdMobAsV3::FAILED_LOAD, AdMobAsV3::DESTROY_BANNER}));
    ad->setVisibility(true);
    EXPECT_TRUE(
        platform::Log::contains("[AdMob] cant change visibility - do you have an ad loaded?"));
}

}  // namespace

namespace {
class AdMobWithoutArtTest : public admob_test::AdMobFixture {
  protected:
    void SetUp() override {
        // Set before the base SetUp(), which loads the library when this is true.
        loadLibrary = false;
        AdMobFixture::SetUp();
    }
};

TEST_F(AdMobWithoutArtTest, APlainCurtainStandsInAndTheAdStillShows) {
    make();
    runUntilMs(10000);
    ad->showInterstitialAd(true);
    EXPECT_TRUE(platform::Log::contains("[Loading] no \"Loading\" art in the library"));
    t.ticks(45);
    // The plain curtain keeps the same names for its bar, so the same path finds it and it fills
    // at the same pace.
    EXPECT_NEAR(
        t.find(std::string(services::AdMobAsV3::LOADING_NAME) + ".progress_bar.bar")->scaleX(), 0.5,
        1e-9);
    t.ticks(45);
    EXPECT_NE(t.find("testAdInterstitial"), nullptr);
}
}  // namespace
