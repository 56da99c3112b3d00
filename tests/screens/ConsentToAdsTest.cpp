// The whole game with its real services against a consent server on loopback: what the consent
// server answers decides how soon the title comes and how every ad request is tagged.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "game/GameRoot.h"
#include "localization/LocalizationGAMETITLE.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/core/Log.h"
#include "platform/extensions/RatingExtension.h"
#include "platform/storage/Storage.h"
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
    // From the title, Play as a player presses it (the pointer comes to the button first):
    // true once the curtain has given way to the test network's interstitial.
    bool playToTheTestAd() {
        DisplayObject* play = bed.t().find(game->path() + ".title.playBtn");
        if (!play) return false;
        bed.t().moveTo(TestApp::centreOf(*play));
        bed.t().ticks(2);
        return bed.t().tap(game->path() + ".title.playBtn") &&
               bed.tickUntil([&] { return bed.t().find("testAdInterstitial") != nullptr; }, 300);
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
    ASSERT_TRUE(playToTheTestAd());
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

// Whatever the age, a No to interest-based ads reaches every ad request as a request for
// non-personalised ads, and the test network's card says so; so does a Yes on a device that
// limits ad tracking.
TEST_F(ConsentToAdsTest, ANoToInterestBasedAdsAsksEveryRequestForNonPersonalisedAds) {
    struct Case {
        const char* name;
        const char* values;
        bool limitsTracking;
        bool nonPersonalised;
        bool childDirected;
        bool underAgeOfConsent;
    };
    const Case cases[] = {
        {"a grown-up's No", "int_iba=0; int_coppa=0; int_coppa_eu=0;", false, true, false, false},
        {"a Yes on a device that limits ad tracking", "int_iba=1; int_coppa=0; int_coppa_eu=0;",
         true, true, false, false},
        {"a child's No", "int_iba=0; int_coppa=1; int_coppa_eu=0;", false, true, true, false},
        {"a No under the age of consent", "int_iba=0; int_coppa=1; int_coppa_eu=1;", false, true,
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.reset();
        bed.restart();
        // A new player on the device: no answer stored (the consent server is asked), and the
        // rating prompt not yet due on the title.
        bed.tbEU().clear();
        bed.app().service<Storage>().store(RatingExtension::STORE_NAME).clear();
        if (c.limitsTracking)
            bed.app().device().advertisingId =
                DeviceInfo::AdvertisingId{"38400000-8cf0-11bd-b23e-10b96e40000d", true};
        bed.server.route("/consent.php", {200, std::string("onStart:' int_callback=null; ") +
                                                   c.values + " int_agree=1; goto=game;'"});
        launch();
        ASSERT_GT(ticksUntil("title", 30 * 30), 0);
        EXPECT_EQ(privacy::BootUp::instance().isIBA(), !c.nonPersonalised);

        bed.t().ticks(8 * 30);
        ASSERT_TRUE(playToTheTestAd());
        auto* served = dynamic_cast<TextField*>(bed.t().find("testAdInterstitial.unit_txt"));
        ASSERT_NE(served, nullptr);
        EXPECT_EQ(served->text().find("non-personalised") != std::string::npos, c.nonPersonalised)
            << served->text();
        ASSERT_TRUE(bed.t().tap("testAdInterstitial.close_btn"));
        bed.t().ticks(30);

        ASSERT_GE(adRequests().size(), 2u);
        for (const TestAdSettings::Sent& sent : adRequests()) {
            SCOPED_TRACE(sent.kind + " " + sent.request.describe());
            EXPECT_EQ(sent.request.nonPersonalisedAds, c.nonPersonalised);
            EXPECT_EQ(sent.request.tagForChildDirectedTreatment, c.childDirected);
            EXPECT_EQ(sent.request.tagForUnderAgeOfConsent, c.underAgeOfConsent);
        }
    }
}

// A Yes on a phone with an advertising identifier: the identifier goes to the promotion server
// as the device id, yet no log line holds it. Each line that used to print it says whether
// there is one, and a logged address shows the value masked.
TEST_F(ConsentToAdsTest, NoLogLineHoldsTheAdvertisingIdentifier) {
    const std::string id = "38400000-8cf0-11bd-b23e-10b96e40000d";
    bed.app().device().advertisingId = DeviceInfo::AdvertisingId{id, false};
    bed.server.route("/consent.php",
                     {200,
                      "onStart:' int_callback=null; int_iba=1; int_coppa=0; int_agree=1; "
                      "goto=game;'"});
    launch();
    ASSERT_GT(ticksUntil("title", 30 * 30), 0);
    ASSERT_EQ(privacy::BootUp::instance().advertiserId(), id);
    bed.tickUntil([] { return false; }, 60);

    struct Case {
        const char* line;  // the start of the line
        const char* says;  // what follows it, or "" when the rest of the line varies
    };
    const Case cases[] = {
        {"[BootUp] advertiser id: ", "present"},
        {"identifier: ", "present"},
        {"[TallyBird] Tallybird DEVICE ID: ", "present"},
        {"[TallyBird] [getAuth]:", ""},
        {"[Platform] Web: GET http://127.0.0.1:1/index.php?r=getAuth/", ""},
    };
    const std::vector<std::string> lines = Log::captured();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto found = std::find_if(lines.begin(), lines.end(),
                                  [&](const std::string& l) { return l.rfind(c.line, 0) == 0; });
        ASSERT_NE(found, lines.end());
        if (*c.says) {
            EXPECT_EQ(*found, std::string(c.line) + c.says);
        } else {
            EXPECT_NE(found->find("&udid=***&"), std::string::npos) << *found;
        }
    }
    for (const std::string& line : lines) EXPECT_EQ(line.find(id), std::string::npos) << line;
}

}  // namespace
