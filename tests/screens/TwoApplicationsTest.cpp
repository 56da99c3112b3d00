// Two launches of the game in one process, one application after the other, as a test binary
// makes them: each runs the consent flow and the promotion client's start-up against servers of
// its own, and the second meets nothing the first left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "game/GameRoot.h"
#include "platform/core/Log.h"
#include "platform/storage/Storage.h"
#include "platform/web/Web.h"
#include "privacy/AdId.h"
#include "privacy/BootUp.h"
#include "privacy/ConsentSettings.h"
#include "privacy/PrivacyPolicy.h"
#include "tallybird/TallyBird.h"
#include "tallybird/TallyBirdState.h"
#include "tallybird/utils/Path.h"
#include "tests/support/HttpFixture.h"
#include "tests/support/TestApp.h"

namespace {

// The consent script of the first run agrees to ads based on interests, the second's refuses
// them: a second run that read the first's values would show the first's answer.
struct Launch {
    const char* script;
    int iba;
};
const Launch LAUNCHES[] = {
    {"onStart:' int_callback=null; int_iba=1; int_coppa=0; int_agree=1; goto=game;'", 1},
    {"onStart:' int_callback=null; int_iba=0; int_coppa=1; int_agree=1; goto=game;'", 0},
};

std::size_t countPath(const testing_support::HttpFixture& server, const std::string& path) {
    std::size_t n = 0;
    for (const auto& r : server.received()) n += r.path == path;
    return n;
}

}  // namespace

TEST(TwoApplications, EachRunsTheConsentFlowAndThePromotionStartUpOfItsOwn) {
    std::random_device random;
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("hs-two-apps-" + std::to_string(random()) + std::to_string(random()));
    platform::Log::setQuiet(true);
    for (int n = 0; n < 2; ++n) {
        const Launch& run = LAUNCHES[n];
        SCOPED_TRACE("run " + std::to_string(n + 1));
        testing_support::HttpFixture consent;
        consent.route("/consent.php", {200, run.script});
        testing_support::HttpFixture promotion;
        {
            // A device of its own for each run: nothing stored by the first answers the second.
            platform::DeviceInfo device;
            device.storageRoot = root / std::to_string(n);
            testing_support::TestApp t(1280, 768, device);
            privacy::ConsentSettings::setServerBase(consent.url("/"));
            tallybird::Path::setBase(promotion.url("/"));
            // A new application starts without a start-up, whatever the one before it made.
            try {
                privacy::BootUp::instance();
                ADD_FAILURE() << "a start-up is there before the game made one";
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "Call init method first");
            }
            auto game =
                std::make_shared<game::GameRoot>(t.app(), game::GameServices::desktop(t.app()));
            t.stage().addChild(game);
            game->start();
            platform::Web& web = t.app().service<platform::Web>();
            for (int i = 0; i < 2000 && !(privacy::BootUp::instance().isInit() &&
                                          countPath(promotion, "/index.php") > 0);
                 ++i) {
                web.wait(5);
                t.ticks(1);
            }

            privacy::BootUp& boot = privacy::BootUp::instance();
            EXPECT_EQ(boot.stage(), &t.stage());
            EXPECT_TRUE(boot.isInit());
            EXPECT_EQ(boot.isIBA(), run.iba == 1);
            EXPECT_EQ(boot.isCoppa(), run.iba == 0);
            EXPECT_EQ(privacy::PrivacyPolicy::INS().getGlobalValue("int_iba").asInt(), run.iba);
            EXPECT_GE(countPath(consent, "/consent.php"), 1u) << "no consent script was asked for";
            EXPECT_NO_THROW(privacy::AdId::instance());

            EXPECT_TRUE(tallybird::TallyBird::state().inited);
            EXPECT_GE(countPath(promotion, "/index.php"), 1u)
                << "the promotion client sent nothing to its server";
            game->gotoAndStop("title");
            t.ticks(2);
        }
    }
    platform::Log::setQuiet(false);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}
