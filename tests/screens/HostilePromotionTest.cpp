// The game against a hostile promotion server on loopback: answers of each route that are far
// larger than any screen shows, and pictures of the largest size the runtime takes. The game
// ticks through each on the headless backend from launch to the title and its more-games
// screen; what the client keeps must stay what its screens can show. (How long the ticks take
// with such answers is measured in bench/PromotionPicturesBench.cpp.)
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "game/GameRoot.h"
#include "localization/LocTALLYBIRD.h"
#include "localization/LocalizationGAMETITLE.h"
#include "platform/core/Log.h"
#include "platform/display/KeyEvent.h"
#include "platform/render/BitmapData.h"
#include "platform/render/ImageCodec.h"
#include "platform/storage/Storage.h"
#include "platform/web/NetworkMonitor.h"
#include "platform/web/Web.h"
#include "privacy/ConsentSettings.h"
#include "tallybird/TallyBird.h"
#include "tallybird/TallyBirdState.h"
#include "tallybird/banner/TallyBirdBanner.h"
#include "tallybird/construct/Frame1.h"
#include "tallybird/moreGamesApp/MoreGamesApp.h"
#include "tallybird/utils/Path.h"
#include "tests/support/HttpFixture.h"
#include "tests/support/TestApp.h"

namespace {
using nlohmann::json;
using testing_support::HttpFixture;

// Encodes a square of one colour as PNG bytes, held in a string because the server's routes take
// their bodies as strings. A side of 4096 decodes to 16,777,216 pixels, whatever the size of the
// encoded file.
std::string pngOf(int side, std::uint32_t argb) {
    platform::BitmapData picture(side, side, false, argb);
    std::vector<std::uint8_t> bytes = platform::ImageCodec::encodePng(picture);
    return std::string(bytes.begin(), bytes.end());
}

// Ids, titles and priorities all follow the index, so an entry tells its place in the list: the
// first is number 0. Entries 0, 5, 10 and so on are featured. The icon is a complete URL here,
// unlike in bannerSet.
json moreGames(int n, const std::string& iconUrl) {
    json games = json::array();
    for (int i = 0; i < n; ++i)
        games.push_back({{"campaign_id", 5},
                         {"id_game", i},
                         {"title", "A game of ours, number " + std::to_string(i)},
                         {"icon_url", iconUrl},
                         {"icon_last_update", "2026-12-01 10:00:00"},
                         {"market_url", "market://details?id=com.example.g" + std::to_string(i)},
                         {"priority", i},
                         {"featured", i % 5 == 0 ? 1 : 0}});
    return {{"total", n}, {"games", games}};
}

// The icon is a bare file name, served by the routes under /images/uploads/. Ids start at 100, so
// game 0 of the set has id 100.
json bannerSet(int n, const std::string& icon) {
    json games = json::array();
    for (int i = 0; i < n; ++i)
        games.push_back({{"game_id", 100 + i},
                         {"campaign_id", 3},
                         {"icon", icon},
                         {"market_url", "market://details?id=com.example.b" + std::to_string(i)},
                         {"name", "Banner game " + std::to_string(i)}});
    return {{"total", n}, {"games", games}};
}

// Joins both lists into one getAuth answer. launch() waits for the master_id of 9, so changing it
// here means changing it there.
std::string auth(const json& more, const json& banners) {
    return json{{"success", true},  {"master_id", 9},      {"banners", banners},
                {"moreapps", more}, {"image_h", "bg.png"}, {"image_v", "bg.png"}}
        .dump();
}

class HostilePromotion : public testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        // Two random numbers in the name keep runs at the same time out of each other's storage.
        _root = std::filesystem::temp_directory_path() /
                ("hs-hostile-" + std::to_string(random()) + std::to_string(random()));
        platform::Log::setQuiet(true);
        small = pngOf(48, 0xFF55AA33);
        server.route("/images/uploads/small.png", {200, small, "image/png"});
        server.route("/images/uploads/bg.png", {200, small, "image/png"});
        server.route("/small.png", {200, small, "image/png"});
    }
    void TearDown() override {
        // The game must be gone before its storage folder is deleted. The error code keeps a
        // failed deletion from throwing.
        close();
        platform::Log::setQuiet(false);
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    // Starts a fresh game against the fixture. Both server addresses are set before start(), so
    // that no request of the starting game goes to another host.
    void launch() {
        close();
        platform::DeviceInfo device;
        device.storageRoot = _root;
        device.watchesNetwork = false;
        t = std::make_unique<testing_support::TestApp>(1280, 768, device);
        // Nothing is expected to answer on port 1, so consent requests stay away from the
        // promotion server.
        privacy::ConsentSettings::setServerBase("http://127.0.0.1:1/");
        tallybird::Path::setBase(server.url("/"));
        game = std::make_shared<game::GameRoot>(t->app(), game::GameServices::desktop(t->app()));
        t->stage().addChild(game);
        game->start();
        ASSERT_TRUE(tickUntil([&] { return game->currentLabel() == "title"; }, 1500));
        // The title can show before the promotion answer is in. A master_id of 9 proves that the
        // answer was read, not just sent.
        ASSERT_TRUE(tickUntil([&] { return client().master_id == 9; }, 600));
    }
    // Can be called repeatedly: without a game it returns at once, which is the case in TearDown
    // after a finished test. The game goes before the app it was built on.
    void close() {
        if (!game) return;
        game->gotoAndStop("title");
        t->ticks(2);
        game.reset();
        t.reset();
    }
    // The condition is tested before each tick, so one that already holds costs none, and once
    // more after the loop, so one met on the last tick still counts. It may therefore run twice in
    // a row and should change nothing.
    bool tickUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) {
            t->app().service<platform::Web>().wait(5);
            t->ticks(1);
        }
        return done();
    }
    tallybird::TallyBirdState& client() { return tallybird::TallyBird::state(); }
    // Needs a banner of this type in the client's state, as the result of the cast is dereferenced
    // directly.
    tallybird::TallyBirdBanner& banner() {
        return *dynamic_cast<tallybird::TallyBirdBanner*>(client().banner.get());
    }
    // Counts requests whose path starts with the prefix, over the whole life of the server. For
    // the share of one launch, subtract an earlier count.
    std::size_t fetched(const std::string& prefix) {
        std::size_t n = 0;
        for (const auto& r : server.received()) n += r.path.rfind(prefix, 0) == 0;
        return n;
    }

    // Declared first, so it is destroyed last, after the app and the game that send it requests.
    HttpFixture server;
    std::string small;
    std::unique_ptr<testing_support::TestApp> t;
    std::shared_ptr<game::GameRoot> game;

    std::filesystem::path _root;
};

TEST_F(HostilePromotion, HugeAnswersOfEachRouteLeaveWhatTheScreensShow) {
    const std::string big = pngOf(4096, 0xFF2266BB);
    server.route("/images/uploads/big.png", {200, big, "image/png"});
    server.route("/big.png", {200, big, "image/png"});
    // Both limits are read from the client's own classes, so the expectations follow when a limit
    // changes.
    const int moreCap = int(tallybird::MoreGamesApp::MAX_ENTRIES);
    const int bannerCap = int(tallybird::TallyBirdBanner::MAX_GAMES);
    struct Case {
        const char* what;
        std::string authAnswer;
        std::string campaignAnswer;
        int moreGames;  // entries kept
    };
    // The first three cases each enlarge one answer and keep the others at 3 games, so a failure
    // points to one list. The last keeps the lists short and enlarges the pictures; its 12 entries
    // must fit within MAX_ENTRIES to be kept whole.
    const std::vector<Case> cases = {
        {"getAuth/index: a more-games list of 2,000 games (about 600 KB)",
         auth(moreGames(2000, server.url("/small.png")), bannerSet(3, "small.png")),
         bannerSet(3, "small.png").dump(), moreCap},
        {"getAuth/index: a banner set of 3,000 games",
         auth(moreGames(3, server.url("/small.png")), bannerSet(3000, "small.png")),
         bannerSet(3, "small.png").dump(), 3},
        {"campaign/view: a banner set of 4,000 games",
         auth(moreGames(3, server.url("/small.png")), bannerSet(3, "small.png")),
         bannerSet(4000, "small.png").dump(), 3},
        {"pictures: every icon 4096 x 4096",
         auth(moreGames(12, server.url("/big.png")), bannerSet(3, "big.png")),
         bannerSet(3, "big.png").dump(), 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.route("/index.php?r=getAuth/index", {200, c.authAnswer, "application/json"});
        server.route("/index.php?r=campaign/view", {200, c.campaignAnswer, "application/json"});
        server.route("/index.php?r=campaign/viewMoreapps",
                     {200, moreGames(3, server.url("/small.png")).dump(), "application/json"});
        // Each launch is a first start: nothing stored.
        std::filesystem::remove_all(_root);
        // The server outlives each case, so the count starts from here, before the launch can
        // fetch anything. The limit below is 3 * 4 + 2 = 14 pictures per case. Icons of the
        // more-games list come from the server's root and are not counted.
        std::size_t iconsBefore = fetched("/images/uploads/");
        launch();

        // The more-games screen opens with the first entries of the list.
        ASSERT_TRUE(client().moreGamesEnable);
        ASSERT_TRUE(t->tap("game.title.moreBtn"));
        ASSERT_TRUE(client().moreGames->shown());
        tallybird::MoreGamesApp& more = *client().moreGames;
        EXPECT_EQ(more.count(), c.moreGames);
        // Number 0 in front shows that a list over the limit loses its tail and not its head.
        EXPECT_EQ(more.getGameInfo(0)->title, "A game of ours, number 0");
        // Its icons come, no larger than their rows show them.
        ASSERT_TRUE(tickUntil([&] { return more.getGameInfo(0)->icon_bmp != nullptr; }, 900));
        // Only the first icon was waited for; entries whose picture has not arrived are passed
        // over.
        for (int i = 0; i < more.count(); ++i)
            if (const auto& icon = more.getGameInfo(i)->icon_bmp) {
                EXPECT_LE(std::max(icon->width(), icon->height()), more.iconSide()) << i;
            }
        t->press(platform::Keyboard::BACK);

        // The banner holds the first games of its sets and loads only the icons it can show.
        game->gotoAndStop("final");
        // Running out of ticks is no failure here, as the upper limits below are checked either
        // way.
        tickUntil([&] { return client().requests.empty() && banner().built(); }, 900);
        // A set that has not arrived is no JSON object, and looking up "games" in it would throw.
        for (const json* set : {&banner().dataLoaded, &banner().dataNextLoaded})
            if (set->is_object()) {
                EXPECT_LE((*set)["games"].size(), std::size_t(bannerCap));
            }
        EXPECT_LE(banner().icons.size(), 3u);
        EXPECT_LE(banner().iconsNext.size(), 3u);
        // The condition is never true, so this simply runs 90 ticks, giving icons still on their
        // way time to load.
        tickUntil([&] { return false; }, 90);
        for (const auto& icon : banner().icons)
            if (platform::Bitmap* p = icon->picture(); p && p->bitmapData()) {
                // Checking the width is enough, since every picture served is square. A 4096 icon
                // must have been scaled down to pass.
                EXPECT_LE(p->bitmapData()->width(), 2 * int(tallybird::TallyBirdBanner::ICON_SIZE));
            }
        // Three icons for each set that arrived, and the two backgrounds.
        EXPECT_LE(fetched("/images/uploads/") - iconsBefore, 3u * 4u + 2u);
        // The next case deletes the storage folder before it calls launch(), so the game has to be
        // closed here already.
        close();
    }
}

}  // namespace
