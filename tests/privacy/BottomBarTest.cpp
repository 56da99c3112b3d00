/*
 * Checks the cookie bar at the foot of the stage: when the server's zone answer lets it appear,
 * how its notice is fitted and its link placed, and what taps on the link and the OK button lead
 * to. The first test takes the whole way through EUzone() and the server, while the layout and tap
 * tests call show() or writeInArea() directly. All of them reach the one bar held by
 * PrivacyPolicy.
 */
#include <gtest/gtest.h>

#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "privacy/PrivacyBottomBar.h"
#include "tests/privacy/PrivacyPolicyTestBed.h"

using namespace platform;
using privacy::PrivacyBottomBar;
using privacy::PrivacyPolicy;
using privacy_testing::ConsentBed;
using testing_support::HttpFixture;
using testing_support::TestApp;

namespace {

const std::string EU_YES = R"({"ans": true, "text_msg": "We use cookies to count visits.",
  "learn_more_msg": "Read more", "learn_more_link": "LINK", "okay_button_msg": "Fine"})";

class BottomBarTest : public ::testing::Test {
  protected:
    PrivacyBottomBar& bar() { return PrivacyPolicy::INS().bar(); }
    // Shown means attached to a stage; a bar that exists but was not added, or was taken off,
    // counts as hidden.
    bool barShown() { return bar().stage() != nullptr; }
    ConsentBed bed;
};

TEST_F(BottomBarTest, TheEuZoneAnswerDecidesWhetherTheBarShows) {
    struct Case {
        const char* name;
        std::string answer;
        bool agreedBefore;
        bool hideFirst;
        bool shows;
        int debug = 0;
    };
    // A yes shows the bar unless the user agreed earlier or the bar was hidden in the meantime,
    // and a body that isn't JSON counts as no. With DEBUG at 1 the bar shows in spite of both an
    // earlier agreement and a no.
    const Case cases[] = {
        {"yes", EU_YES, false, false, true},
        {"no", R"({"ans": false, "text_msg": "x"})", false, false, false},
        {"agreed in an earlier run", EU_YES, true, false, false},
        {"hidden before the answer", EU_YES, false, true, false},
        {"no JSON", "<html>oops</html>", false, false, false},
        {"debugging: agreed and no", R"({"ans": false})", true, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bed.restart();
        bed.server.route("/cookie.privacy.php", {200, c.answer, "application/json"});
        if (c.agreedBefore) {
            // Leaves the file an earlier OK would have written. It has to be there before EUzone()
            // is called.
            ASSERT_TRUE(
                LengthPrefixedText::write(bed.files(), "privacyPolicyQuillmoor/agree.ptx", "1"));
        }
        PrivacyPolicy& policy = PrivacyPolicy::INS();
        policy.DEBUG = c.debug;
        size_t before = bed.requests("/cookie.privacy.php").size();
        policy.EUzone(&bed.app().stage(), 120);
        // Runs before a tick has passed, so the yes arrives after the hiding and must not bring
        // the bar back.
        if (c.hideFirst) policy.hideBar();
        ASSERT_TRUE(
            bed.tickUntil([&] { return bed.requests("/cookie.privacy.php").size() > before; }));
        // The result isn't asserted, because in several rows the bar must stay away; for them this
        // is the time given to a wrong bar to appear.
        bed.tickUntil([&] { return barShown(); }, 40);
        EXPECT_EQ(barShown(), c.shows);
        // The debugging row's answer brings no texts, so there is nothing to compare for it.
        if (c.shows && c.debug == 0) {
            EXPECT_EQ(bar().height(), 120);
            EXPECT_EQ(bar().message(), "We use cookies to count visits.");
            EXPECT_EQ(bar().learnMore(), "Read more");
        }
    }
}

TEST_F(BottomBarTest, ANoticeShrinksIntoThreeLinesWithTheLinkWordsLast) {
    std::string longNotice;
    for (int i = 0; i < 12; ++i) longNotice += "Our horses love privacy and so do we. ";
    bar().show(bed.app().stage(), 150, longNotice, "Learn More", "", "Okay");
    TextField& field = bar().noticeField();

    double size = field.defaultTextFormat().size.value_or(0);
    EXPECT_LT(size, 48);
    EXPECT_LE(field.numLines(), 3);
    // The text needs 5 pixels to spare inside the box, not just a bare fit.
    EXPECT_LE(field.textHeight() + 5, field.boxHeight());
    const std::string& text = field.text();
    ASSERT_GE(text.size(), 10u);
    EXPECT_EQ(text.substr(text.size() - 10), "Learn More");
    // "Learn More" has 10 characters and ends the text, so in a field of 466 characters the link
    // runs from 456 up to 466.
    int first = field.length() - 10;
    TextFormat link = field.getTextFormat(first, field.length());
    EXPECT_EQ(link.color, PrivacyBottomBar::LINK_COLOR);
    EXPECT_EQ(link.bold, true);
    EXPECT_EQ(link.size, size);
    auto box = field.getCharBoundaries(first);
    ASSERT_TRUE(box.has_value());
    // The character box is relative to the field, so the field's x is added to reach the bar's
    // coordinates, while y gets a fixed 5. The area has alpha 0 and still takes the taps meant for
    // the link words.
    EXPECT_DOUBLE_EQ(bar().linkArea().x(), box->x + field.x());
    EXPECT_DOUBLE_EQ(bar().linkArea().y(), box->y + 5);
    EXPECT_EQ(bar().linkArea().alpha(), 0);
}

// A single word can't be wrapped, so shrinking alone might go on for ever in a field 60 wide. The
// loop has to stop by itself at a size below 5; a size that was never set reads as 99 and fails.
TEST_F(BottomBarTest, AWordWiderThanTheFieldEndsTheShrinkingWithoutHanging) {
    TextField field;
    field.setBoxSize(60, 40);
    bar().writeInArea(field, "Unbelievablyunbreakableword", 1, 30);
    EXPECT_LT(field.defaultTextFormat().size.value_or(99), 5);
}

TEST_F(BottomBarTest, TheOkButtonStaysOnTheStageWhenTheBarIsLow) {
    for (int height : {150, 60, 30}) {
        SCOPED_TRACE(height);
        bar().show(bed.app().stage(), height);
        Rect ok = bar().okButton().getBounds(nullptr);
        EXPECT_LE(ok.y + ok.height, 768 + 0.5);
        // The bar's foot sits on the stage's lower edge: at a scale of 1, a height of 150 puts y
        // at 618. The button bounds above may pass that edge by half a pixel to allow for
        // rounding.
        EXPECT_DOUBLE_EQ(bar().y(), 768 - height * bar().scaleY());
    }
}

TEST_F(BottomBarTest, OkKeepsTheAgreementAndTheLinkOpensThePolicy) {
    bed.server.route("/learn", {200, "more"});
    bar().show(bed.app().stage(), 150, "", "", bed.server.url("/learn"), "Okay");
    bed.t().tapAt(TestApp::centreOf(bar().linkArea()));
    EXPECT_TRUE(PrivacyPolicy::INS().shown());
    ASSERT_TRUE(bed.tickUntil([] { return Log::contains("[LEAR_MORE_CLICK]:"); }));
    PrivacyPolicy::INS().hide();

    // Set by hand so that the check after the tap shows OK clearing it.
    PrivacyPolicy::INS().show_EUbar = true;
    bed.t().tapAt(TestApp::centreOf(bar().okButton()));
    EXPECT_FALSE(barShown());
    EXPECT_FALSE(PrivacyPolicy::INS().show_EUbar);
    // This is the same text the "agreed in an earlier run" row writes by hand, so an OK here keeps
    // the bar away on the next start.
    EXPECT_EQ(bed.cache("agree.ptx"), "1");
}

}  // namespace
