// Pictures of the promotion content as a player sees it: a house interstitial on a 16:9 and a
// 4:3 screen (built-in frame and close button from the picture loader), checked and, with
// HS_SCREENSHOTS set, written for docs/screenshots/; and the banner on the final screen and
// inside the leave dialog, checked where it stands (PromotionSessionTest draws those two
// pictures from the game against the development server).
#include <gtest/gtest.h>

#include "platform/display/KeyEvent.h"
#include "platform/display/Shape.h"
#include "platform/text/TextField.h"
#include "services/LeaveUi.h"
#include "tallybird/TallyBird.h"
#include "tallybird/banner/TallyBirdBanner.h"
#include "tallybird/construct/Frame1.h"
#include "tallybird/interstitialAds/InterstitialAds.h"
#include "tallybird/utils/PicLoader.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/Screenshots.h"
#include "tests/tallybird/TallyBirdBed.h"
#include "tests/tallybird/TallyBirdFixture.h"

namespace {
using nlohmann::json;
using testing_support::Screenshots;

// A poster for a game of ours: a sky, a meadow and a horse.
std::string poster(platform::Application& app, int w, int h) {
    // The sky is also the reference colour for run(): its blue is 0xF4 and its red 0x8F, which the
    // checks there test as above 0xE0 and below 0xA0, leaving room for JPEG loss.
    platform::BitmapData picture(w, h, false, 0xFF8FD3F4);
    platform::Shape meadow;
    meadow.graphics().beginFill(0x9CCB86);
    // The meadow begins at 62% of the height, so on an 860 high poster everything above about 533
    // is sky apart from the circle and the horse.
    meadow.graphics().drawRect(0, h * 0.62, w, h * 0.38);
    meadow.graphics().endFill();
    meadow.graphics().beginFill(0xFFD36E);
    meadow.graphics().drawCircle(w * 0.82, h * 0.2, h * 0.1);
    meadow.graphics().endFill();
    picture.draw(meadow);
    if (auto horse = app.service<platform::Library>().create("VecGameHorse")) {
        platform::Rect b = horse->getBounds(horse.get());
        // The horse is scaled to 60% of the poster's height whatever its own size. The offsets
        // cancel the origin of its bounds, so that it stands centred with its lowest point 20
        // pixels below the meadow's edge: at 860 high it is 516 tall and ends near 553.
        double scale = h * 0.6 / b.height;
        picture.draw(*horse, platform::Matrix::compose(w * 0.5 - (b.x + b.width / 2) * scale,
                                                       h * 0.62 - (b.y + b.height) * scale + 20,
                                                       scale, scale, 0));
    }
    // These are JPEG bytes, as the routes in run() announce. The string is built from a pair of
    // iterators because the data may contain zero bytes, at which a plain C string would end.
    std::vector<std::uint8_t> png = platform::ImageCodec::encodeJpeg(picture, 90);
    return std::string(png.begin(), png.end());
}

// Shows one interstitial on a device of a given screen size and judges both the loaded creative
// and the rendered frame. The view is left alive after run(), so that each test can then ask which
// frame was chosen.
class InterstitialPictures : public tallybird_testing::TallyBirdFixture {
  protected:
    // The order matters: the callback given to ads holds a bare pointer to the picture loader, so
    // ads goes first, then the loader, and the application last.
    void dropApp() override {
        ads.reset();
        pictures.reset();
        TallyBirdFixture::dropApp();
    }
    void run(int screenW, int screenH, const char* file) {
        // The device size has to be known when the application is made, so any existing one is
        // dropped and a new one built. The stage stays 1280 by 768 in both tests; only the
        // device's screen differs.
        dropApp();
        platform::DeviceInfo device;
        device.screenWidth = screenW;
        device.screenHeight = screenH;
        makeApp(1280, 768, device);
        testing_support::HttpFixture server;
        // Drawing the poster needs the new application's library, so the routes follow makeApp.
        // Both addresses serve the same picture, so the pixels can't tell which creative was
        // taken; the tests read the frame's name for that.
        server.route("/c150.jpg", {200, poster(t->app(), 1020, 860), "image/jpeg"});
        server.route("/c177.jpg", {200, poster(t->app(), 1020, 860), "image/jpeg"});
        // The game's final screen behind it.
        auto screen = t->app().service<platform::Library>().createSprite("McFinalScreen");
        ASSERT_NE(screen, nullptr);
        // As the player sees it once the screen's white entrance has faded.
        screen->getChildByName("whiteMc")->setVisible(false);
        t->stage().addChild(screen);
        pictures = std::make_unique<tallybird::PicLoader>(false);
        tallybird::PicLoader* pic = pictures.get();
        // Requests for replacement pictures are handed on to the loader, which supplies the
        // built-in frame and close button.
        ads = std::make_unique<tallybird::InterstitialAds>(
            "key", [](const json&) {}, events,
            [pic](const std::shared_ptr<platform::Bitmap>& b, double w, double h,
                  const std::string& a) { pic->replaceBmd(b, w, h, a); });
        // One game with a creative for each of two ratios, and a template whose "default" pictures
        // ask for the built-in ones. Mind the braces: the JSON library reads a list of string-led
        // pairs as an object, and the additional braces around it make an array, as "games" and
        // "creative_set" need.
        json data = {{"games",
                      {{{"campaign_id", 1},
                        {"game_id", 2},
                        {"interstitial_creative_id", 3},
                        {"market_url", "market://details?id=com.example.pony"},
                        {"creative_set",
                         {{{"ratio", 150}, {"creative_url", server.url("/c150.jpg")}},
                          {{"ratio", 177}, {"creative_url", server.url("/c177.jpg")}}}}}}},
                     {"frame_template",
                      {{"fill_width", 80},
                       {"fill_height", 90},
                       {"x_align", "center"},
                       {"y_align", "center"},
                       {"bg_color", 0x3A2A1E},
                       {"bg_alpha", 70},
                       {"pic_frame", "default"},
                       {"pic_btn_close", "default"},
                       {"btn_close_x", 97},
                       {"btn_close_y", 3},
                       {"additional_elements",
                        {{{"type", "txt"},
                          {"text", "Play with the ponies!"},
                          {"xi", 10},
                          {"yi", 78},
                          {"width", 820},
                          {"height", 90},
                          {"size", 64},
                          {"color", 0xFFFFFF},
                          {"bold", true},
                          {"align", "center"},
                          {"filtersArr",
                           {{{"type", "glow"},
                             {"color", 0x6B4226},
                             {"blurX", 8},
                             {"blurY", 8},
                             {"strength", 4}},
                            {{"type", "shadow"}}}}}}}}}};
        ads->newGamesListFromServer(data);
        // The creative comes over HTTP, so the list alone is not enough: the ad is shown only once
        // its bitmap is there.
        ASSERT_TRUE(tickUntil([&] { return ads->view().creative().bitmapData() != nullptr; }));
        ads->show(t->stage(), 100);
        t->ticks(60);
        ASSERT_TRUE(ads->view().onScreen());
        // The creative arrived, the built-in close button, the dimmed screen around the frame.
        std::uint32_t sky = ads->view().creative().bitmapData()->getPixel32(100, 100);
        EXPECT_GT(sky & 0xFF, 0xE0u) << std::hex << sky;  // the poster's blue sky (JPEG)
        EXPECT_LT((sky >> 16) & 0xFF, 0xA0u) << std::hex << sky;
        ASSERT_NE(ads->view().closeButton().bitmapData(), nullptr);
        const platform::BitmapData& shown = t->backend().frame();
        // The point lies at the left edge, halfway down the 768 high stage, outside the frame.
        // After the mask, the shift leaves just the red channel.
        std::uint32_t edge = shown.getPixel32(10, 384) & 0xFFFFFF;
        EXPECT_LT(edge >> 16, 0x90u) << "dimmed: " << std::hex << edge;
        // The square creative is cut to the frame's rounded corners: the dimmed screen shows
        // at each corner (the close button covers the top right one), the poster's sky inside
        // the window.
        platform::Rect c = ads->view().creative().getBounds(nullptr);
        // Each point is 3 pixels in from the edges. The far side subtracts 4 because the last
        // pixel inside is at x + width - 1. At the top left an uncut poster would show its sky,
        // whose blue of 0xF4 is far over the limit.
        for (auto [x, y] : {std::pair{c.x + 3, c.y + 3},
                            {c.x + 3, c.y + c.height - 4},
                            {c.x + c.width - 4, c.y + c.height - 4}}) {
            std::uint32_t corner = shown.getPixel32(int(x), int(y)) & 0xFFFFFF;
            EXPECT_LT(corner & 0xFF, 0x90u)
                << "a corner of the creative shows: " << std::hex << corner;
        }
        // 30% across and 15% down is well above the meadow and left of the circle, which begins at
        // about 74% of the width.
        std::uint32_t inside =
            shown.getPixel32(int(c.x + c.width * 0.3), int(c.y + c.height * 0.15)) & 0xFFFFFF;
        EXPECT_GT(inside & 0xFF, 0xE0u) << "the poster's sky: " << std::hex << inside;
        Screenshots::save(*t, file);
    }

    // Members are destroyed in reverse order, so ads goes before the loader its callback points to
    // and before the dispatcher it was given.
    platform::EventDispatcher events;
    std::unique_ptr<tallybird::PicLoader> pictures;
    std::unique_ptr<tallybird::InterstitialAds> ads;
};

// 1920 / 1080 is about 1.78, which must select the 177 frame.
TEST_F(InterstitialPictures, SixteenByNine) {
    run(1920, 1080, "tallybird-interstitial-16x9.png");
    EXPECT_EQ(ads->view().frameName(), "frame_default_177");
}

// 1024 / 768 is about 1.33, below both ratios on offer, and must select the 150 frame.
TEST_F(InterstitialPictures, FourByThree) {
    run(1024, 768, "tallybird-interstitial-4x3.png");
    EXPECT_EQ(ads->view().frameName(), "frame_default_150");
}

// LeaveUi needs a host to be built; this one ignores sound changes, which don't matter to the
// pictures.
class NoRoot : public services::LeaveHost {
  public:
    void activateSound(bool) override {}
};

// Takes one banner object from the server's answers to the corner of the final screen and then
// into the leave dialog. At both places its position in the display tree is checked as well as its
// pixels.
TEST(BannerPictures, OnTheFinalScreenAndInTheLeaveDialog) {
    tallybird_testing::TallyBirdBed bed;
    platform::BitmapData tile(128, 128, true, 0xFFFFD6E0);
    std::vector<std::uint8_t> png = platform::ImageCodec::encodePng(tile);
    json games = json::array();
    const char* names[] = {"Pony Bakery", "Carrot Quest", "Star Stables"};
    for (int i = 0; i < 3; ++i) {
        // The game entry names only the file, such as "b0.png", while the server offers it under
        // /images/uploads/, so the icon loads only if the client adds that folder.
        bed.server.route("/images/uploads/b" + std::to_string(i) + ".png",
                         {200, std::string(png.begin(), png.end()), "image/png"});
        games.push_back({{"game_id", 50 + i},
                         {"campaign_id", 5},
                         {"icon", "b" + std::to_string(i) + ".png"},
                         {"market_url", "market://details?id=g" + std::to_string(i)},
                         {"name", names[i]}});
    }
    json set = {{"total", 3}, {"games", games}};
    // The same set is given in the first answer and for campaign/view. Both answers must be in
    // place before the client starts asking.
    bed.answer("getAuth/index", json({{"success", true},
                                      {"master_id", 4},
                                      {"banners", set},
                                      {"moreapps", {{"total", 0}, {"games", json::array()}}}})
                                    .dump());
    bed.answer("campaign/view", set.dump());
    bed.startClient();
    // The 4 comes from the answer above, so this waits until the client has taken it in.
    ASSERT_TRUE(bed.tickUntil([&] { return bed.state().master_id == 4; }));

    auto screen = bed.app().service<platform::Library>().createSprite("McFinalScreen");
    ASSERT_NE(screen, nullptr);
    // The game fades the screen's white entrance away; here it goes at once.
    screen->getChildByName("whiteMc")->setVisible(false);
    bed.app().stage().addChild(screen);
    auto& banner = *dynamic_cast<tallybird::TallyBirdBanner*>(bed.state().banner.get());
    // The order of the conditions matters: the icons are indexed only once the banner is built.
    // The first icon's picture then arrives by its own download.
    ASSERT_TRUE(bed.tickUntil([&] { return banner.built() && banner.icons[0]->picture(); }));
    bed.t().ticks(20);
    platform::Rect b = banner.bannerMc->getBounds(nullptr);
    // In stage coordinates, the right edge must stay within the first quarter of 1280 and the top
    // must lie below 540 of 768.
    EXPECT_LT(b.x + b.width, 320) << "in the free corner at the bottom left";
    EXPECT_GT(b.y, 540);
    auto* icoCont =
        dynamic_cast<platform::DisplayContainer*>(banner.bannerMc->getChildByName("icoCont"));
    ASSERT_NE(icoCont, nullptr);
    ASSERT_TRUE(icoCont->contains(banner.icons[0].get()));
    EXPECT_TRUE(
        testing_support::PictureCheck::showsObject(bed.t().backend().frame(), *banner.icons[0]))
        << "the first game's icon shows in the corner";
    EXPECT_TRUE(
        testing_support::PictureCheck::showsObject(bed.t().backend().frame(), *banner.bannerMc));

    // The leave dialog over it: the banner moves into the dialog.
    bed.app().stage().removeChild(screen.get());
    // Declared before the dialog, which gets a reference to it, so that it is destroyed after the
    // dialog.
    NoRoot root;
    auto leave = std::make_shared<services::LeaveUi>(bed.app().stage(), root);
    // Passes the dialog's placement request on to TallyBird::show field by field; the container is
    // handed over by reference and the thumbnail size is cut to a whole number.
    leave->setTallyBirdShow([](const services::LeaveUi::TallyBirdBanner& s) {
        tallybird::TallyBird::show(s.type, s.x, s.y, s.width, s.height, *s.container, s.containerX,
                                   s.containerY, s.containerWidth, s.containerHeight,
                                   int(s.thumbnailSize));
    });
    bed.app().stage().addChild(screen);
    bed.t().ticks(5);
    bed.t().press(platform::Keyboard::BACK);
    // The banner was already built for the corner, so built() alone could hold too early; its back
    // must also be on the stage.
    ASSERT_TRUE(bed.tickUntil([&] { return banner.built() && banner.back->stage(); }));
    bed.t().ticks(20);
    // Visible pixels alone would not tell the dialog from the corner, so the banner must also be a
    // descendant of the dialog.
    EXPECT_TRUE(leave->contains(banner.bannerMc.get()));
    EXPECT_TRUE(
        testing_support::PictureCheck::showsObject(bed.t().backend().frame(), *banner.bannerMc))
        << "the banner shows in the dialog";
    // The stage would otherwise keep the dialog alive after its host, a local of this test, is
    // gone.
    bed.app().stage().removeChild(leave.get());
}

}  // namespace
