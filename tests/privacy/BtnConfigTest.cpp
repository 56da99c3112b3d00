/*
 * Checks the settings button that BootUp::addConfigBtn() puts into a host sprite on a game screen:
 * which corner it picks, which menu holds the shared consent and privacy buttons, and when it
 * removes itself. The consent layer has to be started first, since the button takes its size and
 * its inner buttons from PrivacyPolicy. buttonIn() then finds it inside the host, and a null
 * result means that it is gone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/Stage.h"
#include "privacy/BtnConfig.h"
#include "privacy/CtrlEU.h"
#include "tests/privacy/PrivacyPolicyTestBed.h"

using namespace platform;
using privacy::BootUp;
using privacy::BtnConfig;
using privacy::PrivacyPolicy;
using privacy_testing::ConsentBed;

namespace {

class BtnConfigTest : public ::testing::Test {
  protected:
    // The consent layer as the start-up leaves it, with the consent button at `consentScale`.
    void startLayer(double consentScale) {
        PrivacyPolicy& policy = PrivacyPolicy::INS();
        policy.btnConfigMagnetCorner = true;
        policy.btnConfigSize = 0.75;
        policy.btnConfigBorder = -12;
        policy.init(&bed.app().stage(), 1280, 768);
        // A scale of 0 means the consent button is off and 1 that it is on; the menu's pose
        // depends on it.
        policy.btnMainConsent()->setScaleX(consentScale);
    }
    // A game screen's placeholder: a sprite with two poses at a place on the stage.
    std::shared_ptr<Sprite> host(double x, double y) {
        auto h = std::make_shared<Sprite>();
        h->setPosition(x, y);
        bed.app().stage().addChild(h);
        return h;
    }
    BtnConfig* buttonIn(Sprite& host) {
        // The button sits in a wrapper that carries the scale. Without the wrapper, or with
        // another class inside it, the result is null.
        auto* wrapper = host.child<Sprite>("BtnConfigMc");
        return wrapper ? dynamic_cast<BtnConfig*>(wrapper->getChildAt(0)) : nullptr;
    }
    ConsentBed bed;
};

TEST_F(BtnConfigTest, TheButtonTakesTheCornerOfItsQuarterOfTheStage) {
    struct Case {
        double x, y;
        double consent;
        int corner;
        int pose;
    };
    // Corners count clockwise from the upper left: 1, 2 upper right, 3 lower right, 4 lower left.
    // The pose is twice the corner, less one when the consent button is off: corner 3 gives 5
    // without it and 6 with it. The last row stands exactly on the middle line, x 640 of 1280, and
    // counts as left.
    const Case cases[] = {
        {200, 150, 0, 1, 1},  {1000, 150, 1, 2, 4}, {1000, 600, 0, 3, 5},
        {1000, 600, 1, 3, 6}, {200, 600, 1, 4, 8},  {640, 200, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        bed.restart();
        startLayer(c.consent);
        auto h = host(c.x, c.y);
        auto boot = BootUp::init();
        boot->addConfigBtn(*h);
        BtnConfig* button = buttonIn(*h);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->orientation(), c.corner);
        EXPECT_EQ(button->menu().currentFrame(), c.pose);
        EXPECT_FALSE(button->toggle().visible());

        // Pushed into the corner, overhanging the edges by the border of -22.
        double halfW = std::trunc(button->toggle().DisplayObject::width() / 2);
        double halfH = std::trunc(button->toggle().DisplayObject::height() / 2);
        Point origin = button->localToGlobal({0, 0});
        bool right = c.corner == 2 || c.corner == 3, lower = c.corner >= 3;
        // With a half width of 60, the origin lies at 38 on the left or 1242 on the right, so 22
        // pixels hang over the edge either way. The tolerance covers the rounding in the
        // conversion to stage coordinates.
        EXPECT_NEAR(origin.x, right ? 1280 - (halfW - 22) : halfW - 22, 1e-6);
        EXPECT_NEAR(origin.y, lower ? 768 - (halfH - 22) : halfH - 22, 1e-6);
        EXPECT_DOUBLE_EQ(button->parent()->scaleX(), 0.75);
    }
}

// The consent and privacy buttons exist once, and a display object has one parent at a time.
// Adding the second settings button therefore takes them out of the first menu, so the order of
// the two calls decides who holds them.
TEST_F(BtnConfigTest, TheMainButtonsMoveIntoTheNewestMenu) {
    startLayer(1);
    auto first = host(200, 150);
    auto second = host(1000, 600);
    BootUp::init()->addConfigBtn(*first);
    BootUp::init()->addConfigBtn(*second);
    SpritePtr privacyButton = PrivacyPolicy::INS().btnMainPrivacy();
    auto* holder = dynamic_cast<DisplayContainer*>(buttonIn(*second)->menu().find("btnPrv"));
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getChildAt(0), privacyButton.get());
    EXPECT_EQ(buttonIn(*second)->menu().find("btnCns")->parent(), &buttonIn(*second)->menu());
    EXPECT_FALSE(buttonIn(*first)->menu().contains(privacyButton.get()));
}

TEST_F(BtnConfigTest, TheButtonGoesWhenItsHostLeavesTheStageOrChangesPose) {
    startLayer(0);
    for (bool leave : {true, false}) {
        SCOPED_TRACE(leave ? "leaves" : "changes pose");
        auto h = host(200, 150);
        h->setTimeline(std::make_shared<Timeline>(Timeline{2}), nullptr);
        // Keeps the two-frame host on its first pose; if it played on, the pose would change
        // before the test changes it.
        h->stop();
        BootUp::init()->addConfigBtn(*h);
        bed.t().ticks(1);
        ASSERT_NE(buttonIn(*h), nullptr);
        if (leave)
            bed.app().stage().removeChild(h.get());
        else
            h->gotoAndStop(2);
        // Gives the button a tick to notice that its host left or changed pose; the test doesn't
        // expect it to vanish within the call itself.
        bed.t().ticks(1);
        EXPECT_EQ(buttonIn(*h), nullptr);
    }
}

}  // namespace
