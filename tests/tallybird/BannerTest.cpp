// The cross-promotion banner against a loopback server: placements one set late, the carousel's
// turns, pauses and impressions, the version-1 layout, and taps on its icons.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/library/Library.h"
#include "platform/render/BitmapData.h"
#include "platform/render/ImageCodec.h"
#include "platform/text/TextField.h"
#include "tallybird/ParentsGate.h"
#include "tallybird/TallyBird.h"
#include "tallybird/banner/TallyBirdBanner.h"
#include "tallybird/construct/Frame1.h"
#include "tests/tallybird/TallyBirdBed.h"

namespace {
using nlohmann::json;
using tallybird::TallyBird;
using tallybird::TallyBirdBanner;
using tallybird_testing::TallyBirdBed;

const char* AUTH = "getAuth/index";
const char* CAMPAIGN = "campaign/view";
// 5 seconds of ticks at 30 a second, as the carousel counts them (1 / 30.001 a tick).
constexpr int TURN_TICKS = 151;

json bannerSet(const std::vector<std::string>& names, int campaign = 3) {
    json games = json::array();
    int i = 0;
    for (const std::string& name : names) {
        games.push_back({{"game_id", 100 + i},
                         {"campaign_id", campaign},
                         {"icon", "icon" + std::to_string(i) + ".png"},
                         {"market_url", "market://details?id=com.example.b" + std::to_string(i)},
                         {"name", name}});
        ++i;
    }
    return {{"total", names.size()}, {"games", games}};
}

std::string auth(const json& banners, int version = 0) {
    json a = {{"success", true},           {"master_id", 9},
              {"banners", banners},        {"moreapps", {{"total", 0}, {"games", json::array()}}},
              {"banner_version", version}, {"image_h", "bg_h.png"},
              {"image_v", "bg_v.png"}};
    return a.dump();
}

class BannerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::BitmapData icon(64, 64, true, 0xFF3366CC);
        std::vector<std::uint8_t> png = platform::ImageCodec::encodePng(icon);
        for (const char* name : {"icon0.png", "icon1.png", "icon2.png", "bg_h.png", "bg_v.png"})
            bed.server.route(std::string("/images/uploads/") + name,
                             {200, std::string(png.begin(), png.end()), "image/png"});
    }
    void start(const json& banners, int version = 0) {
        bed.answer(AUTH, auth(banners, version));
        bed.answer(CAMPAIGN, bannerSet({"Next One", "Next Two", "Next Three"}, 8).dump());
        bed.startClient();
        ASSERT_TRUE(bed.tickUntil([&] { return bed.state().master_id == 9; }));
    }
    // A holder over an area of the screen, as a screen's art places it.
    platform::SpritePtr placeHolder(double width, double height, double x = 20, double y = 560) {
        platform::SpritePtr holder =
            bed.app().service<platform::Library>().createSprite("Tallybird");
        holder->setName("tallybirdMc");
        holder->setScaleX(width / 780);
        holder->setScaleY(height / 300);
        holder->setPosition(x, y);
        auto parent = std::make_shared<platform::Sprite>();
        parent->setName("screen");
        parent->addChild(holder);
        bed.app().stage().addChild(parent);
        bed.t().ticks(4);
        return holder;
    }
    // Ticks until the carousel shows another game; the number of ticks it took.
    int ticksToNextTurn(int limit = 400) {
        std::string before = shownTitle();
        for (int i = 1; i <= limit; ++i) {
            bed.t().ticks(1);
            if (shownTitle() != before) return i;
        }
        return -1;
    }
    TallyBirdBanner& banner() { return *dynamic_cast<TallyBirdBanner*>(bed.state().banner.get()); }
    std::string shownTitle() {
        auto* txt = dynamic_cast<platform::TextField*>(banner().bannerMc->getChildByName("txt"));
        return txt ? txt->text() : "";
    }
    std::vector<std::string> impressions() {
        std::vector<std::string> out;
        for (auto& r : bed.requests("sendData/impression")) out.push_back(TallyBirdBed::queryOf(r));
        return out;
    }

    TallyBirdBed bed;
};

TEST_F(BannerTest, CarouselTurnsOverThreeGamesReportingEachOncePerBuild) {
    start(bannerSet({"Pony Bakery", "Carrot Quest", "Star Stables"}));
    placeHolder(300, 190);
    ASSERT_TRUE(banner().built());
    EXPECT_EQ(shownTitle(), "PONY BAKERY");
    EXPECT_FALSE(bed.app().stage().find("screen.tallybirdMc.tallybird_btn")->visible());
    // The build was a tick or two ago; the first turn comes 5 seconds after it.
    int first = ticksToNextTurn();
    EXPECT_GE(first, TURN_TICKS - 4);
    EXPECT_LE(first, TURN_TICKS);
    EXPECT_EQ(shownTitle(), "CARROT QUEST");
    EXPECT_EQ(ticksToNextTurn(), TURN_TICKS);
    EXPECT_EQ(shownTitle(), "STAR STABLES");
    EXPECT_EQ(ticksToNextTurn(), TURN_TICKS);
    EXPECT_EQ(shownTitle(), "PONY BAKERY");
    bed.settle();
    std::vector<std::string> sent = impressions();
    ASSERT_EQ(sent.size(), 3u) << "each game once for this build";
    // Each report is its own request, so the server may hear them in any order.
    std::sort(sent.begin(), sent.end());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sent[i].rfind(
                      "id_campaign=3&master_id=9&device_id=null&game_id=10" + std::to_string(i), 0),
                  0u)
            << sent[i];

    // The application in the background: the carousel stands still.
    bed.t().background();
    bed.t().ticks(TURN_TICKS * 2);
    EXPECT_EQ(shownTitle(), "PONY BAKERY");
    bed.t().foreground();
}

TEST_F(BannerTest, AnArrowTurnsAtOnceThenPausesFiveSeconds) {
    start(bannerSet({"A", "B", "C"}));
    platform::SpritePtr holder = placeHolder(300, 190);
    ASSERT_GT(ticksToNextTurn(), 0);  // in step with the turns: B
    bed.t().ticks(89);                // 3 seconds into the next turn (with the tap's tick)
    ASSERT_TRUE(bed.t().tap("screen.tallybirdMc.tallybirdBanner.bannerMc.btnRight"));
    EXPECT_EQ(shownTitle(), "C");
    // A 5-second pause, then the 2 seconds left of the turn.
    int next = ticksToNextTurn();
    EXPECT_GE(next, TURN_TICKS + 60 - 2);
    EXPECT_LE(next, TURN_TICKS + 62);
    EXPECT_EQ(shownTitle(), "A");
    ASSERT_TRUE(bed.t().tap("screen.tallybirdMc.tallybirdBanner.bannerMc.btnLeft"));
    EXPECT_EQ(shownTitle(), "C");
}

TEST_F(BannerTest, APlacementShowsTheSetThatCameBeforeIt) {
    start({{"total", 0}, {"games", json::array()}});
    placeHolder(300, 190);
    EXPECT_FALSE(banner().built()) << "no set yet: nothing shows";
    ASSERT_TRUE(bed.tickUntil([&] { return bed.requests(CAMPAIGN).size() == 1; }));
    bed.settle();
    // The next placement (the screen shown again) shows the set that arrived meanwhile.
    bed.app().stage().removeChild(bed.app().stage().getChildByName("screen"));
    placeHolder(300, 190);
    ASSERT_TRUE(banner().built());
    EXPECT_EQ(shownTitle(), "NEXT ONE");
    ASSERT_TRUE(bed.tickUntil([&] { return bed.requests(CAMPAIGN).size() == 2; }));
    // Leaving the screen takes the banner down.
    bed.app().stage().removeChild(bed.app().stage().getChildByName("screen"));
    EXPECT_FALSE(banner().built());
}

// The leave dialog over the final screen borrows the banner; when the dialog goes, the screen
// has it back (with the next set), unless the screen went first.
TEST_F(BannerTest, ADialogOverTheScreenGivesTheBannerBackWhenItGoes) {
    start(bannerSet({"Pony Bakery", "Carrot Quest", "Star Stables"}));
    platform::SpritePtr holder = placeHolder(300, 190);
    ASSERT_TRUE(banner().built());
    auto dialog = std::make_shared<platform::Sprite>();
    dialog->setName("dialog");
    auto borrow = [&] {
        // The set the holder's placement asked for has arrived, so the dialog has one to show.
        bed.settle();
        bed.app().stage().addChild(dialog);
        TallyBird::show("horizontal", 200, 300, 390, 150, *dialog, 10, 10, 370, 130, 120);
        ASSERT_TRUE(bed.tickUntil([&] { return banner().built(); }));
        EXPECT_TRUE(dialog->contains(banner().bannerMc.get()));
        EXPECT_EQ(shownTitle(), "NEXT ONE");
    };
    borrow();
    bed.settle();
    bed.app().stage().removeChild(dialog.get());
    ASSERT_TRUE(bed.tickUntil([&] { return banner().built() && banner().back->stage(); }, 20));
    EXPECT_TRUE(holder->contains(banner().bannerMc.get()));
    EXPECT_EQ(bed.state().params.cont_width, 285) << "the holder's own placement";
    EXPECT_EQ(bed.state().params.thumb_size, 153);

    // A dialog again, but the screen is left while it is up: nothing comes back.
    borrow();
    bed.app().stage().removeChild(bed.app().stage().getChildByName("screen"));
    bed.app().stage().removeChild(dialog.get());
    bed.t().ticks(10);
    EXPECT_FALSE(holder->stage());
    EXPECT_FALSE(banner().back && banner().back->stage());
}

TEST_F(BannerTest, VersionOneLaysThreeThumbnailsOut) {
    start(bannerSet({"A", "B", "C"}), 1);
    placeHolder(780, 300, 0, 0);
    ASSERT_TRUE(banner().built());
    const auto& icons = banner().icons;
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_DOUBLE_EQ(banner()._thumbSeparation, 4);
    EXPECT_DOUBLE_EQ(icons[0]->x(), 4);
    EXPECT_DOUBLE_EQ(icons[1]->x(), 250);
    EXPECT_DOUBLE_EQ(icons[2]->x(), 496);
    for (const auto& icon : icons) {
        EXPECT_DOUBLE_EQ(icon->y(), 11);
        EXPECT_NEAR(icon->width(), 242, 1e-9);
    }
    bed.settle();
    auto sent = impressions();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("id_campaigns=3_100,3_101,3_102"), std::string::npos) << sent[0];
}

TEST_F(BannerTest, AnIconTapReportsAndOpensTheStoreBehindTheGateWhenItIsOn) {
    start(bannerSet({"A", "B", "C"}));
    placeHolder(300, 190);
    bed.settle();
    std::vector<std::string> events;
    bed.state().DISPACHER.addEventListener(TallyBird::BANNER_CLICKED,
                                           [&](platform::Event&) { events.push_back("clicked"); });
    tallybird::ParentsGate::setEnabled(true);
    platform::DisplayObject* icon = banner().icons[0].get();
    ASSERT_TRUE(icon->stage());
    bed.t().tapAt(testing_support::TestApp::centreOf(*icon));
    EXPECT_TRUE(tallybird::ParentsGate::showing());
    EXPECT_TRUE(events.empty());
    tallybird::ParentsGate::close();
    tallybird::ParentsGate::setEnabled(false);
    bed.t().tapAt(testing_support::TestApp::centreOf(*icon));
    EXPECT_EQ(events, std::vector<std::string>{"clicked"});
    bed.settle();
    auto clicks = bed.requests("sendData/click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].method, "POST");
    EXPECT_EQ(bed.opened, std::vector<std::string>{
                              "https://play.google.com/store/apps/details?id=com.example.b0"});
}

}  // namespace

namespace {

TEST_F(BannerTest, LongSetsAreCutToTheirFirstGamesWithThreeIconsLoaded) {
    const int cap = int(TallyBirdBanner::MAX_GAMES);
    auto named = [](int n) {
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) names.push_back("G" + std::to_string(i));
        return names;
    };
    // An authentication answer with a set of 2,000 games, version 1: one report per build, of
    // the kept games only.
    start(bannerSet(named(2000)), 1);
    placeHolder(780, 300, 0, 0);
    ASSERT_TRUE(banner().built());
    bed.settle();
    auto sent = impressions();
    ASSERT_FALSE(sent.empty());
    for (const std::string& query : sent) {
        std::string list = query.substr(query.find("id_campaigns=") + 13);
        list = list.substr(0, list.find('&'));
        EXPECT_EQ(std::count(list.begin(), list.end(), '_'), cap) << list.substr(0, 200);
    }
    for (const auto& r : bed.server.received())
        EXPECT_TRUE(r.path.rfind("/images/uploads/icon", 0) != 0 ||
                    r.path <= "/images/uploads/icon2.png")
            << "only the icons that can be shown are fetched: " << r.path;

    struct Case {
        int games;
        int kept;
    };
    for (Case c : {Case{3, 3}, Case{cap, cap}, Case{cap + 1, cap}, Case{7000, cap}}) {
        SCOPED_TRACE(c.games);
        banner().loadBannerImages(bannerSet(named(c.games)));
        EXPECT_EQ(banner().iconsNext.size(), std::size_t(std::min(3, c.kept)));
        ASSERT_EQ(banner().dataNextLoaded["games"].size(), std::size_t(c.kept));
        EXPECT_EQ(banner().dataNextLoaded["total"], c.kept);
        EXPECT_EQ(banner().dataNextLoaded["games"][0]["name"], "G0");
    }
}

}  // namespace
