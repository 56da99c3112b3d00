// One play session of the game against the local development server, as ./run starts it:
// launch, the more-games screen twice, a level, the final screen. The server records every
// request of the cross-promotion client; the test prints them and checks the protocol's shape.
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
#include "platform/display/KeyEvent.h"
#include "platform/library/Library.h"
#include "platform/storage/Storage.h"
#include "platform/web/NetworkMonitor.h"
#include "platform/web/Web.h"
#include "privacy/AdId.h"
#include "privacy/BootUp.h"
#include "privacy/ConsentSettings.h"
#include "privacy/PrivacyPolicy.h"
#include "tallybird/TallyBird.h"
#include "tallybird/TallyBirdState.h"
#include "tallybird/utils/Path.h"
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

}  // namespace

TEST(PromotionSession, StartMoreGamesTwiceALevelAndTheFinalScreen) {
    std::random_device random;
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("hs-session-" + std::to_string(random()));
    std::filesystem::create_directories(root);
    std::filesystem::path reports = root / "promotion.txt";
    platform::Storage::setRootForTests(root / "storage");
    platform::NetworkMonitor::setPollingForTests(false);
    LocalizationGAMETITLE::resetShared();
    LocTALLYBIRD::resetShared();
    platform::Log::setQuiet(true);
    {
        LocalServer server(reports);
        ASSERT_FALSE(server.base().empty()) << "the development server did not start";
        tallybird::Path::setBase(server.base());
        // The consent script of the server would ask a grown-up first; with no consent server
        // the built-in script settles consent at once, as a first start without network does.
        privacy::ConsentSettings::setServerBaseForTests("http://127.0.0.1:1/");

        testing_support::TestApp t;
        t.app().service<platform::Library>().load();
        auto game = std::make_shared<game::GameRoot>(t.app(), game::GameServices::desktop(t.app()));
        t.stage().addChild(game);
        game->start();
        auto tickUntil = [&](const std::function<bool()>& done, int limit) {
            for (int i = 0; i < limit && !done(); ++i) {
                t.app().service<platform::Web>().wait(5);
                t.ticks(1);
            }
            return done();
        };
        ASSERT_TRUE(tickUntil([&] { return game->currentLabel() == "title"; }, 1500));
        tallybird::TallyBirdState& client = tallybird::TallyBird::state();
        ASSERT_TRUE(tickUntil([&] { return client.moreGamesEnable; }, 600));

        // More games, closed with the back key; again, closed with its close button.
        ASSERT_TRUE(t.tap("game.title.moreBtn"));
        ASSERT_TRUE(client.moreGames->shown());
        t.press(platform::Keyboard::BACK);
        EXPECT_FALSE(client.moreGames->shown());
        tickUntil([] { return false; }, 60);
        ASSERT_TRUE(t.tap("game.title.moreBtn"));
        ASSERT_TRUE(client.moreGames->shown());
        platform::DisplayObject* close = nullptr;
        for (const auto& child : t.stage().children())
            if (auto* c = dynamic_cast<platform::DisplayContainer*>(child.get()))
                if (!close) close = c->find("mcHead.btnClose");
        ASSERT_NE(close, nullptr);
        t.tapAt(testing_support::TestApp::centreOf(*close));
        EXPECT_FALSE(client.moreGames->shown());

        // A level, then the final screen, which asks for a house interstitial.
        game->gotoAndStop("level1");
        tickUntil([] { return false; }, 150);
        game->gotoAndStop("final");
        tickUntil([&] { return client.requests.empty() && t.app().tickCount() % 30 == 0; }, 600);
        tickUntil([] { return false; }, 120);
        game->gotoAndStop("title");
        t.ticks(2);
        game.reset();
    }
    std::vector<std::string> sent = lines(reports);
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

    tallybird::Path::setBase("");
    privacy::ConsentSettings::setServerBaseForTests("");
    privacy::BootUp::resetForTests();
    privacy::PrivacyPolicy::resetForTests();
    privacy::AdId::resetForTests();
    LocalizationGAMETITLE::resetShared();
    LocTALLYBIRD::resetShared();
    platform::NetworkMonitor::setPollingForTests(true);
    platform::Storage::setRootForTests({});
    platform::Log::setQuiet(false);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}
