// The whole game with its real services against a consent server on loopback: what the consent
// server answers decides how soon the title comes and how every ad request is tagged.

#include <gtest/gtest.h>

#include <iostream>

#include "game/GameRoot.h"
#include "localization/LocalizationGAMETITLE.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/text/TextField.h"
#include "privacy/CtrlEU.h"
#include "privacy/elements/TbParentsTask.h"
#include "privacy/elements/TbText.h"
#include "services/AdMobAsV3.h"
#include "tallybird/utils/Path.h"
#include "tests/privacy/PrivacyPolicyTestBed.h"
#include "tests/support/DevServerFile.h"

using namespace platform;
using privacy::CtrlEU;
using privacy::PrivacyPolicy;
using privacy_testing::ConsentBed;
using testing_support::HttpFixture;
using testing_support::TestApp;

namespace {

class ConsentToAdsTest : public ::testing::Test {
  protected:
    void TearDown() override { game.reset(); }

    void launch() {
        // No promotion server answers on port 1, whether or not a developer's runs.
        tallybird::Path::setBase("http://127.0.0.1:1/");
        game = std::make_shared<game::GameRoot>(bed.app(), game::GameServices::desktop(bed.app()));
        bed.app().stage().addChild(game);
        game->start();
    }
    // Ticks (letting the loopback server answer between them) until the screen shows; the ticks
    // it took, or -1.
    int ticksUntil(const std::string& label, int limit) {
        int ticks = 0;
        bool reached = bed.tickUntil(
            [&] {
                ++ticks;
                return game->currentLabel() == label;
            },
            limit);
        return reached ? ticks - 1 : -1;
    }
    std::string popupTitle() const {
        if (!bed.interpreter()) return "";
        auto* txt = dynamic_cast<privacy::TbText*>(bed.interpreter()->element("txt_title"));
        return txt && txt->stage() ? txt->tf().text() : "";
    }
    bool waitForPopup(const std::string& wanted) {
        return bed.tickUntil([&] { return popupTitle() == wanted; }, 400);
    }
    bool tapPopup(const std::string& path) {
        DisplayObject* o = bed.interpreter() ? bed.interpreter()->curPopUp().find(path) : nullptr;
        if (!o) return false;
        bed.t().tapAt(TestApp::centreOf(*o));
        return true;
    }
    const std::vector<TestAdSettings::Sent>& adRequests() {
        return bed.app().service<TestAdNetwork>().requests();
    }

    ConsentBed bed;
    std::shared_ptr<game::GameRoot> game;
};

// No answer the consent server gives can keep the game on its preloader: a received answer that
// is no working script goes the way of a server that is down.
TEST_F(ConsentToAdsTest, AnswersThatAreNoScriptStillReachTheTitle) {
    // The preloader's five seconds and its checks come after consent: about 185 ticks from a
    // failed request. A text that is no script goes as fast; a script that shows nothing is
    // given the 150 ticks of the wait first.
    struct Case {
        const char* name;
        HttpFixture::Fault fault;
        HttpFixture::Route answer;
        int mostTicks;
    };
    const Case cases[] = {
        {"server down", HttpFixture::Fault::Refused, {200, ""}, 200},
        {"garbage", HttpFixture::Fault::Garbage, {200, ""}, 200},
        {"captive portal page",
         HttpFixture::Fault::None,
         {200,
          "<!DOCTYPE html><html><head><title>Hotel Wi-Fi</title></head><body><h1>Welcome</h1>"
          "<form method='post' action='/login'><input name='room'><button>Connect</button>"
          "</form></body></html>",
          "text/html"},
         200},
        {"empty body", HttpFixture::Fault::None, {200, ""}, 200},
        {"script that shows nothing",
         HttpFixture::Fault::None,
         {200, "onStart:' int_age=9; '"},
         200 + 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.reset();
        bed.restart();
        bed.server.route("/consent.php", c.answer);
        bed.server.setFault(c.fault);
        launch();
        int ticks = ticksUntil("title", 30 * 30);
        ASSERT_GT(ticks, 0) << "still on the preloader after 30 seconds";
        EXPECT_LE(ticks, c.mostTicks);
        std::cout << "[ConsentToAdsTest] " << c.name << ": the title after " << ticks << " ticks\n";
        EXPECT_TRUE(privacy::BootUp::instance().isInit());
        EXPECT_FALSE(privacy::BootUp::instance().isIBA());
        EXPECT_EQ(bed.interpreter()->curPopUp().numChildren(), 0);
        bed.server.setFault(HttpFixture::Fault::None);
    }
}

// A child who answers "No" on our local server's script: no interest-based ads, and every ad
// request the game makes from then on is tagged for child-directed treatment.
TEST_F(ConsentToAdsTest, AChildWhoSaysNoGetsOnlyChildDirectedAdRequests) {
    bed.server.route("/consent.php", {200, testing_support::devServerFile("consent_script.txt")});
    launch();
    ASSERT_TRUE(waitForPopup("How old are you?"));
    ASSERT_TRUE(tapPopup("agebtns9_age.mc.b7"));
    ASSERT_TRUE(tapPopup("btn_next"));
    ASSERT_TRUE(waitForPopup("Please ask a grown-up to solve this"));
    auto* task = dynamic_cast<privacy::TbParentsTask*>(bed.interpreter()->element("prtask_task"));
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->version(), 2) << "the missing number, not the times table";
    bool solved = false;
    for (int key = 0; key < 6 && !solved; ++key) {
        std::string path = "prtask_task.mc.b" + std::to_string(key);
        auto* field = dynamic_cast<TextField*>(bed.interpreter()->curPopUp().find(path + ".txt"));
        if (field && field->text() == std::to_string(task->result())) solved = tapPopup(path);
    }
    ASSERT_TRUE(solved);
    ASSERT_TRUE(waitForPopup("Ads that fit you?"));
    EXPECT_TRUE(adRequests().empty()) << "no ad is asked for before consent";
    ASSERT_TRUE(tapPopup("btn_no"));

    ASSERT_GT(ticksUntil("title", 30 * 30), 0);
    EXPECT_EQ(PrivacyPolicy::INS().getGlobalValue("int_iba").asInt(), 0);
    EXPECT_FALSE(privacy::BootUp::instance().isIBA());
    EXPECT_TRUE(privacy::BootUp::instance().isCoppa());

    // Play: the curtain, the test ad, and the level select; then the preload that follows.
    bed.t().ticks(8 * 30);
    // The pointer comes to the button before it presses, as a mouse does.
    DisplayObject* play = bed.t().find(game->path() + ".title.playBtn");
    ASSERT_NE(play, nullptr);
    bed.t().moveTo(TestApp::centreOf(*play));
    bed.t().ticks(2);
    ASSERT_TRUE(bed.t().tap(game->path() + ".title.playBtn"));
    ASSERT_TRUE(bed.tickUntil([&] { return bed.t().find("testAdInterstitial") != nullptr; }, 300));
    ASSERT_TRUE(bed.t().tap("testAdInterstitial.close_btn"));
    ASSERT_GT(ticksUntil("Levelselect", 120), -1);
    bed.t().ticks(30);

    ASSERT_GE(adRequests().size(), 2u);
    for (const TestAdSettings::Sent& sent : adRequests()) {
        SCOPED_TRACE(sent.kind + " " + sent.request.describe());
        EXPECT_TRUE(sent.request.tagForChildDirectedTreatment ||
                    sent.request.tagForUnderAgeOfConsent);
    }
}

}  // namespace
