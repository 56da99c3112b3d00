// Every screen of the game drawn the way the window draws it, only where it changed since the
// frame before, against the same screen drawn whole: while it plays its entrance and its
// animations, and while a seeded walk moves, fades, tints and hides its parts.

#include <gtest/gtest.h>

#include "tests/support/GameRun.h"
#include "tests/support/SceneWalk.h"

using game_tests::GameRun;
using testing_support::SceneWalk;

TEST(PartialRedrawScreens, EveryScreenDrawnInPartEqualsItDrawnWhole) {
    GameRun run;
    run.toTitle();
    SceneWalk walk(2027);
    int drawnInPart = 0, frames = 0;
    for (const char* label :
         {"title", "playgame", "Levelselect", "level1", "level2", "level3", "level4", "level5",
          "gameover1", "congrats1", "congrats2", "congrats3", "congrats4", "final"}) {
        SCOPED_TRACE(label);
        run.root->gotoAndStop(label);
        for (int frame = 0; frame < 80; ++frame) {
            run.t.ticks(1);
            // The entrance first, as it plays, then the screen as it goes on by itself, then
            // its parts pushed about.
            if (frame >= 60) walk.step(*run.root, 1, false);
            const platform::BitmapData& partly = run.t.backend().frame();
            auto whole = SceneWalk::drawWhole(run.t.stage());
            long at = SceneWalk::firstDifference(partly, *whole);
            ASSERT_EQ(at, -1) << "frame " << frame << " differs at " << at % partly.width() << ","
                              << at / partly.width();
            ++frames;
            if (!run.t.backend().drawer().lastWasWhole()) ++drawnInPart;
        }
    }
    // A walk that only ever drew whole frames would have shown nothing.
    EXPECT_GT(drawnInPart, frames / 3);
}
