// Play sessions of the game against the local development server, as ./run starts it. One
// goes through launch, the more-games screen twice, a level and the final screen while the
// server records every request of the cross-promotion client; the test prints them and checks
// the protocol's shape. The other looks at what the server's games look like on screen: the
// more-games screen from the title, the house interstitial and the banner on the final screen,
// and the banner in the leave dialog and back on the final screen after it, each checked by its
// pixels where it stands (with HS_SCREENSHOTS set, the banner pictures are written for
// docs/screenshots/).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "game/GameRoot.h"
#include "localization/LocTALLYBIRD.h"
#include "localization/LocalizationGAMETITLE.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/KeyEvent.h"
#include "platform/library/Library.h"
#include "platform/storage/Storage.h"
#include "platform/text/TextField.h"
#include "platform/web/NetworkMonitor.h"
#include "platform/web/Web.h"
#include "privacy/AdId.h"
#include "privacy/BootUp.h"
#include "privacy/ConsentSettings.h"
#include "privacy/PrivacyPolicy.h"
#include "services/LeaveUi.h"
#include "tallybird/TallyBird.h"
#include "tallybird/TallyBirdState.h"
#include "tallybird/banner/TallyBirdBanner.h"
#include "tallybird/construct/Frame1.h"
#include "tallybird/interstitialAds/InterstitialAds.h"
#include "tallybird/interstitialAds/View.h"
#include "tallybird/moreGamesApp/MoreGamesApp.h"
#include "tallybird/moreGamesApp/View.h"
#include "tallybird/utils/Path.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestApp.h"

extern char** environ;

namespace {

// The development server on a free port of its own choosing.
class LocalServer {
  public:
    explicit LocalServer(const std::filesystem::path& reports) {
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string file = reports.string();
        std::vector<std::string> args = {HS_DEVSERVER, "--port", "0", "--promotion-reports", file};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&_pid, HS_DEVSERVER, &actions, nullptr, argv.data(), environ) != 0)
            _pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // "[ConsentServer] listening on http://127.0.0.1:PORT/" comes once the port is bound.
        FILE* in = ::fdopen(out[0], "r");
        char line[512];
        std::regex listening("listening on (http://127\\.0\\.0\\.1:[0-9]+/)");
        while (_pid && in && std::fgets(line, sizeof line, in)) {
            std::cmatch m;
            if (std::regex_search(line, m, listening)) {
                _base = m[1];
                break;
            }
        }
        _out = in;
    }
    ~LocalServer() {
        if (_pid) {
            ::kill(_pid, SIGTERM);
            ::waitpid(_pid, nullptr, 0);
        }
        if (_out) std::fclose(_out);
    }
    const std::string& base() const { return _base; }

  private:
    pid_t _pid = 0;
    FILE* _out = nullptr;
    std::string _base;
};

std::vector<std::string> lines(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

std::size_t count(const std::vector<std::string>& all, const std::string& route) {
    std::size_t n = 0;
    for (const std::string& l : all) n += l.rfind("GET " + route + " ", 0) == 0;
    return n;
}

// The game on the headless backend with the development server as its promotion server.
class PromotionSession : public testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        _root = std::filesystem::temp_directory_path() /
                ("hs-session-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(_root);
        platform::Log::setQuiet(true);
        server = std::make_unique<LocalServer>(reports());
        ASSERT_FALSE(server->base().empty()) << "the development server did not start";
        platform::DeviceInfo device;
        device.storageRoot = _root / "storage";
        device.watchesNetwork = false;
        t = std::make_unique<testing_support::TestApp>(1280, 768, device);
        // The consent script of the server would ask a grown-up first; with no consent server
        // the built-in script settles consent at once, as a first start without network does.
        privacy::ConsentSettings::setServerBase("http://127.0.0.1:1/");
        tallybird::Path::setBase(server->base());
        // The game loads the library itself, with the behaviours of its animated props.
        game = std::make_shared<game::GameRoot>(t->app(), game::GameServices::desktop(t->app()));
        t->stage().addChild(game);
        game->start();
    }
    void TearDown() override {
        if (game) {
            game->gotoAndStop("title");
            t->ticks(2);
            game.reset();
        }
        t.reset();
        server.reset();
        platform::Log::setQuiet(false);
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }

    std::filesystem::path reports() const { return _root / "promotion.txt"; }
    // Ticks, letting the network move between them, until `done` holds or the ticks run out.
    bool tickUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) {
            t->app().service<platform::Web>().wait(5);
            t->ticks(1);
        }
        return done();
    }
    // The title, with the client started and its more-games list in.
    void launch() {
        ASSERT_TRUE(tickUntil([&] { return game->currentLabel() == "title"; }, 1500));
        ASSERT_TRUE(tickUntil([&] { return client().moreGamesEnable; }, 600));
    }
    tallybird::TallyBirdState& client() { return tallybird::TallyBird::state(); }
    // Whether `object` shows on the screen as it is now, drawn where it stands.
    bool onScreen(platform::DisplayObject& object,
                  double share = testing_support::PictureCheck::MIN_SEEN_SHARE) {
        return testing_support::PictureCheck::showsObject(t->backend().frame(), object,
                                                          t->stage().designToWindow(), share);
    }

    std::unique_ptr<LocalServer> server;
    std::unique_ptr<testing_support::TestApp> t;
    std::shared_ptr<game::GameRoot> game;

  private:
    std::filesystem::path _root;
};

}  // namespace

TEST_F(PromotionSession, StartMoreGamesTwiceALevelAndTheFinalScreen) {
    launch();
    tallybird::TallyBirdState& client = this->client();

    // More games, closed with the back key; again, closed with its close button.
    ASSERT_TRUE(t->tap("game.title.moreBtn"));
    ASSERT_TRUE(client.moreGames->shown());
    t->press(platform::Keyboard::BACK);
    EXPECT_FALSE(client.moreGames->shown());
    tickUntil([] { return false; }, 60);
    ASSERT_TRUE(t->tap("game.title.moreBtn"));
    ASSERT_TRUE(client.moreGames->shown());
    platform::DisplayObject* close = nullptr;
    for (const auto& child : t->stage().children())
        if (auto* c = dynamic_cast<platform::DisplayContainer*>(child.get()))
            if (!close) close = c->find("mcHead.btnClose");
    ASSERT_NE(close, nullptr);
    t->tapAt(testing_support::TestApp::centreOf(*close));
    EXPECT_FALSE(client.moreGames->shown());

    // A level, then the final screen, which asks for a house interstitial.
    game->gotoAndStop("level1");
    tickUntil([] { return false; }, 150);
    game->gotoAndStop("final");
    tickUntil([&] { return client.requests.empty() && t->app().tickCount() % 30 == 0; }, 600);
    tickUntil([] { return false; }, 120);
    game->gotoAndStop("title");
    t->ticks(2);
    game.reset();
    server.reset();  // every request is written

    std::vector<std::string> sent = lines(reports());
    std::cout << "Requests of the cross-promotion client (" << sent.size() << "):\n";
    for (const std::string& l : sent) std::cout << "  " << l << "\n";

    EXPECT_EQ(count(sent, "getAuth/index"), 1u);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().rfind("GET getAuth/index key=", 0), 0u) << sent.front();
    EXPECT_NE(sent.front().find("&install=true&udid=null&instantiate=true&installed_games=null"),
              std::string::npos)
        << sent.front();
    EXPECT_EQ(count(sent, "sendData/moreappsImpression"), 2u);
    EXPECT_EQ(count(sent, "campaign/viewMoreapps"), 0u);  // the authentication brought the list
    EXPECT_EQ(count(sent, "sendData/interstitialImpression"), 1u);
}

namespace {

// The banner's game on show with its picture, the sparkle over it played out: the banner as it
// stands between two turns of the carousel.
platform::DisplayObject* restingBannerIcon(tallybird::TallyBirdBanner& banner) {
    if (!banner.built() || !banner.bannerMc || !banner.bannerMc->stage()) return nullptr;
    auto* icoCont =
        dynamic_cast<platform::DisplayContainer*>(banner.bannerMc->getChildByName("icoCont"));
    if (!icoCont) return nullptr;
    if (auto* osv = dynamic_cast<platform::Sprite*>(icoCont->getChildByName("osv")))
        if (osv->isPlaying()) return nullptr;
    for (int i = 0; i < icoCont->numChildren(); ++i)
        if (auto* icon = dynamic_cast<tallybird::Frame1*>(icoCont->getChildAt(i)))
            return icon->picture() ? icon : nullptr;
    return nullptr;
}

std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

TEST_F(PromotionSession, TheServersGamesShowFromTheTitleOnTheFinalScreenAndInTheLeaveDialog) {
    launch();
    tallybird::TallyBirdState& client = this->client();

    // The more-games screen from the title's button: the first rows show the server's icons
    // and titles.
    ASSERT_TRUE(t->tap("game.title.moreBtn"));
    ASSERT_TRUE(client.moreGames->shown());
    tallybird::moreGamesApp::View& list = client.moreGames->view();
    auto rowIcon = [&](int slot) { return list.rowView(slot)->find("ico.icon"); };
    ASSERT_TRUE(tickUntil([&] { return rowIcon(0) && rowIcon(1) && rowIcon(2); }, 900));
    t->ticks(2);
    for (int slot = 0; slot < 3; ++slot) {
        // A "New" badge lies over the corner of a featured game's icon.
        EXPECT_TRUE(onScreen(*rowIcon(slot), 0.75)) << "the icon of row " << slot;
        EXPECT_TRUE(onScreen(*list.rowView(slot)->getChildByName("txtTitle")))
            << "the title of row " << slot;
    }
    t->press(platform::Keyboard::BACK);
    ASSERT_FALSE(client.moreGames->shown());

    // The final screen: a house interstitial over it, fed by the server, until it is closed.
    game->gotoAndStop("final");
    tallybird::interstitialAds::View& inter = client.interstitials->view();
    ASSERT_TRUE(tickUntil(
        [&] {
            return inter.onScreen() && inter.creative().bitmapData() &&
                   std::fabs(inter.layer().y()) < 3;
        },
        900));
    t->ticks(2);
    // The frame's border and the template's extra elements lie over the creative's edges.
    EXPECT_TRUE(onScreen(inter.creative(), 0.75));
    EXPECT_TRUE(onScreen(inter.frame()));
    EXPECT_TRUE(onScreen(inter.closeButton()));
    t->tapAt(testing_support::TestApp::centreOf(inter.closeButton()));
    ASSERT_TRUE(tickUntil([&] { return !inter.onScreen(); }, 300));

    // The banner in its corner of the final screen, with the game's icon and title.
    auto& banner = dynamic_cast<tallybird::TallyBirdBanner&>(*client.banner);
    platform::DisplayObject* icon = nullptr;
    ASSERT_TRUE(tickUntil(
        [&] { return banner.iconInxNow == 0 && (icon = restingBannerIcon(banner)) != nullptr; },
        900));
    t->ticks(2);
    ASSERT_NE(restingBannerIcon(banner), nullptr);
    platform::DisplayObject* holder = game->screen()->getChildByName("tallybirdMc");
    ASSERT_NE(holder, nullptr);
    platform::Rect corner = holder->getBounds(nullptr), shown = banner.bannerMc->getBounds(nullptr);
    EXPECT_GE(shown.x, corner.x - 1);
    EXPECT_GE(shown.y, corner.y - 1);
    EXPECT_LE(shown.right(), corner.right() + 1);
    EXPECT_LE(shown.bottom(), corner.bottom() + 1);
    EXPECT_TRUE(onScreen(*icon)) << "the game's icon";
    EXPECT_TRUE(onScreen(*banner.bannerMc)) << "the banner";
    auto* title = dynamic_cast<platform::TextField*>(banner.bannerMc->getChildByName("txt"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), upper(banner.dataLoaded["games"][0]["name"].get<std::string>()));
    testing_support::Screenshots::save(*t, "tallybird-banner-final.png");

    // The back key: the leave dialog comes up with the banner inside, now with the next set
    // (the one the final screen's placement asked for).
    ASSERT_TRUE(tickUntil([&] { return client.requests.empty(); }, 600));
    t->press(platform::Keyboard::BACK);
    services::LeaveUi* leave = nullptr;
    for (const auto& child : t->stage().children())
        if (auto* l = dynamic_cast<services::LeaveUi*>(child.get())) leave = l;
    ASSERT_NE(leave, nullptr);
    ASSERT_TRUE(tickUntil(
        [&] {
            return leave->contains(banner.bannerMc.get()) &&
                   (icon = restingBannerIcon(banner)) != nullptr;
        },
        900));
    t->ticks(20);
    ASSERT_NE(restingBannerIcon(banner), nullptr);
    EXPECT_TRUE(onScreen(*icon)) << "the game's icon in the dialog";
    testing_support::Screenshots::save(*t, "tallybird-banner-leave.png");

    // No: the dialog goes and the final screen has its banner back, with the set the dialog's
    // placement asked for.
    ASSERT_TRUE(tickUntil([&] { return client.requests.empty(); }, 600));
    t->tapAt(testing_support::TestApp::centreOf(*leave->find("leave_ui.leaveui_no")));
    ASSERT_FALSE(leave->stage());
    ASSERT_TRUE(tickUntil(
        [&] {
            return game->screen()->contains(banner.bannerMc.get()) &&
                   (icon = restingBannerIcon(banner)) != nullptr;
        },
        900));
    t->ticks(2);
    EXPECT_TRUE(onScreen(*icon)) << "the game's icon back on the final screen";
    shown = banner.bannerMc->getBounds(nullptr);
    EXPECT_GE(shown.x, corner.x - 1);
    EXPECT_LE(shown.bottom(), corner.bottom() + 1);
}
