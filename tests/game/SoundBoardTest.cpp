/*
 * Drives the music and effects switches by tapping them and checks the result in the play log, the
 * channels and the switch icons. The log keeps sounds that have since stopped, so a growing count
 * means a new start and an unchanged one means nothing was played. Frame 1 of a switch stands for
 * on and frame 2 for off.
 */
#include <gtest/gtest.h>

#include "tests/support/GameRun.h"

using game_tests::GameRun;

TEST(GameSoundBoard, TitleStartsTheMusicAtFourTenths) {
    GameRun run;
    run.start();
    run.root->activateSound(true);  // the preloader has no sound to switch
    EXPECT_TRUE(run.plays("bg1").empty());
    run.toTitle();
    auto bg = run.plays("bg1");
    ASSERT_EQ(bg.size(), 1u);
    EXPECT_EQ(bg[0].loops, 1000);
    EXPECT_DOUBLE_EQ(run.musicVolume(), 0.4);
}

TEST(GameSoundBoard, MusicToggleStopsAndRestarts) {
    GameRun run;
    run.toTitle();
    ASSERT_TRUE(run.t.tap("game.snd_mc.snd1_mc"));
    EXPECT_FALSE(run.musicPlaying());
    EXPECT_EQ(run.root->soundBoard().snd_mc->currentFrame(), 2);

    // Neither an ad's end nor a resume turns music back on while it is off.
    run.root->activateSound(false);
    run.root->activateSound(true);
    // Still the one start from the title: activateSound(true) must respect the player's switch.
    // The tap below makes it two.
    EXPECT_EQ(run.plays("bg1").size(), 1u);

    ASSERT_TRUE(run.t.tap("game.snd_mc.snd1_mc"));
    EXPECT_EQ(run.root->soundBoard().snd_mc->currentFrame(), 1);
    EXPECT_EQ(run.plays("bg1").size(), 2u);
    EXPECT_TRUE(run.musicPlaying());
    EXPECT_DOUBLE_EQ(run.musicVolume(), 0.4);
}

TEST(GameSoundBoard, ActivateSoundPlaysAtFullVolumeUntilToggledTwice) {
    GameRun run;
    run.toTitle();
    run.root->soundBoard().showerSound();
    run.root->activateSound(false);
    EXPECT_FALSE(run.musicPlaying());
    EXPECT_FALSE(run.root->soundBoard().showersoundChannel->playing());
    run.root->activateSound(true);
    EXPECT_TRUE(run.musicPlaying());
    // Resuming brings the music back at volume 1, not 0.4. Switching it off and on starts it
    // afresh, which restores 0.4.
    EXPECT_DOUBLE_EQ(run.musicVolume(), 1);
    ASSERT_TRUE(run.t.tap("game.snd_mc.snd1_mc"));
    ASSERT_TRUE(run.t.tap("game.snd_mc.snd1_mc"));
    EXPECT_DOUBLE_EQ(run.musicVolume(), 0.4);
}

TEST(GameSoundBoard, EffectsToggleSilencesEffectsAndTheShower) {
    GameRun run;
    run.toTitle();
    game::SoundBoard& board = run.root->soundBoard();
    board.showerSound();
    ASSERT_EQ(run.plays("shower").size(), 1u);
    EXPECT_EQ(run.plays("shower")[0].loops, 1000);
    board.pointss();
    ASSERT_TRUE(run.t.tap("game.snd_mc1.snd1_mc1"));
    EXPECT_EQ(board.snd_mc1->currentFrame(), 2);
    EXPECT_FALSE(board.showersoundChannel->playing());
    // Switching effects off must stop what is already sounding, both the looping shower and the
    // short button sound.
    EXPECT_FALSE(board.btnsoundChannel->playing());
    EXPECT_TRUE(run.musicPlaying()) << "effects only";

    board.pointss();
    board.showerSound();
    board.waterdrinksound();
    // The three calls above came while effects were off, so the counts stay at the one play each
    // had before, and waterdrink has none.
    EXPECT_EQ(run.plays("points").size(), 1u);
    EXPECT_EQ(run.plays("shower").size(), 1u);
    EXPECT_TRUE(run.plays("waterdrink").empty());

    ASSERT_TRUE(run.t.tap("game.snd_mc1.snd1_mc1"));
    EXPECT_EQ(run.plays("shower").size(), 1u) << "the shower waits to be taken up anew";
    board.pointss();
    EXPECT_EQ(run.plays("points").size(), 2u);
}

TEST(GameSoundBoard, TapsElsewhereLeaveTheTogglesAlone) {
    GameRun run;
    run.toTitle();
    run.t.tapAt({640, 740});
    ASSERT_TRUE(run.t.tap("game.title.horse"));
    EXPECT_EQ(run.root->soundBoard().snd_mc->currentFrame(), 1);
    EXPECT_EQ(run.root->soundBoard().snd_mc1->currentFrame(), 1);
    EXPECT_TRUE(run.musicPlaying());
}
