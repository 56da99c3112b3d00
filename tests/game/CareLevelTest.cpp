// The care levels as a whole: requests, countdowns, lives, the end checks, win and lose
// screens, and the pause.

#include <gtest/gtest.h>

#include <map>

#include "game/CareSettings.h"
#include "platform/audio/SoundSystem.h"
#include "tests/support/CarePlay.h"

using game_tests::CarePlay;

namespace {

// Serves every bubble that shows a food or water request and washes every horse that asks for
// it, the way a quick child would; returns once the level's screen is left.
void playWell(CarePlay& play, int limit) {
    const game::CareSettings& s = game::CareSettings::of(play.level);
    for (int n = 0; n < limit && play.run.root->careLevel(); ++n) {
        bool acted = false;
        for (int k : s.horses) {
            int request = play.pop(k)->currentFrame();
            bool wash = s.washPose && request >= s.washPose && request <= s.washPose + 3;
            if (wash) {
                int step = request - s.washPose + 1;
                play.run.t.pressAt(play.centre("item" + std::to_string(step)));
                play.rub(play.scrubSpot(k), 24);
                acted = true;
            } else if (request <= s.requestKinds && play.horse(k)->currentFrame() == 1) {
                play.feed(play.propFor(request), k);
                acted = true;
            }
            if (!play.run.root->careLevel()) return;
        }
        if (!acted) play.run.t.ticks(1);
    }
}

TEST(CareLevels, EachLevelIsWonByServingWhatTheBubblesAsk) {
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        CarePlay play(level, 11 + level);
        double threshold = game::CareSettings::of(level).threshold;
        playWell(play, 3000);
        EXPECT_EQ(play.run.root->currentLabel(), "congrats" + std::to_string(level));
        EXPECT_GE(play.run.root->score, threshold);
        EXPECT_TRUE(play.run.t.stage().pointerVisible());
    }
}

// The score may pass the threshold during a reaction; the win comes with the end animation.
TEST(CareLevels, TheThresholdIsCheckedWhenTheEndAnimationFinishes) {
    CarePlay play(1, 4);
    play.run.root->score = 180;
    play.pop(1)->gotoAndStop(2);
    play.feed("food2", 1);
    while (play.run.root->score < 200) play.run.t.ticks(1);
    EXPECT_EQ(play.run.root->currentLabel(), "level1");
    platform::Sprite* end = play.pop(1)->child<platform::Sprite>("end");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->currentFrame(), 1);
    play.run.t.ticks(13);
    EXPECT_EQ(play.run.root->currentLabel(), "level1");
    play.run.t.ticks(1);
    EXPECT_EQ(play.run.root->currentLabel(), "congrats1");
    // Below the threshold the bubble draws a new request instead.
    CarePlay again(2, 4);
    again.pop(1)->gotoAndStop("end");
    again.run.t.ticks(16);
    EXPECT_EQ(again.run.root->currentLabel(), "level2");
    EXPECT_LE(again.pop(1)->currentFrame(), 4);
    EXPECT_NE(again.life(1), nullptr);
}

TEST(CareLevels, EachLevelIsLostWhenTheCountdownsRunOut) {
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        CarePlay play(level, 21);
        const game::CareSettings& s = game::CareSettings::of(level);
        int k = s.horses.front();
        // The first countdown to run out costs a life and sends its bubble to its end.
        while (play.life(k) && play.life(k)->currentFrame() < 499) play.run.t.ticks(1);
        EXPECT_EQ(play.livesPose(), 1);
        play.run.t.ticks(1);
        EXPECT_GE(play.livesPose(), 2);
        EXPECT_EQ(play.pop(k)->currentLabel(), "end");
        EXPECT_GE(play.ticksUntilLeft(6000), 0);
        EXPECT_EQ(play.run.root->currentLabel(), "gameover" + std::to_string(level));
        EXPECT_EQ(play.run.root->score, 0);
    }
}

struct LastLife {
    int level;
    double score;
    const char* screen;
};

// The lives meter decides by the score when its last life goes, two ticks after the loss.
TEST(CareLevels, TheLastLifeWinsAtTheThresholdAndLosesBelowIt) {
    const LastLife cases[] = {
        {1, 200, "congrats1"}, {1, 190, "gameover1"}, {3, 600, "congrats3"}, {4, 780, "gameover4"}};
    for (const LastLife& c : cases) {
        SCOPED_TRACE(c.screen);
        CarePlay play(c.level, 8);
        const game::CareSettings& s = game::CareSettings::of(c.level);
        play.sprite("lives")->gotoAndStop(s.restingLives);
        play.run.root->score = c.score;
        int k = s.horses.back();
        // Only one countdown runs: the others would end on the same tick.
        play.onlyBubble(k);
        while (play.life(k)->currentFrame() < 499) play.run.t.ticks(1);
        play.run.t.ticks(1);
        EXPECT_EQ(play.livesPose(), s.restingLives + 1);
        EXPECT_EQ(play.run.root->currentLabel(), s.label());
        play.run.t.ticks(1);
        EXPECT_EQ(play.run.root->currentLabel(), s.label());
        play.run.t.ticks(1);
        EXPECT_EQ(play.run.root->currentLabel(), c.screen);
    }
}

// A further loss while the meter plays on brings its check one pose nearer.
TEST(CareLevels, ALossWhileTheMeterPlaysOnBringsTheCheckForward) {
    CarePlay play(1, 8);
    play.sprite("lives")->gotoAndStop(4);
    EXPECT_TRUE(play.sprite("lives")->isPlaying());
    while (play.life(1)->currentFrame() < 499) {
        play.sprite("lives")->gotoAndStop(4);
        play.run.t.ticks(1);
    }
    play.sprite("lives")->gotoAndStop(4);
    play.run.t.ticks(1);
    EXPECT_EQ(play.run.root->currentLabel(), "gameover1");
}

TEST(CareLevels, TheFirstEndDecidesAndRoutinesActOnlyOnTheirOwnLevel) {
    CarePlay play(2, 6);
    play.run.root->scoreCheckFun01();
    play.run.root->gameoverFun03();
    EXPECT_EQ(play.run.root->currentLabel(), "level2");
    play.run.root->scoreCheckFun02();
    EXPECT_EQ(play.run.root->currentLabel(), "congrats2");
    play.run.root->gameoverFun02();
    EXPECT_EQ(play.run.root->currentLabel(), "congrats2");
    // Both bubbles finish on one tick: the first end moves the game, the second does nothing.
    CarePlay both(1, 6);
    both.run.root->score = 300;
    both.pop(1)->gotoAndStop("end");
    both.pop(3)->gotoAndStop("end");
    both.run.t.ticks(14);
    EXPECT_EQ(both.run.root->currentLabel(), "congrats1");
    both.run.t.ticks(80);
    EXPECT_EQ(both.run.root->currentLabel(), "level2");
}

TEST(CareLevels, ACountdownEndingDuringAReactionCostsALifeAndNoPoints) {
    CarePlay play(1, 12);
    play.onlyBubble(1);
    play.pop(1)->gotoAndStop(3);
    while (play.life(1)->currentFrame() < 470) play.run.t.ticks(1);
    play.feed("food3", 1);
    EXPECT_EQ(play.horse(1)->currentLabel(), "food3");
    play.run.t.ticks(40);
    EXPECT_EQ(play.run.root->score, 0);
    EXPECT_EQ(play.livesPose(), 2);
    EXPECT_EQ(play.horse(1)->currentFrame(), 1);
    EXPECT_EQ(play.pop(1)->currentLabel(), "end");
    EXPECT_EQ(play.sounds("points"), 0);
}

TEST(CareLevels, ANewStartShowsScoreZeroFullLivesAndFreshRequests) {
    CarePlay play(3, 30);
    play.run.root->score = 70;
    play.sprite("lives")->gotoAndStop(5);
    play.run.root->gameoverFun03();
    ASSERT_TRUE(play.run.t.tap("game.gameover3.againBtn"));
    EXPECT_EQ(play.run.root->score, 0);
    EXPECT_EQ(play.livesPose(), 1);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_LE(play.pop(k)->currentFrame(), 5) << k;
        EXPECT_LE(play.life(k)->currentFrame(), 2) << k;
    }
}

TEST(CareLevels, PauseStandsTheCountdownsAndBodiesStillAndResumeBringsTheMusic) {
    CarePlay play(4, 17);
    play.run.t.ticks(5);
    // The player had switched the music off before pausing.
    play.run.t.tap("game.snd_mc.snd1_mc");
    EXPECT_FALSE(play.run.musicPlaying());
    ASSERT_TRUE(play.run.t.tap("game.level4.pauseMc.pause_btn"));
    EXPECT_EQ(play.sprite("pauseMc")->currentFrame(), 2);
    int lifeAt = play.life(2)->currentFrame();
    auto* body = play.horse(2)->child<platform::Sprite>("horse");
    int bodyAt = body->currentFrame();
    play.run.t.ticks(20);
    EXPECT_EQ(play.life(2)->currentFrame(), lifeAt);
    EXPECT_EQ(body->currentFrame(), bodyAt);
    // The hand still works: a request can be served and its reaction runs to its award.
    play.pop(1)->gotoAndStop(2);
    play.feed("food2", 1);
    play.run.t.ticks(80);
    EXPECT_EQ(play.run.root->score, 20);
    ASSERT_TRUE(play.run.t.tap("game.level4.pauseMc.p_Btn"));
    EXPECT_EQ(play.sprite("pauseMc")->currentFrame(), 1);
    EXPECT_TRUE(play.run.musicPlaying());
    EXPECT_DOUBLE_EQ(play.run.musicVolume(), 0.4);
    EXPECT_EQ(play.run.root->soundBoard().snd_mc->currentFrame(), 1);
    // The resume tap's own tick moves them on too.
    play.run.t.ticks(3);
    EXPECT_EQ(play.life(2)->currentFrame(), lifeAt + 4);
    EXPECT_EQ(body->currentFrame(), bodyAt + 4);
}

// Under the pause and under either panel of the leave dialog nothing moves towards a loss,
// not even what starts meanwhile: a request drawn afresh, an end animation begun.
TEST(CareLevels, NothingCountsDownWhilePausedOrUnderTheLeaveDialog) {
    enum class Cover { Pause, LeaveQuestion, ResumePanel };
    struct Case {
        const char* name;
        Cover cover;
        bool freshRequest;  // a bubble draws a new request while covered
    } cases[] = {{"pause", Cover::Pause, false},
                 {"pause, then a new request", Cover::Pause, true},
                 {"leave question for 50 s", Cover::LeaveQuestion, false},
                 {"leave question, then a new request", Cover::LeaveQuestion, true},
                 {"resume panel", Cover::ResumePanel, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarePlay play(1, 23);
        play.run.t.ticks(400);  // the countdowns are most of the way down
        auto& services = *play.run.services;
        auto cover = [&](bool on) {
            if (c.cover == Cover::Pause)
                ASSERT_TRUE(play.run.t.tap(on ? "game.level1.pauseMc.pause_btn"
                                              : "game.level1.pauseMc.p_Btn"));
            else if (c.cover == Cover::LeaveQuestion)
                services.leaveQuestion = on;
            else
                services.resumePanel = on;
        };
        cover(true);
        play.run.t.ticks(1);
        if (c.freshRequest) {
            play.pop(3)->gotoAndStop(1);
            play.run.t.ticks(1);
        }
        int life1 = play.life(1)->currentFrame(), life3 = play.life(3)->currentFrame();
        play.run.t.ticks(1500);
        EXPECT_EQ(play.run.root->currentLabel(), "level1");
        EXPECT_EQ(play.livesPose(), 1);
        EXPECT_EQ(play.life(1)->currentFrame(), life1);
        EXPECT_EQ(play.life(3)->currentFrame(), life3);
        cover(false);
        play.run.t.ticks(10);
        EXPECT_GT(play.life(1)->currentFrame(), life1);
        EXPECT_GT(play.life(3)->currentFrame(), life3);
    }
}

namespace {
// Channels whose latest sound is the shower and still plays (channels are reused).
int showersPlaying(CarePlay& play) {
    auto shower = play.run.t.app().service<platform::SoundSystem>().sound("shower");
    std::map<int, int> latest;
    for (const auto& p : play.run.audio().plays()) latest[p.channel] = p.sound;
    int n = 0;
    for (auto [channel, sound] : latest)
        if (shower && sound == shower->handle() && play.run.audio().isPlaying(channel)) ++n;
    return n;
}
}  // namespace

// The shower loop plays exactly while the shower is in the hand, never twice, whatever the
// pause and the dialog do in between; and the music follows its toggle after a paused end.
TEST(CareLevels, TheShowerLoopPlaysOnceAndOnlyWhileTheShowerIsHeld) {
    struct Case {
        const char* name;
        std::vector<const char*> steps;
    } cases[] = {
        {"take it while paused, resume", {"pause", "take", "resume"}},
        {"pause and resume twice", {"take", "pause", "resume", "pause", "resume"}},
        {"resume panel and back", {"take", "panel", "unpanel"}},
        {"leave question and back", {"take", "question", "unquestion"}},
        {"take it twice", {"take", "bin", "take"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarePlay play(3, 5);
        auto& services = *play.run.services;
        bool paused = false;
        for (std::string step : c.steps) {
            if (step == "pause" || step == "resume") {
                paused = step == "pause";
                ASSERT_TRUE(play.run.t.tap(paused ? "game.level3.pauseMc.pause_btn"
                                                  : "game.level3.pauseMc.p_Btn"));
            } else if (step == "take") {
                play.run.t.pressAt(play.centre("item3"));
            } else if (step == "bin") {
                play.run.t.releaseAt(play.centre("dustbinMc"));
            } else if (step == "panel") {
                // The dialog silences everything as it shows its resume panel.
                services.resumePanel = true;
                play.run.root->activateSound(false);
            } else if (step == "unpanel") {
                services.resumePanel = false;
                play.run.root->activateSound(true);
            } else {
                services.leaveQuestion = step == "question";
            }
            play.run.t.ticks(2);
            bool held = play.hand()->currentFrame() == 12;
            EXPECT_EQ(showersPlaying(play), held && !paused && !services.resumePanel ? 1 : 0)
                << "after " << step;
        }
        play.run.root->gameoverFun03();
        EXPECT_EQ(showersPlaying(play), 0);
    }
}

TEST(CareLevels, ALevelThatEndsWhilePausedLeavesTheMusicToItsToggle) {
    for (bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn);
        CarePlay play(2, 9);
        if (!musicOn) play.run.t.tap("game.snd_mc.snd1_mc");
        ASSERT_TRUE(play.run.t.tap("game.level2.pauseMc.pause_btn"));
        EXPECT_FALSE(play.run.musicPlaying());
        play.run.root->scoreCheckFun02();
        play.run.t.ticks(2);
        EXPECT_EQ(play.run.root->currentLabel(), "congrats2");
        EXPECT_EQ(play.run.musicPlaying(), musicOn);
        EXPECT_EQ(play.run.root->soundBoard().musicOn(), musicOn);
    }
}

}  // namespace
