/*
 * Walks the game through its screens and checks what each button, timer and ad gate does to the
 * current screen. The tests build a new GameRun where they need a fresh game, so progress, score
 * and recorded calls do not leak between runs. A test jumps to a screen with gotoAndStop or taps
 * its way there, advances time by ticks, and then reads the root's label and counters or the calls
 * and sounds the run recorded. Time moves only through ticks, so the tick counts are part of what
 * is checked.
 */
#include <gtest/gtest.h>

#include "platform/display/Sprite.h"
#include "tests/support/GameRun.h"

using game_tests::GameRun;
using Outcome = game_tests::ScriptedGameServices::AdOutcome;

namespace {

// Time given to the level select after it opens, so that its buttons are no longer zooming in when
// they are checked or tapped.
constexpr int ENTRANCE_TICKS = 35;

// From launch through the play button to the level select, ads unsupported.
void toLevelSelect(GameRun& run) {
    run.toTitle();
    // A failed ASSERT leaves only this helper, and the calling test carries on from its next line.
    ASSERT_TRUE(run.t.tap("game.title.playBtn"));
    ASSERT_EQ(run.root->currentLabel(), "Levelselect");
    run.t.ticks(ENTRANCE_TICKS);
}

// Looks the button up on whatever screen is current, so call it again after a screen change
// instead of keeping the pointer. Callers use the result without a null check, so the level select
// must be showing.
platform::DisplayObject* level(GameRun& run, int n) {
    return run.root->screen()->getChildByName("Lev" + std::to_string(n));
}

// Open takes both signs together: the button accepts the pointer and carries no filter. A locked
// button fails on both, as it ignores the pointer and has one filter over it.
bool isOpen(GameRun& run, int n) {
    platform::DisplayObject* b = level(run, n);
    return b->mouseEnabled() && b->filters().empty();
}

}  // namespace

TEST(GameScreenFlow, FreshLaunchOpensOnlyLevelOne) {
    GameRun run;
    toLevelSelect(run);
    EXPECT_TRUE(isOpen(run, 1));
    for (int n = 2; n <= 5; ++n) {
        EXPECT_FALSE(level(run, n)->mouseEnabled()) << n;
        EXPECT_EQ(level(run, n)->filters().size(), 1u) << n;
        // Each locked button stands on its own frame: level 2 on frame 7, up to level 5 on frame
        // 10.
        EXPECT_EQ(static_cast<platform::Sprite*>(level(run, n))->currentFrame(), n + 5);
    }
    // The tap reports true on a locked button as well, so only the unchanged label shows that
    // nothing happened.
    ASSERT_TRUE(run.t.tap("game.Levelselect.Lev2"));
    ASSERT_TRUE(run.t.tap("game.Levelselect.Lev5"));
    EXPECT_EQ(run.root->currentLabel(), "Levelselect");
    ASSERT_TRUE(run.t.tap("game.Levelselect.Lev1"));
    EXPECT_EQ(run.root->currentLabel(), "level1");
    EXPECT_EQ(run.root->levelNum, "Lev1");
    EXPECT_EQ(run.root->levelNumN, 1);
}

TEST(GameScreenFlow, WinScreensUnlockAndTheTitleLocksAgain) {
    GameRun run;
    toLevelSelect(run);
    // Reaching level 2 by the hand-over of level 1 still opens level 3 once level 2 is won.
    run.root->gotoAndStop("congrats1");
    // ticksUntil gives a negative number when the screen does not come within the limit. 80 ticks
    // leave a margin over the 71 the hand-over takes.
    ASSERT_GE(run.ticksUntil("level2", 80), 0);
    // Entering the win screen is what counts as winning, so level 2 need not be played.
    run.root->gotoAndStop("congrats2");
    ASSERT_TRUE(run.t.tap("game.congrats2.p2.nextBtn"));
    run.t.ticks(ENTRANCE_TICKS);
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(isOpen(run, n)) << n;
    EXPECT_FALSE(isOpen(run, 4));

    run.root->gotoAndStop("title");
    // Checks both counters at once; the win on congrats1 had set LevNum1 to 1, so the title must
    // have cleared it.
    EXPECT_EQ(run.root->LevNum1 + run.root->LevNum2, 0);
    ASSERT_TRUE(run.t.tap("game.title.playBtn"));
    run.t.ticks(ENTRANCE_TICKS);
    EXPECT_FALSE(isOpen(run, 2));
}

TEST(GameScreenFlow, WinScreenHandsOverAfter71TicksUnlessLeftBefore) {
    GameRun run;
    run.toTitle();
    run.root->gotoAndStop("congrats1");
    // The win is counted on entry, before a single tick, so leaving the screen early does not lose
    // it.
    EXPECT_EQ(run.root->LevNum1, 1);
    EXPECT_FALSE(run.plays("cong").empty());
    // 69 ticks must not be enough and 69 + 2 = 71 must be, which pins the hand-over to within two
    // ticks.
    run.t.ticks(69);
    EXPECT_EQ(run.root->currentLabel(), "congrats1");
    run.t.ticks(2);
    EXPECT_EQ(run.root->currentLabel(), "level2");

    run.root->gotoAndStop("congrats3");
    run.t.ticks(10);
    ASSERT_TRUE(run.t.tap("game.congrats3.p2.nextBtn"));
    EXPECT_EQ(run.root->currentLabel(), "Levelselect");
    // Left after about 10 ticks, the hand-over would have been due some 61 ticks later. Waiting
    // 100 shows that leaving the screen cancelled it.
    run.t.ticks(100);
    EXPECT_EQ(run.root->currentLabel(), "Levelselect");

    run.root->gotoAndStop("congrats4");
    run.t.ticks(100);
    EXPECT_EQ(run.root->currentLabel(), "congrats4") << "the last win screen waits";
}

TEST(GameScreenFlow, LoseScreenRestartsTheLevelWithScoreZero) {
    GameRun run;
    run.toTitle();
    run.root->gotoAndStop("level2");
    // Any score but zero will do; it makes the reset on restart visible.
    run.root->score = 140;
    run.root->gotoAndStop("gameover2");
    EXPECT_FALSE(run.plays("over").empty());
    run.t.ticks(20);
    ASSERT_TRUE(run.t.tap("game.gameover2.againBtn"));
    EXPECT_EQ(run.root->currentLabel(), "level2");
    EXPECT_EQ(run.root->score, 0);
}

TEST(GameScreenFlow, InstructionsPagesLeadToTheLevelSelect) {
    GameRun run;
    run.toTitle();
    run.root->gotoAndStop("final");
    run.t.ticks(5);
    ASSERT_TRUE(run.t.tap("game.final.againBtn"));
    ASSERT_EQ(run.root->currentLabel(), "playgame");
    // The pages are frames of one sprite, so this pointer stays good while turning them, until the
    // start button leaves the screen.
    auto* pages = static_cast<platform::Sprite*>(run.root->screen()->getChildByName("instMc"));
    // The instructions stay as long as the child reads them.
    run.t.ticks(200);
    EXPECT_EQ(pages->currentFrame(), 1);
    ASSERT_TRUE(run.t.tap("game.playgame.instMc.nxt_Btn"));
    EXPECT_EQ(pages->currentFrame(), 2);
    ASSERT_TRUE(run.t.tap("game.playgame.instMc.back_Btn"));
    EXPECT_EQ(pages->currentFrame(), 1);
    ASSERT_TRUE(run.t.tap("game.playgame.instMc.nxt_Btn"));
    ASSERT_TRUE(run.t.tap("game.playgame.instMc.st_Btn"));
    EXPECT_EQ(run.root->currentLabel(), "Levelselect");
    // The test taps five buttons, so the bound leaves room for one without this sound.
    EXPECT_GE(run.plays("btn").size(), 4u);
}

TEST(GameScreenFlow, GatesWaitForTheAdAndBringTheMusicBack) {
    // A failed ad must let the player through just as a dismissed one does, or the game would hang
    // at the gate.
    for (Outcome outcome : {Outcome::Dismissed, Outcome::Failed}) {
        SCOPED_TRACE(outcome == Outcome::Failed ? "failed" : "dismissed");
        GameRun run;
        run.services->adSupported = true;
        // Pending keeps the ad open until finishAd, so the state in between can be checked.
        run.services->adOutcome = Outcome::Pending;
        run.toTitle();
        ASSERT_TRUE(run.musicPlaying());

        ASSERT_TRUE(run.t.tap("game.title.playBtn"));
        EXPECT_TRUE(run.services->called("showInterstitialAd(true)"));
        EXPECT_EQ(run.root->currentLabel(), "title");
        EXPECT_EQ(run.root->preloaderActive, 1);
        EXPECT_FALSE(run.musicPlaying());
        run.services->finishAd(outcome);
        EXPECT_EQ(run.root->currentLabel(), "Levelselect");
        EXPECT_EQ(run.root->preloaderActive, 0);
        EXPECT_TRUE(run.musicPlaying());
        EXPECT_DOUBLE_EQ(run.musicVolume(), 1) << "an ad brings the music back at full volume";

        // The level-3 gate, and only through the level select.
        run.root->LevNum2 = 1;
        run.root->gotoAndStop("congrats2");
        ASSERT_TRUE(run.t.tap("game.congrats2.p2.nextBtn"));
        run.t.ticks(ENTRANCE_TICKS);
        // Forgets the ad asked for at the title; otherwise that call would satisfy the next check.
        run.services->calls.clear();
        ASSERT_TRUE(run.t.tap("game.Levelselect.Lev3"));
        EXPECT_TRUE(run.services->called("showInterstitialAd(true)"));
        EXPECT_EQ(run.root->currentLabel(), "Levelselect");
        EXPECT_FALSE(run.musicPlaying());
        // This tap must be dropped, not queued: once the ad ends, the game goes to level 3, the
        // level chosen first.
        ASSERT_TRUE(run.t.tap("game.Levelselect.Lev1"));
        EXPECT_EQ(run.root->currentLabel(), "Levelselect") << "taps wait for the ad";
        run.services->finishAd(outcome);
        EXPECT_EQ(run.root->currentLabel(), "level3");
        EXPECT_TRUE(run.musicPlaying());
        EXPECT_EQ(run.root->preloaderActive, 0);

        // The two other ways into level 3, restarting after a loss and the win screen's hand-over,
        // must not ask for an ad.
        run.services->calls.clear();
        run.root->gotoAndStop("gameover3");
        ASSERT_TRUE(run.t.tap("game.gameover3.againBtn"));
        EXPECT_EQ(run.root->currentLabel(), "level3");
        run.root->gotoAndStop("congrats2");
        ASSERT_GE(run.ticksUntil("level3", 80), 0);
        EXPECT_FALSE(run.services->called("showInterstitialAd(true)"));
    }
}

TEST(GameScreenFlow, HoverEnlargesUntilThePointerLeaves) {
    GameRun run;
    run.toTitle();
    platform::DisplayObject* play = run.t.find("game.title.playBtn");
    // Reaching the title may already have played this sound, so only the increase by one is
    // checked.
    size_t before = run.plays("btns").size();
    run.t.moveTo(testing_support::TestApp::centreOf(*play));
    run.t.ticks(1);
    EXPECT_DOUBLE_EQ(play->scaleX(), 1.2);
    EXPECT_EQ(run.plays("btns").size(), before + 1);
    run.t.moveTo({640, 740});
    run.t.ticks(1);
    EXPECT_DOUBLE_EQ(play->scaleX(), 1.0);
    EXPECT_DOUBLE_EQ(play->scaleY(), 1.0);
}

// A hover never leaves a control other than at rest once the pointer is gone, whatever the
// pointer did: left while the control zoomed in, left the window, or went to the next control;
// and a control grown near the edge stays inside the design area.
TEST(GameScreenFlow, HoverComesBackToRestAndStaysInsideTheDesignArea) {
    // Waits of 2 or 3 ticks catch Lev1 in the middle of its zoom, while 40 is past ENTRANCE_TICKS,
    // so moreBtn2 is at rest when the pointer comes.
    struct Case {
        const char* name;
        const char* screen;  // "title" or "Levelselect"
        const char* control;
        int ticksFirst;     // ticks on the screen before the pointer comes
        const char* leave;  // "away", "window", "next"
    } cases[] = {
        {"title play, away", "title", "playBtn", 5, "away"},
        {"title play, out of the window", "title", "playBtn", 5, "window"},
        {"music toggle in the corner", "title", "snd_mc", 5, "window"},
        {"effects toggle in the corner", "title", "snd_mc1", 5, "away"},
        {"more games", "Levelselect", "moreBtn2", 40, "window"},
        {"level 1 while it zooms in", "Levelselect", "Lev1", 3, "away"},
        {"level 1 while it zooms in, out of the window", "Levelselect", "Lev1", 2, "window"},
        {"level 1, then level 2", "Levelselect", "Lev1", 3, "next"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun run;
        run.toTitle();
        if (std::string(c.screen) == "Levelselect") {
            ASSERT_TRUE(run.t.tap("game.title.playBtn"));
            // Parks the pointer near the top edge, so that the hover starts only with the later
            // move onto the control.
            run.t.moveTo({640, 20});
        }
        run.t.ticks(c.ticksFirst);
        // The sound toggles hang directly under the game and the other controls under their
        // screen, giving game.snd_mc but game.Levelselect.Lev1.
        std::string path = std::string(c.control).starts_with("snd")
                               ? std::string("game.") + c.control
                               : std::string("game.") + c.screen + "." + c.control;
        platform::DisplayObject* control = run.t.find(path);
        ASSERT_NE(control, nullptr);
        // Noted before the hover, because keeping a grown control inside the design area may shift
        // it; it must come back to exactly this place.
        double x = control->x(), y = control->y();
        run.t.moveTo(testing_support::TestApp::centreOf(*control));
        run.t.ticks(1);
        run.t.ticks(40);  // the pointer rests on it until every entrance effect is over
        EXPECT_DOUBLE_EQ(control->scaleX(), 1.2);
        platform::Rect grown = control->getBounds(nullptr);
        EXPECT_GE(grown.x, 0);
        EXPECT_GE(grown.y, 0);
        EXPECT_LE(grown.x + grown.width, 1280);
        EXPECT_LE(grown.y + grown.height, 768);
        std::string leave = c.leave;
        // Leaving the window gives the pointer no new place on the stage, while "next" makes one
        // control shrink as its neighbour grows. The remaining value, "away", takes the last
        // branch.
        if (leave == "window")
            run.t.leaveWindow();
        else if (leave == "next")
            run.t.moveTo(testing_support::TestApp::centreOf(*run.t.find("game.Levelselect.Lev2")));
        else
            run.t.moveTo({640, 20});
        run.t.ticks(2);
        EXPECT_DOUBLE_EQ(control->scaleX(), 1.0);
        EXPECT_DOUBLE_EQ(control->scaleY(), 1.0);
        EXPECT_DOUBLE_EQ(control->x(), x);
        EXPECT_DOUBLE_EQ(control->y(), y);
    }
}
