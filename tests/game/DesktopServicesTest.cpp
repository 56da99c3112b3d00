// The game with the services this build really has: the consent start-up, the dictionary, the
// advertising wrapper on the local test-ad network, and the leave dialog. No consent server
// answers here, so the consent start-up falls back to its built-in script.

#include <gtest/gtest.h>

#include <filesystem>

#include "game/GameRoot.h"
#include "localization/LocalizationGAMETITLE.h"
#include "platform/core/Log.h"
#include "platform/display/KeyEvent.h"
#include "platform/storage/Storage.h"
#include "privacy/AdId.h"
#include "privacy/BootUp.h"
#include "privacy/ConsentSettings.h"
#include "privacy/PrivacyPolicy.h"
#include "services/LeaveUi.h"
#include "tallybird/utils/Path.h"
#include "tests/support/TestApp.h"

namespace {

class DesktopServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _root = std::filesystem::temp_directory_path() /
                ("hs-desktop-services-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_root);
        t.app().device().storageRoot = _root;
        // Nothing answers on port 1, whether or not a developer's consent server is running.
        privacy::ConsentSettings::setServerBase("http://127.0.0.1:1/");
        tallybird::Path::setBase("http://127.0.0.1:1/");
        platform::Log::setQuiet(true);
        game = std::make_shared<game::GameRoot>(t.app(), game::GameServices::desktop(t.app()));
        t.stage().addChild(game);
        game->start();
        for (int i = 0; i < 400 && game->currentLabel() != "title"; ++i) t.ticks(1);
    }
    void TearDown() override {
        platform::Log::setQuiet(false);
        game.reset();
        std::filesystem::remove_all(_root);
    }

    services::LeaveUi* leaveUi() {
        for (const auto& c : t.stage().children())
            if (auto* ui = dynamic_cast<services::LeaveUi*>(c.get())) return ui;
        return nullptr;
    }

    testing_support::TestApp t;
    std::shared_ptr<game::GameRoot> game;

  private:
    std::filesystem::path _root;
};

}  // namespace

TEST_F(DesktopServicesTest, LaunchReachesTheTitleWithTheDictionaryLoaded) {
    ASSERT_EQ(game->currentLabel(), "title");
    EXPECT_EQ(game->services().dictionary->locText("IDS_TR_MORE_GAMES"), "more games");
    EXPECT_TRUE(game->services().advertising->isSupported());  // the local test-ad network
}

TEST_F(DesktopServicesTest, BackAsksBeforeLeavingAndNoGoesBackToTheGame) {
    t.press(platform::Keyboard::BACK);
    services::LeaveUi* ui = leaveUi();
    ASSERT_NE(ui, nullptr) << "the leave question is not on the display";
    EXPECT_TRUE(ui->getChildByName("leave_ui")->visible());
    EXPECT_FALSE(t.app().exited());
    ASSERT_TRUE(t.tap(ui->getChildByName("leave_ui")->path() + ".leaveui_no"));
    EXPECT_EQ(leaveUi(), nullptr);
    EXPECT_EQ(game->currentLabel(), "title");

    t.press(platform::Keyboard::BACK);
    ASSERT_NE(leaveUi(), nullptr);
    ASSERT_TRUE(t.tap(leaveUi()->getChildByName("leave_ui")->path() + ".leaveui_yes"));
    EXPECT_TRUE(t.app().exited());
}

TEST_F(DesktopServicesTest, ReturnFromTheBackgroundShowsTheResumePanel) {
    t.background();
    EXPECT_TRUE(game->services().leaveDialog->backgroundMode());
    t.foreground();
    EXPECT_TRUE(game->services().leaveDialog->resumeOn());
    ASSERT_NE(leaveUi(), nullptr);
    ASSERT_TRUE(t.tap(leaveUi()->getChildByName("resume_ui")->path()));
    EXPECT_FALSE(game->services().leaveDialog->resumeOn());
}

TEST_F(DesktopServicesTest, PlayShowsTheTestAdAfterTheCurtainAndGoesOnWhenItCloses) {
    ASSERT_TRUE(game->services().consent->isInit());  // the built-in consent script settled at once
    ASSERT_TRUE(t.tap(game->path() + ".title.playBtn"));
    EXPECT_EQ(game->currentLabel(), "title");  // the curtain has the screen
    int ticks = 0;
    while (!t.find("testAdInterstitial") && ticks < 10 * 30) {
        t.ticks(1);
        ++ticks;
    }
    ASSERT_NE(t.find("testAdInterstitial"), nullptr) << "no test ad after the curtain";
    EXPECT_GE(ticks, 80);  // three seconds of curtain, less what the tap took
    EXPECT_EQ(game->currentLabel(), "title");
    EXPECT_EQ(game->preloaderActive, 1);
    ASSERT_TRUE(t.tap("testAdInterstitial.close_btn"));
    for (int i = 0; i < 30 && game->currentLabel() != "Levelselect"; ++i) t.ticks(1);
    EXPECT_EQ(game->currentLabel(), "Levelselect");
    EXPECT_EQ(game->preloaderActive, 0);
}
