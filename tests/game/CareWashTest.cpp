// The washing chain of levels 3 and 4: four tools rubbed over a horse in turn.

#include <gtest/gtest.h>

#include "tests/support/CarePlay.h"

using game_tests::CarePlay;

namespace {

// Washes are played here through presses, rubs and releases, and the outcome is read from the
// current frames and labels of the hand, the bubble, the horse and its progress. Tests that begin
// past the first step pose the bubble and the horse together, since a stroke counts only when the
// held tool matches the step. Each case builds its own CarePlay, so nothing carries over from one
// to the next. The helper answers false while the sound board holds no shower channel.
bool showerPlaying(CarePlay& play) {
    auto& channel = play.run.root->soundBoard().showersoundChannel;
    return channel && channel->playing();
}

TEST(CareWash, AWholeWashTakes24StrokesAStepAndEarnsAHundred) {
    for (int level : {3, 4}) {
        SCOPED_TRACE(level);
        CarePlay play(level, 5);
        // The first wash frame of the bubble is 5 on level 3 and 6 on level 4. Showing it is
        // enough to bring the horse to frame 19, so the horse is not posed by hand.
        int wash = level == 3 ? 5 : 6;
        play.pop(2)->gotoAndStop(wash);
        EXPECT_EQ(play.horse(2)->currentFrame(), 19);
        const char* bubbleAfter[] = {"sponge", "shower", "towel", "end"};
        const char* horseAfter[] = {"shampooremove", "bubblesremove", "waterremove", "stand"};
        // Running totals: the four steps earn 20, 20, 30 and 30.
        const double scoreAfter[] = {20, 40, 70, 100};
        for (int step = 1; step <= 4; ++step) {
            SCOPED_TRACE(step);
            std::string tool = "item" + std::to_string(step);
            play.run.t.pressAt(play.centre(tool));
            // The tools take hand frames 10 to 13, so item3, the one with a sound loop, is frame
            // 12.
            EXPECT_EQ(play.hand()->currentFrame(), 9 + step);
            EXPECT_EQ(showerPlaying(play), step == 3);
            // Strokes outside the zone and a release in between change nothing.
            play.rub({640, 150}, 4);
            play.run.t.releaseAt({640, 150});
            EXPECT_EQ(play.hand()->currentFrame(), 9 + step);
            // Progress starts on frame 1, so 23 strokes bring it to 24 with nothing earned yet.
            // The 24th is rubbed separately below because it alone pays and moves the wash on.
            play.rub(play.scrubSpot(2), 23);
            EXPECT_EQ(play.progress(2)->currentFrame(), 24);
            // Until the last stroke the score stays at the total of the step before: in step 3
            // that is scoreAfter[1], 40.
            EXPECT_EQ(play.run.root->score, step == 1 ? 0 : scoreAfter[step - 2]);
            play.rub(play.scrubSpot(2), 1);
            EXPECT_EQ(play.run.root->score, scoreAfter[step - 1]);
            EXPECT_EQ(play.pop(2)->currentLabel(), bubbleAfter[step - 1]);
            EXPECT_EQ(play.horse(2)->currentLabel(), horseAfter[step - 1]);
            // A finished step empties the hand, which is why each round of the loop picks up its
            // tool anew.
            EXPECT_EQ(play.hand()->currentFrame(), 1);
            EXPECT_FALSE(showerPlaying(play));
            if (step < 4) {
                EXPECT_EQ(play.progress(2)->currentFrame(), 1);
            }
        }
    }
}

// Bubble and horse wait for step 2 while the hand holds the tool of step 1. Thirty strokes are
// more than a step takes, so a tool wrongly accepted could finish it and put progress back on 1;
// the score check catches that case.
TEST(CareWash, TheWrongToolNeverScrubs) {
    CarePlay play(3, 5);
    play.pop(1)->gotoAndStop("sponge");
    play.horse(1)->gotoAndStop("shampooremove");
    play.run.t.pressAt(play.centre("item1"));
    play.rub(play.scrubSpot(1), 30);
    EXPECT_EQ(play.progress(1)->currentFrame(), 1);
    EXPECT_EQ(play.run.root->score, 0);
}

// Two horses at the same step under one stroke both move on, also on the stroke that finishes
// the step (and so empties the hand) for the first of them.
TEST(CareWash, OneStrokeOverTwoZonesScrubsBothHorses) {
    // With progress at 24 the next stroke finishes the step, while 14 only becomes 15. The last
    // case mixes both: horse 1 finishes and empties the hand, yet horse 2 must still go from 20 to
    // 21.
    struct Case {
        int level;
        int step;
        int firstPose, secondPose;  // progress before the last stroke
    } cases[] = {{4, 1, 14, 14}, {4, 1, 24, 24}, {3, 3, 24, 24}, {4, 4, 24, 24}, {3, 2, 24, 20}};
    // Both tables are indexed by step number. Entries 0 and 1 are null and must not be read: step
    // 1 is entered through the numbered wash frame instead.
    const char* const bubbleStep[] = {nullptr, nullptr, "sponge", "shower", "towel"};
    const char* const horseStep[] = {nullptr, nullptr, "shampooremove", "bubblesremove",
                                     "waterremove"};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " step " + std::to_string(c.step) +
                     " from " + std::to_string(c.firstPose));
        CarePlay play(c.level, 5);
        int wash = c.level == 3 ? 5 : 6;
        for (int k : {1, 2}) {
            if (c.step == 1) {
                play.pop(k)->gotoAndStop(wash);
            } else {
                play.pop(k)->gotoAndStop(bubbleStep[c.step]);
                play.horse(k)->gotoAndStop(horseStep[c.step]);
            }
        }
        // With the horses 120 apart, a stroke 60 to the right of the first scrub spot falls midway
        // between them and reaches both zones.
        play.horse(2)->setX(play.horse(1)->x() + 120);
        // Progress is set after the poses, because a horse that moves to another step starts it
        // with a fresh progress.
        play.progress(1)->gotoAndStop(c.firstPose);
        play.progress(2)->gotoAndStop(c.secondPose);
        play.run.t.pressAt(play.centre("item" + std::to_string(c.step)));
        platform::Point between = play.scrubSpot(1);
        between.x += 60;
        play.rub(between, 1);
        for (int k : {1, 2}) {
            int before = k == 1 ? c.firstPose : c.secondPose;
            SCOPED_TRACE(k);
            // 25 is never shown: 20 + 1 stays as 21, but 24 + 1 completes the step.
            if (before + 1 < 25) {
                EXPECT_EQ(play.progress(k)->currentFrame(), before + 1);
            } else if (c.step < 4) {
                // Done: the horse moved on to the next step with a fresh progress.
                EXPECT_EQ(play.horse(k)->currentLabel(), horseStep[c.step + 1]);
                EXPECT_EQ(play.progress(k)->currentFrame(), 1);
                EXPECT_EQ(play.pop(k)->currentLabel(), bubbleStep[c.step + 1]);
            } else {
                EXPECT_EQ(play.pop(k)->currentLabel(), "end");
            }
        }
    }
}

// A tool stays in the hand until the bin: the bin nods whenever a child tries to put it down
// elsewhere or to take something else, and keeps still while the tool rubs where it should.
TEST(CareWash, TheBinNodsWhenAHeldToolIsPutDownOrSomethingElseIsPressed) {
    struct Try {
        const char* what;
        bool nods;
    };
    CarePlay play(3, 5);
    // With only bubble 2 left, horse 4 can serve below as the horse that wants nothing.
    play.onlyBubble(2);
    play.pop(2)->gotoAndStop(5);
    platform::Sprite* bin = play.sprite("dustbinMc");
    // A bin with a single frame could not show a nod, and the checks for stillness would pass
    // without proving anything.
    ASSERT_GT(bin->totalFrames(), 1);
    auto settle = [&] {
        // One full run of the bin's frames and a tick more brings it back to rest, so a nod from
        // one try is not counted for the next.
        play.run.t.ticks(bin->totalFrames() + 1);
        ASSERT_EQ(bin->currentFrame(), 1);
    };
    play.run.t.pressAt(play.centre("item1"));
    EXPECT_EQ(bin->currentFrame(), 1) << "picking up is no reason to nod";
    const Try tries[] = {{"release on the floor", true},
                         {"press another prop", true},
                         {"release on the shelf", true},
                         {"release on the horse that wants it", false},
                         {"release on a horse that wants nothing", true}};
    for (const Try& t : tries) {
        SCOPED_TRACE(t.what);
        settle();
        std::string what = t.what;
        if (what == "release on the floor") {
            play.run.t.releaseAt({640, 150});
        } else if (what == "press another prop") {
            play.run.t.pressAt(play.centre("food2"));
            // The release lands on the horse that wants the tool, which causes no nod, so the nod
            // has to come from the press on the food.
            play.run.t.releaseAt(play.scrubSpot(2));
        } else if (what == "release on the shelf") {
            play.run.t.pressAt(play.centre("item1"));
            play.run.t.releaseAt(play.centre("item1"));
        } else if (what == "release on the horse that wants it") {
            play.run.t.moveTo(play.scrubSpot(2));
            play.run.t.releaseAt(play.scrubSpot(2));
        } else {
            play.run.t.moveTo(play.scrubSpot(4));
            play.run.t.releaseAt(play.scrubSpot(4));
        }
        EXPECT_EQ(play.hand()->currentFrame(), 10);
        EXPECT_EQ(bin->currentFrame() > 1, t.nods);
    }
    // The last try made the bin nod; it must be at rest again before the drop can show that
    // throwing away adds no nod.
    settle();
    play.run.t.releaseAt(play.centre("dustbinMc"));
    EXPECT_EQ(play.hand()->currentFrame(), 1);
    EXPECT_EQ(bin->currentFrame(), 1) << "thrown away: nothing more to show";
}

TEST(CareWash, ACountdownMidWashLeavesTheToolInTheHandUntilItIsThrownAway) {
    CarePlay play(3, 5);
    play.onlyBubble(4);
    play.pop(4)->gotoAndStop("shower");
    play.horse(4)->gotoAndStop("bubblesremove");
    play.run.t.pressAt(play.centre("item3"));
    EXPECT_TRUE(showerPlaying(play));
    // Five strokes fall short of the 24 needed, so the countdown runs out with the step still
    // open.
    play.rub(play.scrubSpot(4), 5);
    while (play.pop(4)->currentLabel() != "end") play.run.t.ticks(1);
    // Running out sends the horse back to frame 1 and costs one life, but does not touch the hand
    // or the shower loop.
    EXPECT_EQ(play.horse(4)->currentFrame(), 1);
    EXPECT_EQ(play.livesPose(), 2);
    EXPECT_EQ(play.hand()->currentFrame(), 12);
    EXPECT_TRUE(showerPlaying(play));
    play.run.t.pressAt(play.centre("food1"));
    EXPECT_EQ(play.hand()->currentFrame(), 12);
    int wrong = play.sounds("wrongclick");
    play.run.t.releaseAt(play.centre("dustbinMc"));
    EXPECT_EQ(play.hand()->currentFrame(), 1);
    EXPECT_FALSE(showerPlaying(play));
    EXPECT_EQ(play.sounds("wrongclick"), wrong + 1);
}

TEST(CareWash, TheShowerLoopStopsForThePauseAndTheEndOfTheLevel) {
    CarePlay play(4, 5);
    play.run.t.pressAt(play.centre("item3"));
    EXPECT_TRUE(showerPlaying(play));
    ASSERT_TRUE(play.run.t.tap("game.level4.pauseMc.pause_btn"));
    EXPECT_FALSE(showerPlaying(play));
    ASSERT_TRUE(play.run.t.tap("game.level4.pauseMc.p_Btn"));
    EXPECT_TRUE(showerPlaying(play));
    // The level is ended directly with the shower still held, so the loop has to be stopped by the
    // ending and not by an emptied hand.
    play.run.root->gameoverFun04();
    EXPECT_FALSE(showerPlaying(play));
    EXPECT_EQ(play.run.root->currentLabel(), "gameover4");
}

}  // namespace
