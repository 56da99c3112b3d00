// The game's waits for the end of a full-screen ad: one at a time, and none left behind.

#include <gtest/gtest.h>

#include <memory>

#include "game/GameRoot.h"
#include "tests/support/GameRun.h"
#include "tests/support/ScriptedGameServices.h"
#include "tests/support/TestApp.h"

using game::Advertising;
using game_tests::ScriptedGameServices;
using Outcome = ScriptedGameServices::AdOutcome;

namespace {

// Either listener counts as a wait, so a false result means both the dismissed and the failed one
// are gone.
bool waiting(ScriptedGameServices& ads) {
    return ads.adEvents().hasEventListener(Advertising::SCREEN_DISMISSED) ||
           ads.adEvents().hasEventListener(Advertising::FAILED_LOAD);
}

}  // namespace

TEST(GameRootAdWait, APlayTappedTwiceLeavesNoWaitOnceTheAdEnds) {
    for (Outcome outcome : {Outcome::Dismissed, Outcome::Failed}) {
        // A fresh game for each outcome, so nothing left from the dismissed ad can affect the
        // failed one.
        game_tests::GameRun run;
        run.services->adSupported = true;
        // Keeps the ad open until finishAd, so the second tap below arrives while the first wait
        // is still on.
        run.services->adOutcome = Outcome::Pending;
        run.toTitle();
        ASSERT_TRUE(run.t.tap("game.title.playBtn"));
        ASSERT_TRUE(run.t.tap("game.title.playBtn"));
        run.services->finishAd(outcome);
        ASSERT_EQ(run.root->currentLabel(), "Levelselect");
        EXPECT_FALSE(waiting(*run.services));

        // Level 3's ad leads to level 3 and leaves nothing either.
        run.root->gotoAndStop("congrats2");
        run.root->gotoAndStop("Levelselect");
        run.t.ticks(35);
        ASSERT_TRUE(run.t.tap("game.Levelselect.Lev3"));
        // A failed ad must lead to the level just as a dismissed one does.
        run.services->finishAd(outcome);
        EXPECT_EQ(run.root->currentLabel(), "level3");
        EXPECT_FALSE(waiting(*run.services));
    }
}

TEST(GameRootAdWait, AGameThatGoesDuringAnAdStopsWaiting) {
    testing_support::TestApp t;
    auto services = std::make_shared<ScriptedGameServices>(t.app());
    services->adSupported = true;
    services->adOutcome = Outcome::Pending;
    auto root = std::make_shared<game::GameRoot>(t.app(), ScriptedGameServices::set(services));
    t.stage().addChild(root);
    root->start();
    for (int n = 0; n < 400 && root->currentLabel() != "title"; ++n) t.ticks(1);
    ASSERT_TRUE(t.tap("game.title.playBtn"));
    // Shows there is a wait to lose; without this the check after the removal could pass on a game
    // that never listened.
    ASSERT_TRUE(waiting(*services));

    // The stage and this test both hold the game, so both must let go before it is destroyed. The
    // services outlive it through their own pointer.
    t.stage().removeChild(root.get());
    root.reset();
    EXPECT_FALSE(waiting(*services));
    // Ends the ad with the game already gone: a listener left behind would be called here.
    services->finishAd(Outcome::Dismissed);
}
