// Not a test of behaviour: renders every screen of the game into docs/screenshots/ when run
// with HS_SCREENSHOTS=1, so the art can be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "game/GameRoot.h"
#include "tests/game/ScriptedGameServices.h"
#include "tests/support/TestApp.h"

TEST(GameScreenshots, EveryScreen) {
    // Any value of the variable turns rendering on, since just its presence is tested. Ordinary
    // runs report the test as skipped and write no files.
    if (!std::getenv("HS_SCREENSHOTS")) GTEST_SKIP() << "set HS_SCREENSHOTS=1 to render";
    testing_support::TestApp t;
    auto services = std::make_unique<game_tests::ScriptedGameServices>(t.app());
    auto root = std::make_shared<game::GameRoot>(t.app(), std::move(services));
    // The root is put on the stage before start(), and the ticks that follow let the preloader
    // draw something to save.
    t.stage().addChild(root);
    root->start();
    const std::string dir = std::string(HS_SOURCE_DIR) + "/docs/screenshots/game-";
    t.ticks(60);
    EXPECT_TRUE(t.savePng(dir + "preloader.png"));
    for (const char* label : {"title", "playgame", "Levelselect", "level1", "level2", "level3",
                              "level4", "gameover1", "congrats1", "level5", "final"}) {
        root->gotoAndStop(label);
        t.ticks(40);
        EXPECT_TRUE(t.savePng(dir + label + ".png")) << label;
    }
    // The instructions have a second page that no label reaches, so instMc is shown and set to
    // frame 2 by hand.
    root->gotoAndStop("playgame");
    t.ticks(40);
    root->screen()->find("instMc")->setVisible(true);
    static_cast<platform::Sprite*>(root->screen()->find("instMc"))->gotoAndStop(2);
    t.ticks(2);
    EXPECT_TRUE(t.savePng(dir + "playgame-page2.png"));
}
