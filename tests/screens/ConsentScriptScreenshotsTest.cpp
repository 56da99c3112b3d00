#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/Random.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/text/HtmlText.h"
#include "platform/text/TextField.h"
#include "privacy/CtrlEU.h"
#include "privacy/elements/TbText.h"
#include "tests/privacy/PrivacyPolicyTestBed.h"
#include "tests/support/DevServerFile.h"
#include "tests/support/Screenshots.h"

using namespace platform;
using privacy::BootUp;
using privacy::CtrlEU;
using privacy::PrivacyPolicy;
using privacy_testing::ConsentBed;

namespace {

// Renders every popup of our local server's script as the game's first start shows it, and the
// policy view with the server's page. The pictures go where pictures are asked for
// (tools/make-screenshots.sh), otherwise to a temporary folder.
TEST(ConsentScriptScreenshots, EveryPopupOfTheLocalScriptAndThePolicyView) {
    ConsentBed bed;
    Random::seed(11);
    bed.server.route("/consent.php", {200, testing_support::devServerFile("consent_script.txt")});
    bed.server.route("/privacy.mobile.html",
                     {200, testing_support::devServerFile("privacy.mobile.html"), "text/html"});

    auto bar = std::make_shared<Sprite>();
    bar->setName("bar_content");
    bed.app().stage().addChild(bar);
    bed.app().stage().addChild(BootUp::init());
    ASSERT_TRUE(bed.tickUntil(
        [&] { return bed.interpreter() && !bed.interpreter()->popupTable().empty(); }));

    auto title = [&] {
        auto* txt = dynamic_cast<privacy::TbText*>(bed.interpreter()->element("txt_title"));
        return txt ? txt->tf().text() : std::string();
    };
    auto shoot = [&](const std::string& file) {
        std::filesystem::path path = testing_support::Screenshots::path(file);
        ASSERT_TRUE(bed.t().savePng(path.string())) << path;
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
    };
    // The routing popup draws nothing and moves on at its first tick: there is nothing to see.
    for (const auto& [name, body] : bed.interpreter()->popupTable()) {
        if (name == "popup_sort") continue;
        SCOPED_TRACE(name);
        bed.interpreter()->gotoPopup(name);
        bed.t().ticks(2);
        EXPECT_FALSE(title().empty());
        EXPECT_EQ(bed.interpreter()->curPopUp().numChildren() > 2, true);
        std::string file = name.substr(name.find('_') + 1);
        std::replace(file.begin(), file.end(), '_', '-');
        shoot("consent-script-" + file + ".png");
    }

    PrivacyPolicy& policy = PrivacyPolicy::INS();
    ASSERT_TRUE(bed.tickUntil(
        [&] { return policy.textField().text() != PrivacyPolicy::TXT_PLEASE_CONNECT; }));
    policy.show(bed.app().stage());
    bed.t().ticks(1);
    EXPECT_EQ(policy.textField().unknownGlyphCount(), 0);
    shoot("consent-policy.png");
}

}  // namespace
