/*
 * Runs the game from launch to the title against scripted services that record the calls made to
 * them, and checks what the start-up does on the way. The switches a case needs, such as stored
 * consent or advertising support, are set on the run's services around the start; time then moves
 * only by ticks, and flags, labels, sound and recorded calls are read between them. The preloader
 * cases follow the bar and trips to the background, the later ones start from the title and follow
 * promotion taps and the sound. The last case builds the game root directly, to see which sets of
 * services it accepts.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/text/TextField.h"
#include "tests/support/GameRun.h"

using game_tests::GameRun;

namespace {

// Turns seconds into ticks for the limits below: five seconds of bar are 150 ticks.
constexpr int TICKS_PER_SECOND = 30;

std::string percentText(GameRun& run) {
    platform::Sprite* bar = run.root->bar_content();
    auto* text = bar ? dynamic_cast<platform::TextField*>(bar->find("Loader_txt")) : nullptr;
    return text ? text->text() : "<none>";
}

}  // namespace

TEST(GameStartUp, CreatesTheServicesInOrderAndReachesTheTitleAfterThePreloader) {
    GameRun run;
    run.start();
    const std::vector<std::string> order = {
        "initBootUp", "createDictionary",
        "createAdMob(" + game::GameRoot::AD_UNITS.androidBanner + ")",
        "tallyBirdInit(" + std::string(game::GameRoot::GAME_KEY) + ")", "createLeaveUi"};
    // Compares the whole list, so an extra, missing or reordered call during the start fails here.
    EXPECT_EQ(run.services->calls, order);
    EXPECT_EQ(run.root->bar_content()->currentFrame(), 2);
    EXPECT_EQ(run.root->preloaderActive, 1);

    // Consent is stored: the bar fills over five seconds of ticks and never shows past 100 %.
    int last = -1;
    // Stops at tick 149, one short of five seconds, so that the title has no excuse to be up
    // inside the loop.
    for (int tick = 1; tick < 5 * TICKS_PER_SECOND; ++tick) {
        run.t.ticks(1);
        ASSERT_EQ(run.root->currentLabel(), "preloader") << "title before five seconds";
        std::string shown = percentText(run);
        int value = std::stoi(shown);
        EXPECT_LE(value, 100);
        EXPECT_GE(value, last);
        last = value;
    }
    EXPECT_EQ(run.root->bar_content()->currentFrame(), 1);
    EXPECT_TRUE(run.services->called("initByEvent"));
    // A negative result means the label did not come within the limit. With the 149 ticks above,
    // the 60 here end at tick 209, just inside seven seconds.
    int more = run.ticksUntil("title", 2 * TICKS_PER_SECOND);
    ASSERT_GE(more, 0) << "no title within seven seconds";
    EXPECT_EQ(run.root->preloaderActive, 0);
    EXPECT_TRUE(run.root->find("snd_mc")->visible());
}

// The two kinds of device create the rate box with different arguments, so each case also lists
// the other form as absent. The third case repeats the first device with advertising off, which
// leaves the setting as the only difference.
TEST(GameStartUp, RatingPromptOnlyWhereAdvertisingIsSupported) {
    struct Case {
        const char* manufacturer;
        bool supported;
        std::vector<std::string> expected;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"Android Foo", true, {"createRateBox()"}, {"enableInlineStoreView"}},
        {"Apple", true, {"createRateBox(\"\")", "enableInlineStoreView"}, {"createRateBox()"}},
        {"Android Foo", false, {}, {"createRateBox()", "createRateBox(\"\")"}},
    };
    for (const Case& c : cases) {
        platform::DeviceInfo device;
        device.manufacturer = c.manufacturer;
        GameRun run(device);
        // Set before the start, because the rate box calls are checked before the title is
        // reached.
        run.services->adSupported = c.supported;
        run.services->ratingConditionsMet = true;
        platform::Log::startCapture();
        run.start();
        bool androidLine = platform::Log::contains("[rating] android enabled");
        platform::Log::stopCapture();
        for (const auto& call : c.expected) EXPECT_TRUE(run.services->called(call)) << call;
        for (const auto& call : c.absent) EXPECT_FALSE(run.services->called(call)) << call;
        // The name has to begin with "Android": "Android Foo" with support gives true, "Apple"
        // finds nothing and gives false, and "Android Foo" without support gives false.
        EXPECT_EQ(androidLine, c.supported && std::string(c.manufacturer).find("Android") == 0);
        run.toTitle();
        // The title asks the prompt only when one exists.
        EXPECT_EQ(run.services->called("showRatingDialog"), c.supported) << c.manufacturer;
        EXPECT_EQ(run.services->called("incrementEventCounter"), c.supported);
    }
}

TEST(GameStartUp, BarWaitsForConsent) {
    GameRun run;
    run.services->consentSettled = false;
    run.start();
    // Twice the time the bar needs, so a bar that ran without consent would have finished.
    run.t.ticks(10 * TICKS_PER_SECOND);
    EXPECT_EQ(run.root->currentLabel(), "preloader");
    EXPECT_EQ(percentText(run), "");
    EXPECT_EQ(run.root->bar_content()->currentFrame(), 2);
    EXPECT_FALSE(run.services->called("initByEvent"));

    run.services->consentSettled = true;
    // The five seconds count from consent, not from the start: after 149 ticks the preloader still
    // stands, and the title must follow within 32 more.
    run.t.ticks(5 * TICKS_PER_SECOND - 1);
    EXPECT_EQ(run.root->currentLabel(), "preloader");
    EXPECT_GE(run.ticksUntil("title", TICKS_PER_SECOND + 2), 0);
}

// Leaves after 30 ticks, while preloaderActive is still 1. No resume panel comes up, and the title
// is reached without any tap to resume.
TEST(GameStartUp, TripToTheBackgroundInTheFirstFiveSecondsIsExpected) {
    GameRun run;
    run.start();
    run.t.ticks(TICKS_PER_SECOND);
    run.t.background();
    EXPECT_EQ(run.root->preloaderActive, 1);
    EXPECT_FALSE(run.services->resumePanel);
    run.t.ticks(TICKS_PER_SECOND);
    run.t.foreground();
    EXPECT_GE(run.ticksUntil("title", 6 * TICKS_PER_SECOND), 0);
}

TEST(GameStartUp, LaterTripDuringThePreloaderHoldsTheTitleUntilResumed) {
    GameRun run;
    run.services->consentSettled = false;
    run.start();
    // Holding consent back for three seconds stretches the preloader past its first five, so the
    // trip at six seconds comes after preloaderActive has dropped to 0 but before the bar is full.
    run.t.ticks(3 * TICKS_PER_SECOND);
    run.services->consentSettled = true;  // the bar is full at about eight seconds
    run.t.ticks(3 * TICKS_PER_SECOND);
    ASSERT_EQ(run.root->preloaderActive, 0);
    run.t.background();
    EXPECT_TRUE(run.services->resumePanel);
    // Longer than the two seconds the bar has left, so the label stays for another reason than an
    // unfinished bar.
    run.t.ticks(4 * TICKS_PER_SECOND);
    EXPECT_EQ(run.root->currentLabel(), "preloader") << "in the background";
    run.t.foreground();
    run.t.ticks(3 * TICKS_PER_SECOND);
    EXPECT_EQ(run.root->currentLabel(), "preloader") << "resume panel still up";
    run.services->tapResume();
    // 32 ticks are fewer than the 60 the bar still lacked when the trip began, so the title has to
    // follow from the tap and not from a bar that starts filling again only now.
    EXPECT_GE(run.ticksUntil("title", TICKS_PER_SECOND + 2), 0);
}

// The tap sets TallyBirdOutClick and stops the music; the flag keeps the resume panel away on the
// trip out, and the return brings the music back and clears the flag.
TEST(GameStartUp, CrossPromotionTapSilencesUntilReturn) {
    GameRun run;
    run.toTitle();
    ASSERT_TRUE(run.musicPlaying());
    platform::EventDispatcher& tb = run.services->tallyBirdDispatcher();
    tb.dispatch(game::CrossPromotion::BANNER_CLICKED);
    EXPECT_TRUE(run.root->TallyBirdOutClick);
    EXPECT_FALSE(run.musicPlaying());
    run.t.background();
    EXPECT_FALSE(run.services->resumePanel) << "the player left for promotion content";
    run.t.foreground();
    EXPECT_TRUE(run.musicPlaying());
    EXPECT_FALSE(run.root->TallyBirdOutClick);

    // A later return without a new tap leaves the sound alone.
    run.root->activateSound(false);
    // The flag is already clear here, so this trip is an ordinary one and the return must not
    // switch on sound that was off before it.
    run.t.background();
    run.services->tapResume();
    run.t.foreground();
    EXPECT_FALSE(run.musicPlaying());

    // Shown and dismissed without a tap: nothing about the sound changes.
    run.root->activateSound(true);
    tb.dispatch(game::CrossPromotion::INTERSTITIAL_DISPLAYED);
    tb.dispatch(game::CrossPromotion::INTERSTITIAL_DISMISSED);
    EXPECT_FALSE(run.root->TallyBirdOutClick);
    EXPECT_TRUE(run.musicPlaying());
}

// After a tap that hands a link on, a phone waits for the return from the store. A desktop
// that is still the active window a little later, or a link that could not be opened, means
// the player stayed: the sound comes back as on a return, and the tap's claim on the next trip
// away ends (an interstitial still up keeps its own).
TEST(GameStartUp, ALinkOutThatLeavesNobodyGoneBringsTheSoundBackOnADesktop) {
    using CP = game::CrossPromotion;
    // The fields up to linkFails set the scene; soundBack is the result expected once the wait for
    // the player to leave is over.
    struct Case {
        const char* name;
        bool phone;
        const char* click;
        bool interstitialUp;
        bool linkFails;
        bool soundBack;
    } cases[] = {
        {"desktop, more-games row", false, CP::MOREAPPS_CLICKED, false, false, true},
        {"desktop, banner", false, CP::BANNER_CLICKED, false, false, true},
        {"desktop, interstitial still up", false, CP::INTERSTITIAL_CLICKED, true, false, true},
        {"desktop, link not opened", false, CP::MOREAPPS_CLICKED, false, true, true},
        {"phone, banner", true, CP::BANNER_CLICKED, false, false, false},
        {"phone, link not opened", true, CP::BANNER_CLICKED, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::DeviceInfo device;
        // Without these two values the device counts as a desktop.
        if (c.phone) {
            device.osCode = "AND";
            device.version = "AND 1,0,0,0";
        }
        GameRun run(device);
        run.toTitle();
        ASSERT_TRUE(run.musicPlaying());
        platform::EventDispatcher& tb = run.services->tallyBirdDispatcher();
        if (c.interstitialUp) tb.dispatch(CP::INTERSTITIAL_DISPLAYED);
        tb.dispatch(c.click);
        if (c.linkFails) tb.dispatch(CP::LINK_FAILED);
        // A failed link brings the music back at once, with no tick in between; otherwise the tap
        // has silenced it.
        EXPECT_EQ(run.musicPlaying(), c.linkFails);
        // One tick past the wait, so that the decision whether the player stayed has been made.
        run.t.ticks(game::GameRoot::LINK_LEAVE_TICKS + 1);
        EXPECT_EQ(run.musicPlaying(), c.soundBack);
        EXPECT_EQ(run.root->TallyBirdOutClick, !c.soundBack);
        // Also true after a phone's banner tap with no interstitial shown, as that tap's claim
        // still stands. For a desktop banner both halves are false and the flag must be down.
        EXPECT_EQ(run.root->tallybirdInterstitial, c.interstitialUp || !c.soundBack);
        // The player who stayed is covered by the next trip away as by any other.
        run.t.background();
        // The panel comes only for a player who stayed with no interstitial up: the desktop banner
        // gets it, the desktop interstitial and the phone banner that opened do not.
        EXPECT_EQ(run.services->resumePanel, c.soundBack && !c.interstitialUp);
        run.t.foreground();
        run.services->tapResume();
        run.root->activateSound(true);
        EXPECT_TRUE(run.musicPlaying());
    }
}

TEST(GameStartUp, MoreGamesButtonHidesTheBannerAndOpensTheScreen) {
    GameRun run;
    run.toTitle();
    platform::Log::startCapture();
    ASSERT_TRUE(run.t.tap("game.title.moreBtn"));
    platform::Log::stopCapture();
    EXPECT_TRUE(platform::Log::contains("btnLinkHandler called"));
    // Calls are kept in the order they were made, so an earlier position means an earlier call.
    const auto& calls = run.services->calls;
    auto hide = std::find(calls.begin(), calls.end(), "setVisibility(false)");
    auto show = std::find(calls.begin(), calls.end(), "showMoreGamesApp");
    ASSERT_NE(hide, calls.end());
    EXPECT_LT(hide, show);
    EXPECT_FALSE(run.plays("btn").empty());
}

TEST(GameStartUp, RefusesASetOfServicesWithAnEmptySeam) {
    using Seams = game::GameServices;
    testing_support::TestApp t;
    auto scripted = std::make_shared<game_tests::ScriptedGameServices>(t.app());
    const std::vector<std::pair<const char*, std::function<void(Seams&)>>> empties = {
        {"consent", [](Seams& s) { s.consent.reset(); }},
        {"dictionary", [](Seams& s) { s.dictionary.reset(); }},
        {"advertising", [](Seams& s) { s.advertising.reset(); }},
        {"cross-promotion", [](Seams& s) { s.crossPromotion.reset(); }},
        {"rating prompt", [](Seams& s) { s.ratingPrompt.reset(); }},
        {"wallpaper gallery", [](Seams& s) { s.wallpaperGallery.reset(); }},
        {"leave dialog", [](Seams& s) { s.leaveDialog.reset(); }},
    };
    for (const auto& [name, empty] : empties) {
        // Built afresh for each case, since the last one was emptied in one place and moved away;
        // only one service is missing at a time.
        Seams seams = game_tests::ScriptedGameServices::set(scripted);
        empty(seams);
        EXPECT_THROW(game::GameRoot(t.app(), std::move(seams)), std::invalid_argument) << name;
    }
    // The full set must pass, which ties the exceptions above to the emptied service and not to
    // the scripted set itself.
    EXPECT_NO_THROW(game::GameRoot(t.app(), game_tests::ScriptedGameServices::set(scripted)));
}
