/*
 * Runs the consent flow and the policy text view on a headless app against a loopback HTTP server.
 * A test sets the server's answer or fault, the stored values and the callbacks first, then starts
 * the flow or asks for the controller, and ticks until the outcome can be read from the script in
 * force, the values, the log, the display and the requests received. The bed's server and storage
 * folder outlive restart(), so tests that loop over cases route anew and compare request counts
 * with one taken beforehand. Time is counted in ticks, while the server's delays run in real
 * milliseconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/display/DisplayContainer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/text/HtmlText.h"
#include "platform/text/TextField.h"
#include "privacy/CtrlEU.h"
#include "privacy/PolicyPages.h"
#include "privacy/PolicyText.h"
#include "tests/privacy/PrivacyPolicyTestBed.h"

using namespace platform;
using privacy::CtrlEU;
using privacy::PrivacyPolicy;
using privacy_testing::ConsentBed;
using testing_support::HttpFixture;

namespace {

// The values differ from what the fallback leaves (int_iba 0, int_coppa 0, int_agree empty), so a
// test can tell which of the two scripts was applied. Its goto=game ends the flow without a popup.
const std::string SCRIPT =
    "onStart:' int_callback=null; int_iba=1; int_coppa=2; int_agree=1; goto=game;'";

// A page of exactly `characters` code points, some of them two bytes long in UTF-8.
std::string pageOf(int characters) {
    std::string head = "<html><body><p>";
    std::string tail = "</p></body></html>";
    std::string page = head;
    // Head and tail take 15 and 18 code points, so pageOf(3000) gets 2967 of filler. Below 33 the
    // loop does not run and the page comes out longer than asked.
    int filler = characters - HtmlText::codePointCount(head) - HtmlText::codePointCount(tail);
    // The two-byte letter keeps bytes and characters apart: pageOf(2999) has 297 of them and is
    // 3296 bytes long, so a limit that counted bytes would let it through. Spaces stand singly, so
    // collapsing white space takes nothing from the filler.
    for (int i = 0; i < filler; ++i) page += (i % 10 == 9) ? " " : (i % 10 == 4 ? "é" : "a");
    return page + tail;
}

// gtest builds a new fixture for each test, so each starts with a new bed: an empty storage folder
// and a server with no requests yet.
class PrivacyPolicyTest : public ::testing::Test {
  protected:
    // Asks for the instance and the stage at the moment of the call, so after bed.restart() it
    // starts the new run. The size matches the one the bed gives its app.
    void startFlow() { PrivacyPolicy::INS().init(&bed.app().stage(), 1280, 768); }
    ConsentBed bed;
};

TEST_F(PrivacyPolicyTest, AScriptThatArrivesInTimeIsParsedOnceAndTheFallbackNeverComes) {
    bed.server.route("/consent.php", {200, SCRIPT});
    int loaded = 0;
    int closed = 0;
    PrivacyPolicy::INS().severStringLoaded = [&] { ++loaded; };
    PrivacyPolicy::INS().allFormsClosedFun = [&] { ++closed; };
    startFlow();

    // The answer needs real time to cross the loopback, so this waits by tickUntil, which lets the
    // network move between ticks.
    ASSERT_TRUE(bed.tickUntil([] { return PrivacyPolicy::INS().presentScript() != nullptr; }));
    EXPECT_EQ(*PrivacyPolicy::INS().presentScript(), SCRIPT);
    EXPECT_EQ(loaded, 1);
    auto asked = bed.requests("/consent.php");
    ASSERT_FALSE(asked.empty());
    // The leading "&application_id=" is also what ConsentBed::isReport goes by to tell a request
    // for the script from a report.
    EXPECT_EQ(asked[0].query, "&application_id=com.quillmoor.horsestable&os=LNX");

    // Goes past the 150 ticks after which the fallback would come, so a timer left running would
    // show as a second close or in the log.
    bed.t().ticks(200);
    // The script ends the flow by its start commands: once, since nothing else was run.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(bed.tbEU().get("defaultSettingsData").asText(), SCRIPT);
    EXPECT_EQ(PrivacyPolicy::INS().getGlobalValue("int_coppa").asInt(), 2);
    EXPECT_FALSE(Log::contains("loadDefaultGlobVar"));
}

TEST_F(PrivacyPolicyTest, AScriptLaterThan150TicksIsIgnoredAndTheFallbackStands) {
    bed.server.route("/consent.php", {200, SCRIPT});
    // This delay is real time. It has to outlast the 151 ticks below, or the script would arrive
    // in time.
    bed.server.setSlowDelayMs(1500);
    bed.server.setFault(HttpFixture::Fault::Slow);
    int closed = 0;
    PrivacyPolicy::INS().allFormsClosedFun = [&] { ++closed; };
    startFlow();

    // Pins the limit from both sides: after 150 ticks there is still no script, and tick 151
    // brings the fallback.
    bed.t().ticks(150);
    EXPECT_EQ(PrivacyPolicy::INS().presentScript(), nullptr);
    bed.t().ticks(1);
    ASSERT_NE(PrivacyPolicy::INS().presentScript(), nullptr);
    EXPECT_EQ(*PrivacyPolicy::INS().presentScript(), PrivacyPolicy::FALLBACK_SCRIPT);

    // Long enough for the slow answer to have come back, had anyone still listened.
    std::this_thread::sleep_for(std::chrono::milliseconds(1700));
    // A condition that never holds makes tickUntil use up its ticks, here 20 with a network wait
    // before each, so that a late answer would be delivered and noticed.
    bed.tickUntil([] { return false; }, 20);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(bed.tbEU().get("defaultSettingsData").asText(), PrivacyPolicy::FALLBACK_SCRIPT);
    EXPECT_EQ(PrivacyPolicy::INS().getGlobalValue("int_coppa").asInt(), 0);
    // Empty rather than 0: the fallback records no answer from the player, and the server's script
    // would have left 1 here.
    EXPECT_TRUE(PrivacyPolicy::INS().getGlobalValue("int_agree").isEmpty());
    EXPECT_EQ(PrivacyPolicy::INS().btnMainConsent()->scaleX(), 0);
}

TEST_F(PrivacyPolicyTest, AFailedRequestAppliesTheFallbackAndReportsAtOnce) {
    for (auto fault : {HttpFixture::Fault::Refused, HttpFixture::Fault::Status500}) {
        SCOPED_TRACE(fault == HttpFixture::Fault::Refused ? "refused" : "500");
        bed.restart();
        // Set again in each round, because the server outlives restart() and the round before
        // ended with the fault cleared.
        bed.server.setFault(fault);
        Log::startCapture();
        int closed = 0;
        PrivacyPolicy::INS().allFormsClosedFun = [&] { ++closed; };
        // The server's list still holds the requests of the round before; whatever stands below
        // this index is not this round's.
        size_t before = bed.requests("/consent.php").size();
        startFlow();

        ASSERT_TRUE(bed.tickUntil([] { return PrivacyPolicy::INS().presentScript() != nullptr; }));
        EXPECT_EQ(*PrivacyPolicy::INS().presentScript(), PrivacyPolicy::FALLBACK_SCRIPT);
        EXPECT_TRUE(Log::contains("\t!!!!\tERROR [PrivacyPolice] loadPopupData: "));
        // Closed as soon as the fallback is in place: a failure that is known does not wait out
        // the 150 ticks a silent server gets.
        EXPECT_EQ(closed, 1);
        // Nobody was asked: no interest-based ads.
        EXPECT_EQ(PrivacyPolicy::INS().getGlobalValue("int_iba").asInt(), 0);
        // The report, already on its way, goes out without waiting for int_callback (which the
        // fallback zeroed); a server that is back in time takes it.
        bed.server.setFault(HttpFixture::Fault::None);
        // Reads the server's list anew on each call, drops what came before this round and then
        // the requests for the script, leaving this round's reports.
        auto reports = [&] {
            auto all = bed.requests("/consent.php");
            all.erase(all.begin(), all.begin() + long(before));
            std::erase_if(all, [](auto& r) { return !ConsentBed::isReport(r); });
            return all;
        };
        ASSERT_TRUE(bed.tickUntil([&] { return !reports().empty(); }));
        for (auto& r : reports()) {
            EXPECT_NE(r.query.find("int_iba=0"), std::string::npos) << r.query;
            EXPECT_NE(r.query.find("int_coppa_eu=0"), std::string::npos) << r.query;
            // A value that was not set goes out as the word null, which keeps "not asked" apart
            // from a 0.
            EXPECT_NE(r.query.find("int_agree=null"), std::string::npos) << r.query;
        }
    }
}

// A 200 answer that is no working script must not keep the start waiting: 150 ticks after it
// came, the built-in script takes over as for a silent server. A popup waits for the player.
TEST_F(PrivacyPolicyTest, AnAnswerThatIsNoWorkingScriptGivesWayToTheFallback) {
    // Its text and button are on the screen and the flow ends only by the button's onPress. No
    // test step presses it, so the flow must stay open.
    const std::string popupScript =
        "onStart:' int_callback=null; ' popup_group:{ popup_age:{ txt_title:{text:'How old are "
        "you?'} btn_next:{text:'Next', onPress:'int_agree=1; goto=game;'} } }";
    // Ticks from the answer to the fallback: 0 for a text that holds no script at all.
    struct Case {
        const char* name;
        HttpFixture::Route answer;
        // Negative means that the fallback must not come at all.
        int fallbackAfter;
    };
    const Case cases[] = {
        {"empty body", {200, ""}, 0},
        {"garbage", {200, bed.server.garbage()}, 0},
        {"captive portal page",
         {200,
          "<html><head><title>Sign in</title></head><body><form action='/login'>"
          "<input name='user' value='http://portal.example/'></form></body></html>",
          "text/html"},
         0},
        {"script without popup or end", {200, "onStart:' int_coppa=1; int_age=9; '"}, 150},
        {"goto a popup the table lacks",
         {200, "popup_group:{ popup_age:{ ctrl_go:{onStart:'goto=popup_none;'} } }"},
         150},
        // What is up but shows nothing waits no longer than nothing at all.
        {"popup of one invisible control element that ticks",
         {200, "popup_group:{ popup_age:{ ctrl_tick:{onEf:'int_t=1;'} } }"},
         150},
        {"popup whose only text lies off the screen",
         {200, "popup_group:{ popup_age:{ txt_far:{text:'Hello', x:'9000'} } }"},
         150},
        {"popup whose only text is hidden or faded out",
         {200,
          "popup_group:{ popup_age:{ txt_a:{text:'Hello', visible:''} "
          "txt_b:{text:'Hello', alpha:'0'} } }"},
         150},
        {"popup that waits for the player", {200, popupScript}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bed.restart();
        bed.server.route("/consent.php", c.answer);
        Log::startCapture();
        int closed = 0;
        PrivacyPolicy::INS().allFormsClosedFun = [&] { ++closed; };
        startFlow();
        // The count of ticks starts here. For a script that does not work, presentScript() is
        // first the answer itself; for a text without a script it is already the fallback.
        ASSERT_TRUE(bed.tickUntil([] { return PrivacyPolicy::INS().presentScript() != nullptr; }));
        auto reportCount = [&] {
            auto all = bed.requests("/consent.php");
            return std::count_if(all.begin(), all.end(), ConsentBed::isReport);
        };
        // Reports of earlier cases are still in the server's list, so the check further down looks
        // for growth beyond this number.
        const auto reportsBefore = reportCount();

        if (c.fallbackAfter != 0) {
            // 149 ticks stop just short of the limit and two more step over it, so the fallback
            // can be neither early nor late by more than a tick.
            bed.t().ticks(149);
            EXPECT_EQ(closed, 0);
            EXPECT_FALSE(Log::contains("loadDefaultGlobVar"));
            bed.t().ticks(2);
        }
        if (c.fallbackAfter < 0) {
            // However long the player takes.
            bed.t().ticks(600);
            EXPECT_EQ(closed, 0);
            EXPECT_NE(bed.interpreter()->element("btn_next"), nullptr);
            EXPECT_FALSE(Log::contains("loadDefaultGlobVar"));
            continue;
        }
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(*PrivacyPolicy::INS().presentScript(), PrivacyPolicy::FALLBACK_SCRIPT);
        EXPECT_TRUE(Log::contains("[PrivacyPolicy] loadDefaultGlobVar()"));
        // The two ways to the fallback log different reasons, so this also proves which of them
        // was taken.
        EXPECT_TRUE(Log::contains(
            c.fallbackAfter == 0
                ? "[PrivacyPolicy] the consent answer holds no script"
                : "[PrivacyPolicy] the consent script showed no popup and did not end the flow"));
        EXPECT_EQ(PrivacyPolicy::INS().getGlobalValue("int_iba").asInt(), 0);
        // One of the cases sets int_coppa=1 before it stalls, so 0 here shows that the fallback
        // overwrites what an abandoned script left behind.
        EXPECT_EQ(PrivacyPolicy::INS().getGlobalValue("int_coppa").asInt(), 0);
        EXPECT_TRUE(PrivacyPolicy::INS().getGlobalValue("int_agree").isEmpty());
        // No popup or cover is left over the game.
        EXPECT_EQ(bed.interpreter()->curPopUp().numChildren(), 0);
        EXPECT_EQ(bed.interpreter()->bgShadow().parent(), nullptr);
        // Reported as on the failure path.
        EXPECT_TRUE(bed.tickUntil([&] { return reportCount() > reportsBefore; }));
        // Twice the limit again: a timer still running after the fallback would close the flow a
        // second time.
        bed.t().ticks(300);
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(PrivacyPolicyTest, AStoredAgreementRunsTheSavedScriptWithoutAskingTheServer) {
    struct Case {
        Value btnConsent;
        double scale;
    };
    // The consent button shows at full scale for a stored 1 and has scale 0 when the value is
    // missing or 0.
    for (const Case& c : {Case{Value(1), 1.0}, Case{Value(), 0.0}, Case{Value(0), 0.0}}) {
        bed.restart();
        bed.server.route("/consent.php", {200, SCRIPT});
        Value::Map level{{"int_agree", Value(1)}, {"int_coppa", Value(0)}};
        // Left out of the map rather than stored as an empty value, so that the case really is a
        // missing key.
        if (!c.btnConsent.isEmpty()) level["int_btn_consent"] = c.btnConsent;
        bed.tbEU().set("level", Value(level));
        // 3 differs from the 0 stored in "level", so reading 3 later proves that the saved script
        // ran and that its assignment won over the stored value.
        bed.tbEU().set("defaultSettingsData", "onStart:' int_coppa=3; '");
        size_t before = bed.requests("/consent.php").size();
        startFlow();
        // Thirty rounds with network waits give a request, if one were made, the time to reach the
        // server and be counted.
        bed.tickUntil([] { return false; }, 30);

        ASSERT_NE(PrivacyPolicy::INS().presentScript(), nullptr);
        EXPECT_EQ(*PrivacyPolicy::INS().presentScript(), "onStart:' int_coppa=3; '");
        EXPECT_EQ(PrivacyPolicy::INS().getGlobalValue("int_coppa").asInt(), 3);
        EXPECT_EQ(PrivacyPolicy::INS().btnMainConsent()->scaleX(), c.scale);
        EXPECT_EQ(bed.requests("/consent.php").size(), before);
    }
}

TEST_F(PrivacyPolicyTest, ValuesAreNoneBeforeTheStart) {
    PrivacyPolicy& policy = PrivacyPolicy::INS();
    // Without init() there is nothing to hold the value: setting it is silently ignored, and
    // reading gives an empty value instead of failing.
    policy.setGlobalValue("int_iba", 1);
    EXPECT_TRUE(policy.getGlobalValue("int_iba").isEmpty());
    EXPECT_EQ(policy.btnMainConsent(), nullptr);
}

// ---- policy text ---------------------------------------------------------------------------

TEST_F(PrivacyPolicyTest, APolicyPageNeedsThreeThousandCharacters) {
    struct Case {
        int characters;
        bool shown;
    };
    // The short page must come first. A page that is shown is also cached, the cache survives
    // restart(), and the next run would show that text at once.
    for (const Case& c : {Case{2999, false}, Case{3000, true}}) {
        SCOPED_TRACE(c.characters);
        bed.restart();
        std::string page = pageOf(c.characters);
        ASSERT_EQ(HtmlText::codePointCount(page), c.characters);
        bed.server.route("/privacy.mobile.html", {200, page, "text/html"});
        size_t before = bed.requests("/privacy.mobile.html").size();
        PrivacyPolicy& policy = PrivacyPolicy::INS();
        // The flow is not started here: the page is asked for without init(). Once the request is
        // in, ten more rounds let the answer come back.
        ASSERT_TRUE(
            bed.tickUntil([&] { return bed.requests("/privacy.mobile.html").size() > before; }));
        bed.tickUntil([] { return false; }, 10);

        EXPECT_EQ(bed.requests("/privacy.mobile.html").back().query,
                  "application_id=com.quillmoor.horsestable&os=LNX");
        EXPECT_EQ(policy.textField().text() != PrivacyPolicy::TXT_PLEASE_CONNECT, c.shown);
        if (c.shown) {
            // Top of the scroll range: the text at -340 goes with the thumb at -260.
            EXPECT_EQ(policy.textField().y(), -340);
            EXPECT_EQ(policy.thumb().y(), -260);
            EXPECT_EQ(bed.cache("privacypolicy.ptx"), policy.textField().htmlText());
        } else {
            // A completed answer ends the retries, even a short one.
            bed.tickUntil([] { return false; }, 600);
            // 600 ticks would hold two retries at 240 ticks apart.
            EXPECT_EQ(bed.requests("/privacy.mobile.html").size(), before + 1);
        }
    }
}

TEST_F(PrivacyPolicyTest, AFailedPageIsAskedAgainAfter240Ticks) {
    bed.server.route("/privacy.mobile.html", {404, "gone"});
    PrivacyPolicy::INS();
    bed.tickUntil([&] { return Log::contains("[errorPrivacyLoad]:"); });
    // Counted from the logged failure: 200 ticks fall short of the 240, and the 100 allowed next
    // reach beyond them.
    bed.t().ticks(200);
    EXPECT_EQ(bed.requests("/privacy.mobile.html").size(), 1u);
    bed.tickUntil([&] { return bed.requests("/privacy.mobile.html").size() > 1; }, 100);
    EXPECT_EQ(bed.requests("/privacy.mobile.html").size(), 2u);
    EXPECT_EQ(PrivacyPolicy::INS().textField().text(), PrivacyPolicy::TXT_PLEASE_CONNECT);
}

TEST_F(PrivacyPolicyTest, RetriesStopWhenTheNoticeBarsScreenMovesOn) {
    bed.server.route("/privacy.mobile.html", {404, "gone"});
    auto screen = std::make_shared<Sprite>();
    // Two frames, stopped on the first, so that gotoAndStop(2) later plays the part of the screen
    // moving on.
    screen->setTimeline(std::make_shared<Timeline>(Timeline{2}), nullptr);
    screen->stop();
    bed.app().stage().addChild(screen);
    PrivacyPolicy::INS().EUzone(screen.get());
    bed.tickUntil([&] { return Log::contains("[errorPrivacyLoad]:"); });
    // Moves on after the failure but before the retry is due. The 300 ticks that follow would
    // otherwise include it.
    screen->gotoAndStop(2);
    bed.tickUntil([] { return false; }, 300);
    EXPECT_EQ(bed.requests("/privacy.mobile.html").size(), 1u);
}

// The screen moving on stops the retries only: a page already on its way is still shown.
TEST_F(PrivacyPolicyTest, APageOnItsWayWhenTheScreenMovesOnIsStillShown) {
    bed.server.route("/privacy.mobile.html", {200, pageOf(4000), "text/html"});
    // Long enough for the page to be still under way after the few ticks in which the screen moves
    // on.
    bed.server.setSlowDelayMs(600);
    bed.server.setFault(HttpFixture::Fault::Slow);
    auto screen = std::make_shared<Sprite>();
    screen->setTimeline(std::make_shared<Timeline>(Timeline{2}), nullptr);
    screen->stop();
    bed.app().stage().addChild(screen);
    PrivacyPolicy& policy = PrivacyPolicy::INS();
    policy.EUzone(screen.get());
    bed.t().ticks(2);
    screen->gotoAndStop(2);
    bed.t().ticks(2);
    EXPECT_EQ(policy.textField().text(), PrivacyPolicy::TXT_PLEASE_CONNECT);
    EXPECT_TRUE(bed.tickUntil(
        [&] { return policy.textField().text() != PrivacyPolicy::TXT_PLEASE_CONNECT; }, 400));
    EXPECT_EQ(bed.requests("/privacy.mobile.html").size(), 1u);
}

TEST_F(PrivacyPolicyTest, ACachedTextShowsAtOnceAndAFreshPageIsCleanedUp) {
    std::string cached = "<p>" + std::string(3100, 'c') + "</p>";
    // Must be in the folder before the first INS() of the run, since the text is expected straight
    // away, without a tick. Its 3100 characters are above the minimum length.
    ASSERT_TRUE(
        LengthPrefixedText::write(bed.files(), "privacyPolicyQuillmoor/privacypolicy.ptx", cached));
    std::string filler(3000, 'x');
    std::string page =
        "<html><head><title>Hidden title</title></head><body><p>First  line\there"
        "<br /><br /><br />next <a href=\"mailto:a@b.example\">write us</a> " +
        filler + "</p></body></html> trailing";
    bed.server.route("/privacy.mobile.html", {200, page, "text/html"});
    PrivacyPolicy& policy = PrivacyPolicy::INS();
    EXPECT_EQ(policy.textField().text().substr(0, 5), "ccccc");

    ASSERT_TRUE(bed.tickUntil([&] { return policy.textField().text().find("First") == 0; }));
    const std::string& text = policy.textField().text();
    // The page title, whatever follows the closing html tag, tabs and doubled spaces must all be
    // gone from the text.
    EXPECT_EQ(text.find("Hidden title"), std::string::npos);
    EXPECT_EQ(text.find("trailing"), std::string::npos);
    EXPECT_EQ(text.find('\t'), std::string::npos);
    EXPECT_EQ(text.find("  "), std::string::npos);
    // getTextFormat takes positions in characters while find() gives bytes, so the text before the
    // link is counted in code points. "write us" is 8 long.
    int link = HtmlText::codePointCount(text.substr(0, text.find("write us")));
    TextFormat f = policy.textField().getTextFormat(link, link + 8);
    EXPECT_EQ(f.color, 0xFF9715u);
    EXPECT_EQ(f.bold, true);
}

TEST_F(PrivacyPolicyTest, TheViewScrollsBetweenTheEndsOfTheTextAndCloses) {
    // Long enough to overflow the view; a text that fits would leave nothing to scroll.
    bed.server.route("/privacy.mobile.html", {200, pageOf(5500), "text/html"});
    PrivacyPolicy& policy = PrivacyPolicy::INS();
    ASSERT_TRUE(bed.tickUntil(
        [&] { return policy.textField().text() != PrivacyPolicy::TXT_PLEASE_CONNECT; }));
    policy.show(bed.app().stage());
    ASSERT_TRUE(policy.shown());
    double start = policy.textField().y();

    // Pulling down at the start does nothing; pulling up scrolls, and far up stops at the end.
    bed.t().pressAt({300, 300});
    bed.t().moveTo({300, 500});
    EXPECT_EQ(policy.textField().y(), start);
    bed.t().moveTo({300, 200});
    EXPECT_LT(policy.textField().y(), start);
    EXPECT_GT(policy.thumb().y(), -260);
    // A finger still down first goes back to 600, undoing 580 of the 680 pixels it last pulled,
    // then lifts and pulls again from 700 to 20. The last round stays at 20, so the text is left
    // pulled up against its end.
    for (int i = 0; i < 60; ++i) {
        bed.t().moveTo({300, 600});
        bed.t().releaseAt({300, 600});
        bed.t().pressAt({300, 700});
        bed.t().moveTo({300, 20});
    }
    bed.t().releaseAt({300, 20});
    // At the end the bottom edge of the text rests at y = 400, and the thumb has run from -260 to
    // 295.
    double end = 400 - policy.textField().height();
    EXPECT_DOUBLE_EQ(policy.textField().y(), end);
    EXPECT_DOUBLE_EQ(policy.thumb().y(), 295);

    // Released: moving the pointer scrolls no more.
    bed.t().moveTo({300, 400});
    EXPECT_DOUBLE_EQ(policy.textField().y(), end);

    // The wheel scrolls too, within the same ends: towards the player moves on, away goes back.
    bed.t().wheelAt({300, 300}, 3);
    double back = policy.textField().y();
    EXPECT_GT(back, end);
    EXPECT_GT(policy.thumb().y(), -260);
    EXPECT_LT(policy.thumb().y(), 295);
    bed.t().wheelAt({300, 300}, -3);
    EXPECT_DOUBLE_EQ(policy.textField().y(), end);
    // Far more than the way back needs, so this checks that the wheel stops at the start too.
    for (int i = 0; i < 400; ++i) bed.t().wheelAt({300, 300}, 30);
    EXPECT_DOUBLE_EQ(policy.textField().y(), start);
    EXPECT_DOUBLE_EQ(policy.thumb().y(), -260);

    DisplayObject* close = policy.view().find("btnClose");
    ASSERT_NE(close, nullptr);
    bed.t().tapAt(testing_support::TestApp::centreOf(*close));
    EXPECT_FALSE(policy.shown());
    // Once closed the wheel moves nothing.
    bed.t().wheelAt({300, 300}, -3);
    EXPECT_DOUBLE_EQ(policy.textField().y(), start);
}

}  // namespace

namespace {

// The page of our local consent server as it goes out: on one line.
std::string studioPage() {
    // If the file cannot be opened the loop does not run and the page stays empty, which the
    // length check in the test then catches.
    std::ifstream in(HS_SOURCE_DIR "/tools/devserver/privacy.mobile.html");
    std::string page, line;
    while (std::getline(in, line)) {
        // Drops the indent and blank lines, and getline has already taken the line end. Lines join
        // without a space: "a" and then "  b" give "ab".
        size_t text = line.find_first_not_of(" \t");
        if (text != std::string::npos) page += line.substr(text);
    }
    return page;
}

TEST_F(PrivacyPolicyTest, TheViewShowsOurStudiosPage) {
    std::string page = studioPage();
    ASSERT_GE(HtmlText::codePointCount(page), PrivacyPolicy::MIN_TEXT_LEN);
    bed.server.route("/privacy.mobile.html", {200, page, "text/html"});
    PrivacyPolicy& policy = PrivacyPolicy::INS();
    ASSERT_TRUE(bed.tickUntil(
        [&] { return policy.textField().text() != PrivacyPolicy::TXT_PLEASE_CONNECT; }));
    policy.show(bed.app().stage());
    bed.t().ticks(1);
    // rfind with position 0 tests for a prefix: the heading must be the very first text, with
    // nothing from the page's head before it.
    EXPECT_EQ(policy.textField().text().rfind("Starmane - Privacy Policy", 0), 0u);
    EXPECT_EQ(policy.textField().unknownGlyphCount(), 0);
}

}  // namespace

namespace {

// The page that froze the game for a minute: 405 KB of short runs.
TEST_F(PrivacyPolicyTest, AHostilePageIsCutAndShownInPagesThatScrollToItsEnd) {
    // The body repeats a 9-byte unit that shows two characters, one bold and one plain, so the
    // format changes at each character.
    std::string page = "<html><body>";
    while (page.size() < 405 * 1024) page += "<b>x</b>y";
    page += "</body></html>";
    bed.server.route("/privacy.mobile.html", {200, page, "text/html"});
    PrivacyPolicy& policy = PrivacyPolicy::INS();
    ASSERT_TRUE(bed.tickUntil([&] { return Log::contains("[PrivacyPolicy] the policy text of"); }));
    policy.show(bed.app().stage());
    ASSERT_TRUE(policy.pages().active());
    // The pages are measured over a number of ticks, and their total height can be relied on only
    // when that is done.
    ASSERT_TRUE(bed.tickUntil([&] { return policy.pages().measured(); }, 1000));

    // What is kept: the first 256 KB of the page's markup, every character in its format.
    std::string text = policy.pages().text();
    // Line breaks are taken out so that only the characters of the runs are counted.
    std::erase(text, '\n');
    EXPECT_GT(text.size(), 50000u);
    // 256 KB of 9-byte units give at most 58254 characters, and 2 more allow for a unit split by
    // the cut. The whole page would give about 92160, so an uncut text fails here.
    EXPECT_LE(text.size(), 2 * privacy::PolicyText::MAX_BYTES / 9 + 2);
    EXPECT_EQ(text.substr(0, 6), "xyxyxy");
    EXPECT_EQ(policy.textField().getTextFormat(0, 1).bold, true);
    EXPECT_EQ(policy.textField().getTextFormat(1, 2).bold, false);

    // Dragged to its end, only the pages near the screen have fields (these pages are short:
    // every change of format costs), and the end is the text's end.
    ASSERT_GT(policy.pages().pageCount(), 200);
    // Ends when the thumb reaches the bottom. The cap of 400 turns a view that cannot get there
    // into a failed check instead of an endless loop.
    for (int i = 0; i < 400 && policy.thumb().y() < 295; ++i) {
        bed.t().pressAt({300, 700});
        bed.t().moveTo({300, 20});
        bed.t().releaseAt({300, 20});
        // Checked after each drag, because fields of pages left behind must be given up on the way
        // and not just at the end.
        EXPECT_LE(policy.pages().fieldCount(), 30);
    }
    // With pages the scroll end comes from their total height plus 100, in place of the single
    // field's own height.
    EXPECT_DOUBLE_EQ(policy.textField().y(), 400 - (policy.pages().height() + 100));
    EXPECT_DOUBLE_EQ(policy.thumb().y(), 295);
    EXPECT_GE(policy.pages().fieldCount(), 1);

    // A fresh short page afterwards is one field again.
    policy.updText(pageOf(4000), true);
    EXPECT_FALSE(policy.pages().active());
    EXPECT_EQ(policy.pages().fieldCount(), 0);
}

}  // namespace
