// The washing chain of levels 3 and 4: four tools rubbed over a horse in turn.

#include <gtest/gtest.h>

#include "tests/support/CarePlay.h"

using game_tests::CarePlay;

namespace {

bool showerPlaying(CarePlay& play) {
    auto& channel = play.run.root->soundBoard().showersoundChannel;
    return channel && channel->playing();
}

TEST(CareWash, AWholeWashTakes24StrokesAStepAndEarnsAHundred) {
    for (int level : {3, 4}) {
        SCOPED_TRACE(level);
        CarePlay play(level, 5);
        int wash = level == 3 ? 5 : 6;
        play.pop(2)->gotoAndStop(wash);
        EXPECT_EQ(play.horse(2)->currentFrame(), 19);
        const char* bubbleAfter[] = {"sponge", "shower", "towel", "end"};
        const char* horseAfter[] = {"shampooremove", "bubblesremove", "waterremove", "stand"};
        const double scoreAfter[] = {20, 40, 70, 100};
        for (int step = 1; step <= 4; ++step) {
            SCOPED_TRACE(step);
            std::string tool = "item" + std::to_string(step);
            play.run.t.pressAt(play.centre(tool));
            EXPECT_EQ(play.hand()->currentFrame(), 9 + step);
            EXPECT_EQ(showerPlaying(play), step == 3);
            // Strokes outside the zone and a release in between change nothing.
            play.rub({640, 150}, 4);
            play.run.t.releaseAt({640, 150});
            EXPECT_EQ(play.hand()->currentFrame(), 9 + step);
            play.rub(play.scrubSpot(2), 23);
            EXPECT_EQ(play.progress(2)->currentFrame(), 24);
            EXPECT_EQ(play.run.root->score, step == 1 ? 0 : scoreAfter[step - 2]);
            play.rub(play.scrubSpot(2), 1);
            EXPECT_EQ(play.run.root->score, scoreAfter[step - 1]);
            EXPECT_EQ(play.pop(2)->currentLabel(), bubbleAfter[step - 1]);
            EXPECT_EQ(play.horse(2)->currentLabel(), horseAfter[step - 1]);
            EXPECT_EQ(play.hand()->currentFrame(), 1);
            EXPECT_FALSE(showerPlaying(play));
            if (step < 4) {
                EXPECT_EQ(play.progress(2)->currentFrame(), 1);
            }
        }
    }
}

TEST(CareWash, TheWrongToolNeverScrubs) {
    CarePlay play(3, 5);
    play.pop(1)->gotoAndStop("sponge");
    play.horse(1)->gotoAndStop("shampooremove");
    play.run.t.pressAt(play.centre("item1"));
    play.rub(play.scrubSpot(1), 30);
    EXPECT_EQ(play.progress(1)->currentFrame(), 1);
    EXPECT_EQ(play.run.root->score, 0);
}

TEST(CareWash, OneStrokeOverTwoZonesScrubsBothHorses) {
    CarePlay play(4, 5);
    for (int k : {1, 2}) play.pop(k)->gotoAndStop(6);
    play.horse(2)->setX(play.horse(1)->x() + 120);
    play.run.t.pressAt(play.centre("item1"));
    platform::Point between = play.scrubSpot(1);
    between.x += 60;
    play.rub(between, 10);
    EXPECT_EQ(play.progress(1)->currentFrame(), 11);
    EXPECT_EQ(play.progress(2)->currentFrame(), 11);
}

TEST(CareWash, ACountdownMidWashLeavesTheToolInTheHandUntilItIsThrownAway) {
    CarePlay play(3, 5);
    play.onlyBubble(4);
    play.pop(4)->gotoAndStop("shower");
    play.horse(4)->gotoAndStop("bubblesremove");
    play.run.t.pressAt(play.centre("item3"));
    EXPECT_TRUE(showerPlaying(play));
    play.rub(play.scrubSpot(4), 5);
    while (play.pop(4)->currentLabel() != "end") play.run.t.ticks(1);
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
    play.run.root->gameoverFun04();
    EXPECT_FALSE(showerPlaying(play));
    EXPECT_EQ(play.run.root->currentLabel(), "gameover4");
}

}  // namespace
