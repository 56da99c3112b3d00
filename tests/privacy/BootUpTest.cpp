/*
 * Follows the game's start-up from the advertising identifier to the moment consent is acquired.
 * init() creates the start-up object, and ticks bring the identifier and then the consent
 * controller. A script from the local server, or the answer stored in tbEU, sets the int_ values,
 * and goto=game ends the flow with CONSENT_ACQUIRE. The fixture counts those events and notes what
 * isInit() said during each. Restarting the bed gives a new application but keeps the stored
 * answer, which the test of a second start relies on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "privacy/CtrlEU.h"
#include "tests/privacy/PrivacyPolicyTestBed.h"

using namespace platform;
using privacy::AdId;
using privacy::BootUp;
using privacy::CtrlEU;
using privacy::PrivacyPolicy;
using privacy_testing::ConsentBed;
using testing_support::HttpFixture;

namespace {

// Ends the flow with a report pending, as a finished popup flow does.
const std::string AGREEING_SCRIPT =
    "onStart:' int_callback=null; int_iba=1; int_coppa=0; int_agree=1; goto=game;'";

// The bed supplies the application, the consent server and the stored values; the members after it
// record what the listener saw.
class BootUpTest : public ::testing::Test {
  protected:
    // The game's first screen: the preloader bar on the root, then the start-up added to it.
    std::shared_ptr<BootUp> startGame() {
        auto bar = std::make_shared<Sprite>();
        // bar() finds the sprite on the stage by this name.
        bar->setName("bar_content");
        bed.app().stage().addChild(bar);
        auto boot = BootUp::init();
        bed.app().stage().addChild(boot);
        boot->addEventListener(BootUp::CONSENT_ACQUIRE, [this](Event&) {
            ++acquired;
            // Read inside the handler, because isInit() changes soon after and the order of the
            // two is what matters.
            initInsideHandler = BootUp::instance().isInit();
        });
        return boot;
    }
    Sprite& bar() { return *bed.app().stage().child<Sprite>("bar_content"); }

    ConsentBed bed;
    int acquired = 0;
    // Starts as true, so a later check for false passes only if the handler has really run.
    bool initInsideHandler = true;
};

TEST_F(BootUpTest, TheSingletonsRefuseConstructionAndEarlyAccess) {
    // Turns the exception into its text. "no error" stands for a call that didn't throw and so
    // can't match an expected message.
    auto message = [](auto&& fn) {
        try {
            fn();
        } catch (const std::logic_error& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([] { BootUp::instance(); }), "Call init method first");
    EXPECT_EQ(message([] { AdId::instance(); }), "Call init method first");
    EXPECT_EQ(message([] { BootUp direct; }), "Instantiate with init() first");
    EXPECT_EQ(message([] { AdId direct; }), "Instantiate with init() first");
    auto boot = BootUp::init();
    // After init() both ways lead to the same object, and a second init() returns it again without
    // creating another.
    EXPECT_EQ(&BootUp::instance(), boot.get());
    EXPECT_EQ(BootUp::init(), boot);
}

TEST_F(BootUpTest, TheControllerStartsOnTheTickAfterTheIdentifier) {
    // A missing extension answers inside init(); a present one during the first tick.
    struct Case {
        bool supported;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.supported ? "supported" : "missing");
        bed.restart();
        // Holds back the consent script, so that the state checked after a single tick comes from
        // the start-up alone.
        bed.server.setFault(HttpFixture::Fault::Slow);
        if (c.supported)
            bed.app().device().advertisingId = AdvertisingIdentifier::Device{"ad-42", false};
        else
            bed.app().device().advertisingId = std::nullopt;
        // Started again for each case, as the checks below depend on lines being absent and on
        // their order.
        Log::startCapture();
        auto boot = startGame();
        EXPECT_EQ(AdId::isSupported(), c.supported);
        EXPECT_EQ(boot->advertiserId(), "");
        EXPECT_EQ(Log::contains("IDFA not supported"), !c.supported);
        EXPECT_FALSE(Log::contains("initRoot"));
        // The controller must not exist before the first tick, even when the identifier was
        // already settled inside init().
        EXPECT_EQ(bed.interpreter(), nullptr);

        bed.t().ticks(1);
        EXPECT_EQ(boot->advertiserId(), c.supported ? "ad-42" : "");
        const auto& lines = Log::captured();
        // The position of the first line containing the text, or the number of lines if there is
        // none.
        auto at = [&](const std::string& part) {
            return std::find_if(
                       lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; }) -
                   lines.begin();
        };
        // Has to come before the comparison: a missing "initRoot" would give the number of lines
        // as its position, and the comparison could then pass for no good reason.
        ASSERT_TRUE(Log::contains("initRoot"));
        EXPECT_LT(at("[BootUp] advertiser id: "), at("initRoot"));
        // The quoted lines are whole lines, with no tag in front.
        auto whole = [&](const std::string& line) {
            // Compares the entire line, where Log::contains() would also accept the text behind a
            // tag.
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        };
        EXPECT_TRUE(whole("initRoot"));
        EXPECT_EQ(whole("IDFA not supported"), !c.supported);
        // Whether there is an identifier, never the identifier itself.
        EXPECT_EQ(whole("identifier: present"), c.supported);
        EXPECT_EQ(whole("limit ad tracking: false"), c.supported);
        ASSERT_NE(bed.interpreter(), nullptr);
        EXPECT_EQ(bed.interpreter()->parent(), &bed.app().stage());
        EXPECT_EQ(PrivacyPolicy::INS().popupSize, 1.19);
        EXPECT_TRUE(PrivacyPolicy::INS().btnConfigMagnetCorner);
        EXPECT_FALSE(boot->isInit());
        EXPECT_TRUE(boot->isIBA());
        bed.server.setFault(HttpFixture::Fault::None);
    }
}

TEST_F(BootUpTest, ConsentIsAnnouncedBeforeIsInitTurnsTrueAndTheBarComesBack) {
    bed.server.route("/consent.php", {200, AGREEING_SCRIPT});
    auto boot = startGame();
    bed.tickUntil([&] { return acquired > 0; });
    ASSERT_EQ(acquired, 1);
    // Listeners are called while isInit() is still false; it is true only once the event is over.
    EXPECT_FALSE(initInsideHandler);
    EXPECT_TRUE(boot->isInit());
    EXPECT_TRUE(Log::contains(" -------[SEVER_STRING_LOADED]:!!!!"));
    const auto& lines = Log::captured();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "checking value of iba before check : 1"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), " +++[CONSENT_ACQUIRE]:!!!!"), lines.end());
    EXPECT_TRUE(bar().visible());
    EXPECT_EQ(bar().currentFrame(), 1);
    EXPECT_TRUE(boot->isIBA());
    EXPECT_FALSE(boot->isCoppa());

    // A later end of the flow acquires again and leaves the bar alone.
    bar().setVisible(false);
    // Hands the commands straight to the interpreter and so ends the flow again without the
    // server.
    bed.interpreter()->parseCmdList("int_iba=0; goto=game;");
    EXPECT_EQ(acquired, 2);
    // By the second event isInit() has long been true, unlike at the first.
    EXPECT_TRUE(initInsideHandler);
    EXPECT_FALSE(bar().visible());
    EXPECT_FALSE(boot->isIBA());
}

TEST_F(BootUpTest, LimitedAdTrackingForcesPersonalisedAdsOffInTheReport) {
    // The second field is the limit on ad tracking. It has to win over the script, which sets
    // int_iba to 1.
    bed.app().device().advertisingId = AdvertisingIdentifier::Device{"ad-7", true};
    bed.server.route("/consent.php", {200, AGREEING_SCRIPT});
    auto boot = startGame();
    // The value that counts is the one sent, so the test waits until a report has reached the
    // server.
    ASSERT_TRUE(bed.tickUntil([&] {
        auto all = bed.requests("/consent.php");
        return std::any_of(all.begin(), all.end(), ConsentBed::isReport);
    }));
    EXPECT_TRUE(
        Log::contains("force int_iba to 0 values because trackingEnable is false in BootUp"));
    EXPECT_FALSE(boot->isIBA());
    // At least one report is known to be there, so this loop can't pass by finding nothing.
    for (auto& r : bed.requests("/consent.php"))
        if (ConsentBed::isReport(r)) {
            EXPECT_NE(r.query.find("int_iba=0"), std::string::npos) << r.query;
            EXPECT_NE(r.query.find("int_callback=1"), std::string::npos) << r.query;
        }
}

TEST_F(BootUpTest, ASecondStartAcquiresAtOnceFromTheStoredAnswer) {
    struct Case {
        Value agree;
        bool asksServer;
    };
    // With agreement 1 the stored answer is enough and the server isn't asked. With 0 consent is
    // still acquired from the store, but the script is requested again.
    for (const Case& c : {Case{Value(1), false}, Case{Value(0), true}}) {
        SCOPED_TRACE(c.agree.asInt());
        bed.restart();
        bed.server.route("/consent.php", {200, AGREEING_SCRIPT});
        startGame();
        ASSERT_TRUE(bed.tickUntil([&] { return acquired > 0; }));
        // The condition never holds, so this simply runs its 20 rounds. They let the first start's
        // report finish before the stored values are replaced.
        bed.tickUntil([] { return false; }, 20);
        // An int_coppa of 2 makes isCoppa() true and isCoppaEU() false, as checked below.
        bed.tbEU().set("level", Value(Value::Map{{"int_agree", c.agree},
                                                 {"int_iba", Value(1)},
                                                 {"int_coppa", Value(2)},
                                                 {"int_callback", Value(0)}}));
        bed.tbEU().set("defaultSettingsData", "onStart:' str_country=str_DE; '");

        bed.restart();
        // Drops the count from the first start, so that the 1 below belongs to the second.
        acquired = 0;
        // With the server slowed down, consent within one tick can only come from the store.
        bed.server.setFault(HttpFixture::Fault::Slow);
        // The server's list also holds the requests of earlier starts, so only those from this
        // position on are counted.
        size_t before = bed.requests("/consent.php").size();
        auto boot = startGame();
        bed.t().ticks(1);
        EXPECT_EQ(acquired, 1);
        EXPECT_TRUE(boot->isInit());
        EXPECT_TRUE(boot->isCoppa());
        EXPECT_FALSE(boot->isCoppaEU());
        EXPECT_EQ(boot->getContentRating(), "");
        auto asked = [&] {
            auto all = bed.requests("/consent.php");
            // Reports go to the same address and are left out; only a request for the script
            // counts as asking.
            return std::count_if(all.begin() + long(before), all.end(),
                                 [](auto& r) { return !ConsentBed::isReport(r); }) > 0;
        };
        // Where no request is expected, this runs through all 50 rounds, and the check after it
        // confirms that none came.
        bed.tickUntil(asked, 50);
        EXPECT_EQ(asked(), c.asksServer);
        bed.server.setFault(HttpFixture::Fault::None);
    }
}

TEST_F(BootUpTest, AFailedReportStaysPendingUntilOneSucceeds) {
    // An int_callback of 1 in the store marks a report as still owed, so the start has to send
    // one.
    bed.tbEU().set(
        "level", Value(Value::Map{
                     {"int_agree", Value(1)}, {"int_iba", Value(1)}, {"int_callback", Value(1)}}));
    bed.tbEU().set("defaultSettingsData", "onStart:' int_coppa=0; '");
    bed.server.setFault(HttpFixture::Fault::Status500);
    startGame();
    ASSERT_TRUE(bed.tickUntil([&] {
        auto all = bed.requests("/consent.php");
        return std::any_of(all.begin(), all.end(), ConsentBed::isReport);
    }));
    // The request being seen doesn't mean that its failure has been handled; the extra rounds give
    // the 500 time to come back.
    bed.tickUntil([] { return false; }, 20);
    EXPECT_EQ(PrivacyPolicy::INS().getGlobalValue("int_callback").asInt(), 1);

    bed.server.setFault(HttpFixture::Fault::None);
    bed.server.route("/consent.php", {200, "ok"});
    // Ending the flow again sends the pending report once more, this time to a server that accepts
    // it.
    bed.interpreter()->parseCmdList("goto=game;");
    ASSERT_TRUE(bed.tickUntil(
        [] { return PrivacyPolicy::INS().getGlobalValue("int_callback").asInt() == 0; }));
    // The cleared mark must reach the store as well, so that the next start finds no report
    // pending.
    EXPECT_EQ(bed.tbEU().get("level").at("int_callback"), Value(0));
}

}  // namespace
