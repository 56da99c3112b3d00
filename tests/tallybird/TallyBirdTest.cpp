// The client's start-up, gates, requests and events against a loopback promotion server.
#include "tallybird/TallyBird.h"

#include <gtest/gtest.h>

#include "platform/display/KeyEvent.h"
#include "platform/display/Shape.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/LengthPrefixedText.h"
#include "platform/web/NetworkMonitor.h"
#include "tallybird/utils/Data.h"
#include "tests/tallybird/TallyBirdBed.h"

using tallybird::TallyBird;
using tallybird_testing::TallyBirdBed;

namespace {

const char* AUTH = "getAuth/index";
const char* LIST = "campaign/viewMoreapps";

// Builds an authentication answer whose ids can be foretold: game i has campaign 10 + i and id 200
// + i, so two games give the list "10_200,11_201". With 0 games the answer is still a success,
// with an empty list. It always holds one interstitial and no banners.
std::string authAnswer(int games, int masterId = 77) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < games; ++i)
        list.push_back({{"campaign_id", 10 + i},
                        {"id_game", 200 + i},
                        {"title", "Game"},
                        {"icon_url", "x"},
                        {"market_url", "market://details?id=g" + std::to_string(i)},
                        {"icon_last_update", "2026-01-01 10:00:00"},
                        {"priority", i},
                        {"featured", 0}});
    nlohmann::json answer = {{"success", true},
                             {"master_id", masterId},
                             {"moreapps", {{"total", games}, {"games", list}}},
                             {"interstitials",
                              {{"games",
                                {{{"campaign_id", 5},
                                  {"game_id", 6},
                                  {"interstitial_creative_id", 7},
                                  {"market_url", "market://details?id=i"},
                                  {"creative_set", nlohmann::json::array()}}}},
                               {"frame_template", nlohmann::json::object()}}},
                             {"banners", {{"total", 0}, {"games", nlohmann::json::array()}}}};
    return answer.dump();
}

// The bed turns the monitor's polling off, so tests raise a change by hand. The client answers one
// with a new getAuth request, but only while its authentication gate is open.
void networkChange(TallyBirdBed& bed) {
    bed.app().service<platform::NetworkMonitor>().notifyChange();
}

}  // namespace

// The first start of a device whose player refused interest-based advertising tells the server
// nothing that identifies the device, and remembers that a start happened.
TEST(TallyBirdStartUp, FirstStartWithAdvertisingRefusedSendsNoIdentity) {
    TallyBirdBed bed;
    bed.consent().ageValue = 11;  // not to be used without consent
    bed.startClient();
    ASSERT_TRUE(bed.tickUntil([&] { return bed.requests(AUTH).size() == 1; }));
    // "null" and -1 are what the server gets for a missing identifier, a missing games list and an
    // age that may not be used; the 11 set above must not show up.
    EXPECT_EQ(TallyBirdBed::queryOf(bed.requests(AUTH)[0]),
              std::string("key=") + TallyBirdBed::KEY +
                  "&install=true&udid=null&instantiate=true&installed_games=null&age=-1");
    // An empty value is stored rather than nothing at all. That is how the next start knows it is
    // not the first and sends install=false.
    std::optional<platform::Value> stored = tallybird::Data::load("UDID");
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->isEmpty());
    EXPECT_EQ(bed.state().storageInstalledGames, nullptr);
    EXPECT_TRUE(platform::Log::contains("[TallyBird] Registered Device"));
    EXPECT_TRUE(platform::Log::contains("[TallyBird] \t\t+++INIT [v3.7]"));
}

// After the player allowed it, the advertising identifier is the device identifier; the first
// request of the run still lacks the installed games, a later one carries them.
TEST(TallyBirdStartUp, SecondStartWithAdvertisingAllowedSendsTheIdentifier) {
    TallyBirdBed bed;
    // This first run keeps the bed's default of refused advertising; the permission comes only
    // with the second run.
    bed.startClient();
    ASSERT_TRUE(bed.tickUntil([&] { return bed.requests(AUTH).size() == 1; }));
    bed.restart();
    bed.consent().iba = true;
    bed.consent().id = "ad-id 1";
    bed.consent().ageValue = "9";
    bed.startClient();
    ASSERT_TRUE(bed.tickUntil([&] { return bed.requests(AUTH).size() == 2; }));
    // Compared undecoded, to show that the blank in the identifier travels as %201 followed by
    // nothing else changed. The age was given as the text "9" and goes out as a number.
    EXPECT_EQ(bed.requests(AUTH)[1].query,
              std::string("r=getAuth/index&key=") + TallyBirdBed::KEY +
                  "&install=false&udid=ad-id%201&instantiate=true&installed_games=null&age=9");
    EXPECT_EQ(tallybird::Data::load("UDID")->asText(), "ad-id 1");
    // The list object exists by now, although the request above still said installed_games=null:
    // the request was put together without it.
    ASSERT_NE(bed.state().storageInstalledGames, nullptr);

    // The tests count 30 ticks to a second, so the 6 s gate takes 180 ticks and 181 is just past
    // it.
    bed.t().ticks(181);  // past the gate
    networkChange(bed);
    ASSERT_TRUE(bed.tickUntil([&] { return bed.requests(AUTH).size() == 3; }));
    // The maker's only game on this device is the client itself, so the list is its own key.
    EXPECT_EQ(TallyBirdBed::queryOf(bed.requests(AUTH)[2]),
              std::string("key=") + TallyBirdBed::KEY +
                  "&install=false&udid=ad-id 1&instantiate=true&installed_games=" +
                  TallyBirdBed::KEY + "&age=9");
}

// The identifier follows the consent: withdrawing it sends none from then on.
TEST(TallyBirdStartUp, WithdrawnConsentForgetsTheIdentifier) {
    TallyBirdBed bed;
    bed.consent().iba = true;
    bed.consent().id = "ad-1";
    bed.startClient();
    ASSERT_TRUE(bed.tickUntil([&] { return bed.requests(AUTH).size() == 1; }));
    // The search text runs from one "&" to the next, so a longer identifier that merely starts
    // with "ad-1" would not pass.
    EXPECT_NE(bed.requests(AUTH)[0].query.find("&install=true&udid=ad-1&"), std::string::npos);
    bed.restart();
    bed.consent().iba = false;
    bed.startClient();
    ASSERT_TRUE(bed.tickUntil([&] { return bed.requests(AUTH).size() == 2; }));
    EXPECT_NE(bed.requests(AUTH)[1].query.find("&install=false&udid=null&"), std::string::npos);
    // The stored identifier is overwritten with an empty value, so the old one cannot come back
    // from storage in a later run.
    EXPECT_TRUE(tallybird::Data::load("UDID")->isEmpty());
}

// Checks how the age is read: whole numbers and numeric text are taken (12, "15"), 7.9 is cut to
// 7, and text such as "1x" or an empty value gives 0. Without consent the age is -1 whatever was
// answered, so 0 means allowed but unknown.
TEST(TallyBirdStartUp, InitWithDataRunsOnceAndTheAgeNeedsConsent) {
    struct Case {
        bool iba;
        platform::Value age;
        int expected;
    };
    for (const Case& c :
         {Case{true, 12, 12}, Case{true, "15", 15}, Case{true, "1x", 0},
          Case{true, platform::Value(), 0}, Case{true, 7.9, 7}, Case{false, 12, -1}}) {
        TallyBirdBed bed;
        bed.consent().iba = c.iba;
        bed.consent().ageValue = c.age;
        bed.startClient();
        EXPECT_EQ(bed.state().age, c.expected);
        // startClient() has already done the start, so both calls must be turned away: the message
        // says so, and a single authentication request reaches the server.
        TallyBird::initByEvent();
        TallyBird::initWithData(TallyBirdBed::KEY, 1, 1);
        EXPECT_EQ(bed.state().bannerVersion, 1);
        EXPECT_EQ(bed.state().testEventText, "[TallyBird] already initiated");
        bed.settle();
        EXPECT_EQ(bed.requests(AUTH).size(), 1u);
    }
}

// ---- Authentication gate ----------------------------------------------------------------------

// A stored list from another version or a damaged disk (the list lives in the shared documents
// folder, so every start reads it again): keys out of 32 bits are left out, the rest of the list
// shows, and the client starts whole.
TEST(TallyBirdStartUp, AStoredListWithKeysOutOfRangeStillStartsTheClient) {
    TallyBirdBed bed;
    platform::FileStore files(bed.root() / "storage" / "documents");
    const std::string keys[] = {"99999999999_1", "2147483648_1", "-2147483649_1", "1_2"};
    std::string list;
    for (const std::string& key : keys) {
        std::string folder = "tallybirdmoreApps/" + key.substr(0, key.find('_')) + "/" +
                             key.substr(key.find('_') + 1) + "/";
        nlohmann::json info = {{"campaign_id", 1}, {"id_game", 2},      {"title", "Stored"},
                               {"icon_url", "x"},  {"market_url", "m"}, {"icon_loaded", false}};
        platform::LengthPrefixedText::write(files, folder + "info.jsn", info.dump());
        list += (list.empty() ? "" : ",") + key;
    }
    platform::LengthPrefixedText::write(
        files, std::string("tallybirdmoreApps/list_") + TallyBirdBed::KEY + ".jsn", list);

    bed.answer(AUTH, authAnswer(0));
    bed.startClient();
    ASSERT_NE(bed.state().moreGames, nullptr);
    ASSERT_NE(bed.state().interstitials, nullptr);
    EXPECT_EQ(bed.moreGames().count(), 1);
    EXPECT_EQ(bed.moreGames().getGameInfo(0)->key(), "1_2");
    EXPECT_TRUE(platform::Log::contains("the stored list names 3 damaged keys"));
    EXPECT_TRUE(bed.tickUntil([&] { return bed.requests(AUTH).size() == 1; }));
}

TEST(TallyBirdAuthGate, NetworkChangesInsideTheGateSendNothingMore) {
    TallyBirdBed bed;
    bed.server.hold();  // no answer: the gate alone decides
    bed.startClient();
    bed.t().ticks(60);
    networkChange(bed);
    bed.t().ticks(60);  // 2 s later
    networkChange(bed);
    bed.t().ticks(5);
    // 60 + 60 + 5 ticks are about 4.2 s. The value -1 means a request is out and the gate is shut,
    // so neither network change has sent anything.
    EXPECT_EQ(bed.state().getAuthLoaded, -1);
    bed.t().ticks(60);  // the 6 s have passed: the gate is open again
    // 185 ticks in all, past the 180 of the gate. The value 0 means open, without any answer
    // having come.
    EXPECT_EQ(bed.state().getAuthLoaded, 0);
    networkChange(bed);
    bed.t().ticks(2);
    bed.server.release();
    bed.settle();
    // One request from the start and one from the change after the gate opened; the two changes
    // inside it left no trace, not even a delayed request.
    EXPECT_EQ(bed.requests(AUTH).size(), 2u);
}

// An answer sets the gate to 1, which also blocks requests, but the 6 s timer set at the start is
// still running and puts it back to 0. The client can then ask again.
TEST(TallyBirdAuthGate, AnAnswerWithinSixSecondsLeavesTheGateToOpenAgain) {
    TallyBirdBed bed;
    bed.answer(AUTH, authAnswer(2));
    bed.startClient();
    ASSERT_TRUE(bed.tickUntil([&] { return bed.state().getAuthLoaded == 1; }));
    EXPECT_EQ(bed.state().master_id, 77);
    bed.t().ticks(181);
    EXPECT_EQ(bed.state().getAuthLoaded, 0);
    networkChange(bed);
    ASSERT_TRUE(bed.tickUntil([&] { return bed.requests(AUTH).size() == 2; }));
}

// An answer after the 6 s finds the gate open and closes it for the rest of the process.
TEST(TallyBirdAuthGate, AnAnswerAfterSixSecondsClosesTheGateForGood) {
    TallyBirdBed bed;
    bed.answer(AUTH, authAnswer(2));
    bed.server.hold();
    bed.startClient();
    // The request must have reached the held server before time moves on, so that its answer is
    // truly the late one.
    ASSERT_TRUE(bed.tickUntil([&] { return bed.requests(AUTH).size() == 1; }));
    bed.t().ticks(190);
    EXPECT_EQ(bed.state().getAuthLoaded, 0);
    bed.server.release();
    ASSERT_TRUE(bed.tickUntil([&] { return bed.state().getAuthLoaded == 1; }));
    // Longer than another full gate: the timer has already fired once and nothing is left to turn
    // the 1 back into 0, so the change below sends no request.
    bed.t().ticks(200);
    networkChange(bed);
    bed.t().ticks(5);
    bed.settle();
    EXPECT_EQ(bed.requests(AUTH).size(), 1u);
    EXPECT_EQ(bed.state().getAuthLoaded, 1);
}

// Whatever the answer, the gate closes; a bad answer ends its handler and nothing else.
TEST(TallyBirdAuthGate, FailedAndMalformedAnswersCloseTheGateAndAreLogged) {
    // An empty logged means the message is not checked. The master id is taken even from a refused
    // answer (5 in the first case) and stays 0 when the body cannot be parsed or has none.
    struct Case {
        std::string body;
        std::string logged;
        int masterId;
        bool listGateClosed = false;
    };
    for (const Case& c :
         {Case{R"({"success":false,"master_id":5})",
               "Cant't load the TallyBird API. Put a correct game key.", 5},
          Case{"{\"success\":tru", "parse_error", 0}, Case{"<html>oops</html>", "parse_error", 0},
          Case{R"({"success":true,"moreapps":"none"})", "", 0, true}}) {
        TallyBirdBed bed;
        bed.answer(AUTH, c.body);
        bed.startClient();
        ASSERT_TRUE(bed.tickUntil([&] { return bed.state().getAuthLoaded == 1; })) << c.body;
        bed.settle();
        EXPECT_EQ(bed.state().master_id, c.masterId) << c.body;
        EXPECT_FALSE(bed.state().moreGamesEnable) << c.body;
        if (!c.logged.empty()) {
            EXPECT_TRUE(platform::Log::contains(c.logged)) << c.body;
        }
        // The client goes on: the list may still be asked for once its gate opens, unless a
        // successful answer closed that gate.
        bed.t().ticks(50);
        TallyBird::showMoreGamesApp(bed.app().stage());
        // The result is left unused on purpose: in the last case no request may come, and the 100
        // rounds give a wrong one time to show itself.
        bed.tickUntil([&] { return bed.requests(LIST).size() == 1; }, 100);
        EXPECT_EQ(bed.requests(LIST).size(), c.listGateClosed ? 0u : 1u) << c.body;
    }
}

// Here the request itself fails. Refused, Status500 and Truncated leave the gate at -1, so only
// its timer opens it; Garbage is exempt from that check. Each fault must be noted with the name of
// the call and must not stop a later request from succeeding.
TEST(TallyBirdAuthGate, ServerFaultsAreLoggedAndLeaveTheGateToItsTimer) {
    using Fault = testing_support::HttpFixture::Fault;
    for (Fault fault : {Fault::Refused, Fault::Status500, Fault::Truncated, Fault::Garbage}) {
        TallyBirdBed bed;
        bed.answer(AUTH, authAnswer(3));
        bed.server.setFault(fault);
        bed.startClient();
        ASSERT_TRUE(bed.tickUntil([&] { return bed.state().requests.empty(); })) << int(fault);
        EXPECT_FALSE(bed.state().moreGamesEnable);
        EXPECT_NE(bed.state().testEventText.find("getAuth"), std::string::npos)
            << bed.state().testEventText;
        if (fault != Fault::Garbage) {
            EXPECT_EQ(bed.state().getAuthLoaded, -1) << int(fault);
        }
        bed.server.setFault(Fault::None);
        // With the server well again, the timer has to open the gate before the network change can
        // ask; the proper answer then enables the screen.
        bed.t().ticks(181);
        networkChange(bed);
        ASSERT_TRUE(bed.tickUntil([&] { return bed.state().moreGamesEnable; })) << int(fault);
    }
}

// ---- More-games list and screen ----------------------------------------------------------------

TEST(TallyBirdMoreGames, AnEmptyListDisablesTheScreenAndClosesIt) {
    TallyBirdBed bed;
    bed.answer(AUTH, authAnswer(3));
    bed.startClient();
    ASSERT_TRUE(bed.tickUntil([&] { return bed.state().moreGamesEnable; }));
    // Each game is written as campaign id, underscore, game id, joined by commas in the order of
    // the answer.
    EXPECT_EQ(bed.state().moreGamesAppList, "10_200,11_201,12_202");
    TallyBird::showMoreGamesApp(bed.app().stage());
    ASSERT_TRUE(bed.moreGames().shown());

    // The next authentication answer replaces the three games with none while the screen is open.
    // That has to switch the screen off, close it and raise the dismissed event exactly once.
    bed.answer(AUTH, authAnswer(0));
    bed.t().ticks(181);
    networkChange(bed);
    ASSERT_TRUE(bed.tickUntil([&] { return !bed.state().moreGamesEnable; }));
    EXPECT_FALSE(bed.moreGames().shown());
    EXPECT_EQ(bed.events, std::vector<std::string>{TallyBird::MOREAPPS_DISMISSED});
}

// Before any list: nothing in the first 1.5 s, then one list request however often the player
// presses, and the screen opens only once an authentication answer enabled it.
TEST(TallyBirdMoreGames, TheListGateSendsOneRequestAndTheScreenWaitsForAList) {
    TallyBirdBed bed;
    bed.server.hold();
    bed.startClient();
    // Presses at ticks 0, 10, 20 and 30, the last one at 1 s, all fall before the list gate opens
    // at 1.5 s.
    for (int i = 0; i < 4; ++i) {
        TallyBird::showMoreGamesApp(bed.app().stage());
        bed.t().ticks(10);
    }
    EXPECT_TRUE(bed.requests(LIST).empty());
    bed.t().ticks(10);  // 1.5 s after start-up
    // Now 50 ticks in. The first press sends the request and shuts the gate; the one right after
    // it and the one a second later must add none.
    TallyBird::showMoreGamesApp(bed.app().stage());
    TallyBird::showMoreGamesApp(bed.app().stage());
    bed.t().ticks(30);
    TallyBird::showMoreGamesApp(bed.app().stage());
    EXPECT_FALSE(bed.moreGames().shown());

    bed.answer(LIST, authAnswer(2));  // no "games" at its top: raises, still closes the gate
    bed.answer(AUTH, authAnswer(2));
    bed.server.release();
    ASSERT_TRUE(bed.tickUntil([&] { return bed.state().moreGamesEnable; }));
    bed.settle();
    EXPECT_EQ(bed.requests(LIST).size(), 1u);
    // Set to 1 although reading the answer raised an error, so the presses below do not ask for
    // the list again.
    EXPECT_EQ(bed.state().moreGameListloaded, 1);
    EXPECT_TRUE(platform::Log::contains("TallyBird.getMoreApps: "));

    TallyBird::showMoreGamesApp(bed.app().stage());
    EXPECT_TRUE(bed.moreGames().shown());
    bed.t().ticks(60);
    TallyBird::showMoreGamesApp(bed.app().stage());
    bed.settle();
    EXPECT_EQ(bed.requests(LIST).size(), 1u);
    auto impressions = bed.requests("sendData/moreappsImpression");
    // Both showings are reported, the second one included although the screen had been shown
    // before. The ids come from the authentication answer, since the list answer could not be
    // used.
    ASSERT_EQ(impressions.size(), 2u);
    EXPECT_EQ(TallyBirdBed::queryOf(impressions[0]),
              "id_campaigns=10_200,11_201&master_id=77&device_id=null");
}

// A list answer has "games" at its top level, unlike the authentication answer. It fills the
// screen with one game, but only an authentication answer sets moreGamesEnable. Ids may be text or
// numbers: "4" and 9 give "4_9".
TEST(TallyBirdMoreGames, AListAnswerFeedsTheScreenWithoutEnablingIt) {
    TallyBirdBed bed;
    bed.answer(LIST, R"({"total":1,"games":[{"campaign_id":"4","id_game":9}]})");
    bed.startClient();
    bed.t().ticks(50);
    TallyBird::showMoreGamesApp(bed.app().stage());
    ASSERT_TRUE(bed.tickUntil([&] { return bed.state().moreGameListloaded == 1; }));
    EXPECT_EQ(bed.state().moreGamesAppList, "4_9");
    ASSERT_EQ(bed.moreGames().count(), 1);
    EXPECT_FALSE(bed.state().moreGamesEnable);
    EXPECT_EQ(bed.requests(LIST)[0].query, std::string("r=campaign/viewMoreapps&key=") +
                                               TallyBirdBed::KEY + "&installed_games=null&age=-1");
}

// The client hears back and menu first: an open screen closes and the key goes no further.
TEST(TallyBirdMoreGames, BackAndMenuCloseAnOpenScreenAndStopThere) {
    TallyBirdBed bed;
    bed.answer(AUTH, authAnswer(2));
    bed.startClient();
    ASSERT_TRUE(bed.tickUntil([&] { return bed.state().moreGamesEnable; }));
    int gameHeard = 0;
    // Stands for the game's own key handling. It counts a key only if the client let it through.
    bed.app().stage().addEventListener(platform::KeyEvent::KEY_DOWN,
                                       [&](platform::Event&) { ++gameHeard; });
    for (int key : {platform::Keyboard::BACK, platform::Keyboard::MENU}) {
        TallyBird::showMoreGamesApp(bed.app().stage());
        // Cleared after opening, so what remains is what the key itself caused.
        bed.events.clear();
        bool notPrevented = bed.app().stage().keyDown(key);
        // keyDown() gives false when a listener prevented the default action. The client does that
        // for back, but not for menu, even though both close the screen.
        EXPECT_EQ(notPrevented, key != platform::Keyboard::BACK);
        EXPECT_FALSE(bed.moreGames().shown());
        EXPECT_EQ(bed.events, std::vector<std::string>{TallyBird::MOREAPPS_DISMISSED});
        EXPECT_EQ(gameHeard, 0);
    }
    // Closed: the key reaches the game, and back still never leaves from here.
    bed.events.clear();
    EXPECT_FALSE(bed.app().stage().keyDown(platform::Keyboard::BACK));
    EXPECT_TRUE(bed.app().stage().keyDown(platform::Keyboard::MENU));
    // One for each key: with the screen closed the client no longer stops them, yet it still
    // prevents back's default action.
    EXPECT_EQ(gameHeard, 2);
    EXPECT_TRUE(bed.events.empty());
}

// ---- Reports ---------------------------------------------------------------------------------

TEST(TallyBirdReports, MoreGamesClickOpensTheStoreThenReports) {
    TallyBirdBed bed;
    bed.consent().iba = true;
    bed.consent().id = "dev/1";
    bed.answer(AUTH, authAnswer(1, 31));
    bed.startClient();
    // The click report carries the master id, so the authentication answer must be in before the
    // click.
    ASSERT_TRUE(bed.tickUntil([&] { return bed.state().master_id == 31; }));
    // If the event were never raised this check would not run at all; the comparison of bed.events
    // below covers that.
    TallyBird::DISPACHER().addEventListener(TallyBird::MOREAPPS_CLICKED, [&](platform::Event&) {
        EXPECT_TRUE(bed.opened.empty());  // the event comes before the store link
    });
    TallyBird::moreAppSendClick(12, 345, "market://details?id=com.quillmoor.ponies");
    bed.settle();
    EXPECT_EQ(bed.events, std::vector<std::string>{TallyBird::MOREAPPS_CLICKED});
    // A desktop has no store app: the store's web page for the game opens.
    EXPECT_EQ(bed.opened,
              std::vector<std::string>{
                  "https://play.google.com/store/apps/details?id=com.quillmoor.ponies"});
    auto clicks = bed.requests("sendData/moreappsClick");
    ASSERT_EQ(clicks.size(), 1u);
    // Compared undecoded to show that the slash in the identifier is sent as %2F.
    EXPECT_EQ(clicks[0].query,
              "r=sendData/moreappsClick&id_campaign=12&game_id=345&master_id=31&device_id=dev%2F1");
}

// Without interstitial data a showing raises no event and sends no report. With data, each showing
// does both, and the answer to the report may bring the interstitials to use next.
TEST(TallyBirdReports, InterstitialImpressionNeedsDataAndTakesTheServersNextOne) {
    TallyBirdBed bed;
    TallyBird::showInterstitialAds(bed.app().stage());  // before start-up: nothing at all
    bed.startClient();
    TallyBird::showInterstitialAds(bed.app().stage());
    bed.settle();
    EXPECT_TRUE(bed.events.empty());
    EXPECT_TRUE(bed.requests("sendData/interstitialImpression").empty());

    // Data is handed in directly because no authentication answer was set; for the same reason the
    // report below has master_id=0.
    bed.interstitials().newGamesListFromServer(nlohmann::json::parse(
        R"({"games":[{"campaign_id":5,"game_id":"6","interstitial_creative_id":7,
            "market_url":"https://example.org/g"}]})"));
    bed.answer("sendData/interstitialImpression",
               R"({"result":"ok","interstitials":{"games":[{"campaign_id":8}]}})");
    TallyBird::showInterstitialAds(bed.app().stage(), 300);
    TallyBird::showInterstitialAds(bed.app().stage(), 300);
    bed.settle();
    EXPECT_EQ(bed.events, (std::vector<std::string>{TallyBird::INTERSTITIAL_DISPLAYED,
                                                    TallyBird::INTERSTITIAL_DISPLAYED}));
    auto sent = bed.requests("sendData/interstitialImpression");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(TallyBirdBed::queryOf(sent[0]),
              std::string("id_campaign=5&master_id=0&interstitial_creative_id=7&game_id=6&key=") +
                  TallyBirdBed::KEY + "&device_id=null&age=-1");
    // The first report named campaign 5; the "interstitials" part of the answer has since replaced
    // the data with campaign 8.
    ASSERT_TRUE(bed.interstitials().DATA().has_value());
    EXPECT_EQ((*bed.interstitials().DATA())["games"][0]["campaign_id"], 8);

    bed.events.clear();
    nlohmann::json game = (*bed.interstitials().DATA())["games"][0];
    TallyBird::interstitialClick(&game);
    // A click without a game still raises the event but has nothing to report, hence two events
    // and one request.
    TallyBird::interstitialClick(nullptr);
    bed.settle();
    EXPECT_EQ(bed.events, (std::vector<std::string>{TallyBird::INTERSTITIAL_CLICKED,
                                                    TallyBird::INTERSTITIAL_CLICKED}));
    EXPECT_EQ(bed.requests("sendData/interstitialClick").size(), 1u);
}

// A placement asks for banners only after start-up and a short delay. Clicks go out as a form post
// and impressions as queries, in two forms: one campaign with its game, or a whole list.
TEST(TallyBirdReports, BannerPlacementAsksForASetAndTheClickIsAFormPost) {
    TallyBirdBed bed;
    auto holder = std::make_shared<platform::DisplayContainer>();
    TallyBird::show("vertical", 0, 0, 300, 780, *holder, 18, 28, 264, 742);
    bed.t().ticks(10);
    EXPECT_TRUE(bed.requests("campaign/view").empty());  // never before start-up
    bed.startClient();
    bed.answer("campaign/view", R"({"total":1})");
    TallyBird::show("vertical", 0, 0, 300, 780, *holder, 18, 28, 264, 742);
    bed.t().ticks(2);
    EXPECT_TRUE(bed.requests("campaign/view").empty());  // 100 ms later
    bed.settle();
    // The delay runs on ticks, and settle() may return at once while no request is out yet. These
    // ticks carry it past the 100 ms, and the second settle() waits for the answer.
    bed.t().ticks(4);
    bed.settle();
    // One request, not two: the placement made before start-up was dropped, not kept for later.
    ASSERT_EQ(bed.requests("campaign/view").size(), 1u);
    EXPECT_TRUE(platform::Log::contains("TallyBird.getCampaign: {\"total\":1}"));

    TallyBird::bannerClick("345", std::nullopt, 12, 31);
    TallyBird::impressionBannerV2(12, 345);
    TallyBird::impressionBannerV1(nlohmann::json::parse(
        R"({"games":[{"campaign_id":1,"game_id":2},{"campaign_id":"3","game_id":4}]})"));
    bed.settle();
    auto click = bed.requests("sendData/click");
    ASSERT_EQ(click.size(), 1u);
    EXPECT_EQ(click[0].method, "POST");
    // The click uses the master id passed in the call, 31, while the impressions below use the
    // client's own, still 0 without an authentication answer.
    EXPECT_EQ(click[0].body, "id_game=345&device_id=null&creative_id=12&master_id=31");
    auto impressions = bed.requests("sendData/impression");
    ASSERT_EQ(impressions.size(), 2u);
    std::vector<std::string> queries = {TallyBirdBed::queryOf(impressions[0]),
                                        TallyBirdBed::queryOf(impressions[1])};
    // The two impressions may arrive in either order. Sorting puts "id_campaign=" before
    // "id_campaigns=", as "=" comes before "s".
    std::sort(queries.begin(), queries.end());
    EXPECT_EQ(queries[0], "id_campaign=12&master_id=0&device_id=null&game_id=345");
    EXPECT_EQ(queries[1], "id_campaigns=1_2,3_4&master_id=0&device_id=null");
}

// The flag follows the application's state in both directions and is read straight after each
// change, with no extra ticks from the test.
TEST(TallyBirdReports, BackgroundAndForegroundAreFollowed) {
    TallyBirdBed bed;
    bed.startClient();
    bed.t().background();
    EXPECT_TRUE(bed.state().appDeactivatedNow);
    bed.t().foreground();
    EXPECT_FALSE(bed.state().appDeactivatedNow);
}

// ---- Hostile answers ----------------------------------------------------------------------------

namespace {

// Interstitial data the view can lay out: a game with a creative and a template.
nlohmann::json showableInterstitials() {
    return nlohmann::json::parse(R"({
      "games": [ { "campaign_id": 5, "game_id": 6, "interstitial_creative_id": 7,
                   "market_url": "market://details?id=i",
                   "creative_set": [ { "ratio": 150, "creative_url": "http://127.0.0.1:9/c.png" } ] } ],
      "frame_template": { "fill_width": 80, "fill_height": 90, "x_align": "center",
                          "y_align": "center", "bg_color": 0, "bg_alpha": 70,
                          "pic_frame": "default", "pic_btn_close": "default",
                          "btn_close_x": 100, "btn_close_y": 0 } })");
}

std::string authWithInterstitials(const nlohmann::json& interstitials) {
    nlohmann::json answer = nlohmann::json::parse(authAnswer(0));
    answer["interstitials"] = interstitials;
    return answer.dump();
}

// The game's screen: one colour over the whole stage, so a dimmed or covered screen shows in the
// drawn picture (and a blank picture fails).
constexpr std::uint32_t GAME_COLOUR = 0xFF3366CC;
void gameScreen(TallyBirdBed& bed) {
    auto screen = std::make_shared<platform::Shape>();
    screen->setName("gameScreen");
    screen->graphics().beginFill(GAME_COLOUR & 0xFFFFFF);
    screen->graphics().drawRect(0, 0, 1280, 768);
    bed.app().stage().addChild(screen);
}
bool gameScreenShowsUncovered(TallyBirdBed& bed) {
    const platform::BitmapData& frame = bed.t().backend().frame();
    for (auto [x, y] : {std::pair{10, 10}, {640, 384}, {1270, 760}, {1100, 60}})
        if (frame.getPixel32(x, y) != GAME_COLOUR) return false;
    return bed.app().stage().getChildByName("gameScreen")->visible();
}

}  // namespace

// Answers a hostile or broken server may give, route by route. An interstitial that cannot be
// laid out would dim the screen with no close button, on every final screen and, stored, after
// every restart: it is never shown. A more-games answer whose games are not a list is the same
// error as one without games.
TEST(TallyBirdHostileAnswers, EachRouteRefusesWhatWouldStrandThePlayer) {
    nlohmann::json noTemplate = showableInterstitials();
    noTemplate.erase("frame_template");
    nlohmann::json templateNotARecord = showableInterstitials();
    templateNotARecord["frame_template"] = "default";
    nlohmann::json noCreatives = showableInterstitials();
    noCreatives["games"][0]["creative_set"] = nlohmann::json::array();
    nlohmann::json creativesNotAList = showableInterstitials();
    creativesNotAList["games"][0]["creative_set"] = 150;

    enum class Check { NothingCoversTheScreen, ListError };
    struct Case {
        const char* name;
        const char* route;
        std::string body;
        Check check;
    };
    const std::string impression = "sendData/interstitialImpression";
    const Case cases[] = {
        {"auth: interstitial without template", AUTH, authWithInterstitials(noTemplate),
         Check::NothingCoversTheScreen},
        {"auth: template that is not a record", AUTH, authWithInterstitials(templateNotARecord),
         Check::NothingCoversTheScreen},
        {"auth: game without creatives", AUTH, authWithInterstitials(noCreatives),
         Check::NothingCoversTheScreen},
        {"auth: creatives that are not a list", AUTH, authWithInterstitials(creativesNotAList),
         Check::NothingCoversTheScreen},
        {"impression: next interstitial without template", impression.c_str(),
         nlohmann::json{{"result", "ok"}, {"interstitials", noTemplate}}.dump(),
         Check::NothingCoversTheScreen},
        {"more-games list: games a record", LIST, R"({"total":1,"games":{"campaign_id":1}})",
         Check::ListError},
        {"more-games list: games a number", LIST, R"({"total":1,"games":5})", Check::ListError},
        {"more-games list: games a text", LIST, R"({"total":1,"games":"1_2"})", Check::ListError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TallyBirdBed bed;
        if (std::string(c.route) == AUTH)
            bed.answer(AUTH, c.body);
        else if (c.check == Check::ListError)
            bed.answer(AUTH, R"({"success":false})");  // no list with it: the list gate opens
        else
            bed.answer(AUTH, authWithInterstitials(showableInterstitials()));
        if (std::string(c.route) != AUTH) bed.answer(c.route, c.body);
        gameScreen(bed);
        bed.startClient();
        ASSERT_TRUE(bed.tickUntil([&] { return bed.state().getAuthLoaded == 1; }));
        bed.settle();

        if (c.check == Check::ListError) {
            bed.t().ticks(50);  // the list gate opens 1.5 s after start-up
            TallyBird::showMoreGamesApp(bed.app().stage());
            ASSERT_TRUE(bed.tickUntil([&] { return bed.requests(LIST).size() == 1; }));
            bed.settle();
            EXPECT_TRUE(platform::Log::contains(std::string("TallyBird.getMoreApps: ") + c.body));
            EXPECT_EQ(bed.state().moreGameListloaded, 1);
            EXPECT_EQ(bed.moreGames().count(), 0);
            EXPECT_FALSE(bed.moreGames().shown());
            continue;
        }
        if (std::string(c.route) != AUTH) {
            // The first interstitial shows as sent; the impression's answer brings the next.
            TallyBird::showInterstitialAds(bed.app().stage());
            ASSERT_TRUE(bed.tickUntil([&] { return bed.interstitials().view().onScreen(); }));
            bed.settle();
            bed.interstitials().hide();
        }
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start == 0 ? "as answered" : "read back after a restart");
            if (start == 1) {
                bed.server.setFault(testing_support::HttpFixture::Fault::Refused);
                bed.restart();
                gameScreen(bed);
                bed.startClient();
            }
            TallyBird::showInterstitialAds(bed.app().stage());
            bed.t().ticks(60);
            EXPECT_FALSE(bed.interstitials().view().onScreen());
            EXPECT_TRUE(gameScreenShowsUncovered(bed));
        }
    }
}
