#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "platform/display/PointerEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/web/UrlEncoding.h"
#include "privacy/CtrlEU.h"
#include "privacy/elements/TbButton.h"
#include "privacy/elements/TbParentsTask.h"
#include "privacy/elements/TbText.h"
#include "tests/privacy/PrivacyPolicyTestBed.h"
#include "tests/support/DevServerFile.h"

using namespace platform;
using privacy::BootUp;
using privacy::CtrlEU;
using privacy::PrivacyPolicy;
using privacy::TbParentsTask;
using privacy_testing::ConsentBed;
using testing_support::HttpFixture;
using testing_support::TestApp;

namespace {

// The pairs of a report's query, decoded.
std::map<std::string, std::string> pairsOf(const std::string& query) {
    std::map<std::string, std::string> out;
    std::istringstream in(query);
    std::string pair;
    while (std::getline(in, pair, '&')) {
        size_t eq = pair.find('=');
        out[UrlEncoding::decode(pair.substr(0, eq), false)] =
            UrlEncoding::decode(eq == std::string::npos ? "" : pair.substr(eq + 1), false);
    }
    return out;
}

// The game's first screen on a device that has never started it, with our local consent
// server's own script behind the loopback fixture.
class FirstStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bed.server.route("/consent.php",
                         {200, testing_support::devServerFile("consent_script.txt")});
    }

    std::shared_ptr<BootUp> startGame() {
        acquired = 0;
        auto bar = std::make_shared<Sprite>();
        bar->setName("bar_content");
        bed.app().stage().addChild(bar);
        auto boot = BootUp::init();
        bed.app().stage().addChild(boot);
        boot->addEventListener(BootUp::CONSENT_ACQUIRE, [this](Event&) {
            ++acquired;
            initInsideHandler = BootUp::instance().isInit();
            valuesAtAcquire = bed.interpreter()->dicVal();
        });
        return boot;
    }

    // The popup whose title is up, or "" when none is.
    std::string title() const {
        if (!bed.interpreter()) return "";
        auto* txt = dynamic_cast<privacy::TbText*>(bed.interpreter()->element("txt_title"));
        return txt && txt->stage() ? txt->tf().text() : "";
    }
    bool waitForTitle(const std::string& wanted) {
        return bed.tickUntil([&] { return title() == wanted; }, 400);
    }
    // A tap on a part of the popup, where a finger would land.
    bool tap(const std::string& path) {
        DisplayObject* o = bed.interpreter()->curPopUp().find(path);
        if (!o) return false;
        bed.t().tapAt(TestApp::centreOf(*o));
        return true;
    }
    bool solveParentsTask() {
        auto* task = dynamic_cast<TbParentsTask*>(bed.interpreter()->element("prtask_task"));
        if (!task) return false;
        for (int key = 0; key < 6; ++key) {
            std::string path = "prtask_task.mc.b" + std::to_string(key);
            auto* field =
                dynamic_cast<TextField*>(bed.interpreter()->curPopUp().find(path + ".txt"));
            if (field && field->text() == std::to_string(task->result())) return tap(path);
        }
        return false;
    }
    std::vector<HttpFixture::Received> reports() {
        auto all = bed.requests("/consent.php");
        std::erase_if(all, [](auto& r) { return !ConsentBed::isReport(r); });
        return all;
    }

    ConsentBed bed;
    int acquired = 0;
    bool initInsideHandler = true;
    Value::Map valuesAtAcquire;
};

TEST_F(FirstStartTest, TheLocalScriptTakesAPlayerThroughToConsentAndASecondStartSkipsIt) {
    struct Case {
        const char* name;
        bool keypad;
        int age;
        const char* answer;
        int coppa;
        int parentalCheck;
        int iba;
    };
    const Case cases[] = {
        // A child types the age; under 13 a grown-up must solve the task before the choice.
        {"keypad, child", true, 8, "btn_yes", 1, 1, 1},
        // No keys: the link goes to the birth years, one step down from the adult year.
        {"scroller, teenager", false, 17, "btn_no", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bed.restart();
        bed.tbEU().remove("level");
        bed.tbEU().remove("defaultSettingsData");
        size_t reportsBefore = reports().size();
        auto boot = startGame();

        ASSERT_TRUE(waitForTitle("How old are you?"));
        EXPECT_FALSE(boot->isInit());
        EXPECT_FALSE(bed.app().stage().child<Sprite>("bar_content")->visible());
        if (c.keypad) {
            for (char digit : std::to_string(c.age))
                ASSERT_TRUE(tap(std::string("agebtns9_age.mc.b") + digit));
        } else {
            auto* wheel = dynamic_cast<privacy::TbText*>(bed.interpreter()->element("txt_wheel"));
            ASSERT_TRUE(wheel && wheel->btn());
            bed.t().tapAt(TestApp::centreOf(*wheel->btn()));
            ASSERT_TRUE(waitForTitle("In which year were you born?"));
            ASSERT_TRUE(tap("scroll_year.mc.btnUp"));
            ASSERT_TRUE(tap("scroll_year.mc.btnDown"));
        }
        ASSERT_TRUE(tap("btn_next"));

        if (c.age < 13) {
            ASSERT_TRUE(waitForTitle("Please ask a grown-up to solve this"));
            ASSERT_TRUE(solveParentsTask());
        }
        ASSERT_TRUE(waitForTitle("Ads that fit you?"));
        EXPECT_EQ(acquired, 0);
        // The policy link opens the policy view over the popup; closing it returns there.
        auto* body = dynamic_cast<privacy::TbText*>(bed.interpreter()->element("txt_body"));
        ASSERT_TRUE(body && body->btn());
        bed.t().tapAt(TestApp::centreOf(*body->btn()));
        PrivacyPolicy& policy = PrivacyPolicy::INS();
        ASSERT_TRUE(policy.shown());
        EXPECT_EQ(policy.view().parent(), &bed.app().stage());
        bed.t().tapAt(TestApp::centreOf(*policy.view().find("btnClose")));
        EXPECT_FALSE(policy.shown());
        EXPECT_EQ(title(), "Ads that fit you?");
        ASSERT_TRUE(tap(c.answer));

        // The flow has ended: consent is announced while isInit still reads false.
        ASSERT_EQ(acquired, 1);
        EXPECT_FALSE(initInsideHandler);
        EXPECT_TRUE(boot->isInit());
        EXPECT_EQ(boot->isIBA(), c.iba == 1);
        EXPECT_EQ(boot->isCoppa(), c.coppa != 0);
        EXPECT_EQ(boot->getContentRating(), "G");
        EXPECT_EQ(title(), "");
        EXPECT_EQ(PrivacyPolicy::INS().btnMainConsent()->scaleX(), 1);
        EXPECT_EQ(valuesAtAcquire.at("int_callback"), Value(1));

        const Value::Map stored = bed.tbEU().get("level").asMap();
        const Value::Map expected = {
            {"int_age", Value(c.age)},       {"int_agree", Value(1)},
            {"int_iba", Value(c.iba)},       {"int_coppa", Value(c.coppa)},
            {"int_coppa_eu", Value(0)},      {"int_parental_check", Value(c.parentalCheck)},
            {"int_btn_consent", Value(1.0)}, {"str_content_rating", Value("G")},
            {"str_country", Value("EU/EEA")}};
        for (const auto& [name, value] : expected) {
            ASSERT_TRUE(stored.count(name)) << name;
            EXPECT_EQ(stored.at(name), value) << name;
        }
        EXPECT_EQ(bed.tbEU().get("defaultSettingsData").asText(),
                  testing_support::devServerFile("consent_script.txt"));

        // The report carries every value, percent-encoded, and clears the pending mark.
        ASSERT_TRUE(bed.tickUntil([&] { return reports().size() > reportsBefore; }));
        std::string query = reports().back().query;
        EXPECT_NE(query.find("str_country=EU%2FEEA"), std::string::npos) << query;
        auto sent = pairsOf(query);
        EXPECT_EQ(sent["int_age"], std::to_string(c.age));
        EXPECT_EQ(sent["int_iba"], std::to_string(c.iba));
        EXPECT_EQ(sent["int_coppa"], std::to_string(c.coppa));
        EXPECT_EQ(sent["int_agree"], "1");
        EXPECT_EQ(sent["int_callback"], "1");
        EXPECT_EQ(sent["str_country"], "EU/EEA");
        EXPECT_EQ(sent.count("int_from_menu"), 0u);
        ASSERT_TRUE(bed.tickUntil(
            [&] { return bed.tbEU().get("level").asMap().at("int_callback") == Value(0); }));

        // The next start on this device: consent at once from the stored answer, in the tick
        // that starts the controller, with no script asked for and no popup.
        bed.restart();
        size_t asked = bed.requests("/consent.php").size();
        boot = startGame();
        bed.t().ticks(1);
        EXPECT_EQ(acquired, 1);
        EXPECT_FALSE(initInsideHandler);
        EXPECT_TRUE(boot->isInit());
        EXPECT_EQ(boot->isIBA(), c.iba == 1);
        bed.tickUntil([] { return false; }, 30);
        EXPECT_EQ(bed.requests("/consent.php").size(), asked);
        EXPECT_EQ(title(), "");
        EXPECT_EQ(PrivacyPolicy::INS().btnMainConsent()->scaleX(), 1);
        EXPECT_EQ(PrivacyPolicy::INS().getGlobalValue("int_age").asInt(), c.age);

        // The settings the saved script keeps stay one press of the consent button away.
        PointerEvent press(PointerEvent::CLICK, true, {0, 0}, false);
        PrivacyPolicy::INS().btnMainConsent()->dispatchEvent(press);
        EXPECT_EQ(title(), "Settings for grown-ups");
        EXPECT_EQ(PrivacyPolicy::INS().getGlobalValue("int_from_menu").asInt(), 1);
        // A child who taps the settings button is never stuck there: the popup closes, and the
        // answer given stands.
        ASSERT_TRUE(tap("btn_close"));
        EXPECT_EQ(title(), "");
        EXPECT_EQ(acquired, 2);
        EXPECT_EQ(boot->isIBA(), c.iba == 1);
        EXPECT_EQ(bed.interpreter()->bgShadow().parent(), nullptr);
    }
}

}  // namespace
