// The pose scripts of the animated props act on the game whatever loaded the symbol library
// first, and on the game that runs now rather than one that has gone.

#include <gtest/gtest.h>

#include <memory>

#include "game/GameRoot.h"
#include "platform/library/Library.h"
#include "tests/support/GameRun.h"
#include "tests/support/ScriptedGameServices.h"
#include "tests/support/TestApp.h"

namespace {

// Ticks until the game shows `label`, at most `limit`; whether it did.
bool reaches(testing_support::TestApp& t, game::GameRoot& root, const std::string& label,
             int limit) {
    for (int n = 0; n <= limit && root.currentLabel() != label; ++n) t.ticks(1);
    return root.currentLabel() == label;
}

std::shared_ptr<game::GameRoot> launch(testing_support::TestApp& t) {
    auto services = std::make_shared<game_tests::ScriptedGameServices>(t.app());
    auto root =
        std::make_shared<game::GameRoot>(t.app(), game_tests::ScriptedGameServices::set(services));
    t.stage().addChild(root);
    root->start();
    return root;
}

}  // namespace

TEST(AnimatedProps, ActWhenTheLibraryWasLoadedBeforeTheGame) {
    game_tests::GameRun run;
    run.t.app().service<platform::Library>().load();
    run.toTitle();
    ASSERT_EQ(run.root->currentLabel(), "title");
    // The hand-over clip of the first win screen, and the instructions pages.
    run.root->gotoAndStop("congrats1");
    EXPECT_GE(run.ticksUntil("level2", 80), 0);
    run.root->gotoAndStop("playgame");
    run.t.ticks(1);
    ASSERT_TRUE(run.t.tap("game.playgame.instMc.nxt_Btn"));
    ASSERT_TRUE(run.t.tap("game.playgame.instMc.st_Btn"));
    EXPECT_EQ(run.root->currentLabel(), "Levelselect");
}

TEST(AnimatedProps, ActOnTheGameThatRunsNow) {
    testing_support::TestApp t;
    auto first = launch(t);
    ASSERT_TRUE(reaches(t, *first, "title", 400));
    t.stage().removeChild(first.get());
    first.reset();

    auto second = launch(t);
    ASSERT_TRUE(reaches(t, *second, "title", 400));
    second->gotoAndStop("congrats2");
    EXPECT_TRUE(reaches(t, *second, "level3", 80));
}
