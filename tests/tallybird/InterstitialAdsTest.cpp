// House interstitials: the screen's shape, the template's layout, the delayed display over a
// screenshot, taps on the creative and the close button, and data from the server and disk.
#include <gtest/gtest.h>

#include <map>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/render/DropShadowFilter.h"
#include "platform/render/GlowFilter.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/LengthPrefixedText.h"
#include "platform/text/TextField.h"
#include "tallybird/interstitialAds/InterstitialAds.h"
#include "tests/tallybird/TallyBirdFixture.h"

namespace {
using nlohmann::json;
using tallybird::InterstitialAds;
using tallybird::interstitialAds::View;

// Stands in for the picture loader: built-in names and addresses from a table, set at once.
struct FakePictures {
    // An address with no entry here stands for a picture that has not arrived, or never will.
    std::map<std::string, std::shared_ptr<platform::BitmapData>> table;
    std::vector<std::string> asked;
    // The four built-ins differ in size and colour, so a test can tell from the button's width
    // which one was taken: 60 for the 150 shape, 80 for the 177 one.
    FakePictures() {
        table["frame_default_150"] =
            std::make_shared<platform::BitmapData>(150, 100, true, 0x80FF0000);
        table["frame_default_177"] =
            std::make_shared<platform::BitmapData>(177, 100, true, 0x8000FF00);
        table["close_default_150"] =
            std::make_shared<platform::BitmapData>(60, 60, true, 0xFFFF0000);
        table["close_default_177"] =
            std::make_shared<platform::BitmapData>(80, 80, true, 0xFF00FF00);
    }
    // The returned function keeps a pointer to this object, so the object has to outlive every
    // view that loads through it.
    View::ReplaceBmd replaceBmd() {
        return [this](const std::shared_ptr<platform::Bitmap>& b, double w, double h,
                      const std::string& address) {
            asked.push_back(address);
            auto it = table.find(address);
            // An unknown address leaves the bitmap as it was, so a picture set earlier stays in
            // place.
            if (it == table.end()) return;
            b->setBitmapData(it->second);
            // A width or height of -1 keeps the picture's own size on that axis. The picture goes
            // in first, so that the size is applied to it and not to the one before.
            if (w != -1) b->setWidth(w);
            if (h != -1) b->setHeight(h);
        };
    }
};

// The tag ends up in the creatives' addresses ("a" gives c150_a.jpg), which lets a test see which
// data the view is using. It is pasted into the JSON text unescaped, so it must not hold quotes or
// backslashes. One ratio is a number and the other a string, because both forms have to be read.
json interstitialData(const std::string& tag = "a") {
    return json::parse(R"({
      "games": [ { "campaign_id": 7, "game_id": 70, "interstitial_creative_id": 700,
                   "market_url": "market://details?id=com.example.pony",
                   "creative_set": [ { "ratio": 150, "creative_url": "http://s/c150_)" +
                       tag + R"(.jpg" },
                                     { "ratio": "177", "creative_url": "http://s/c177_)" +
                       tag + R"(.jpg" } ] } ],
      "frame_template": { "fill_width": 80, "fill_height": 90, "x_offset": 0, "y_offset": 0,
                          "x_align": "center", "y_align": "center", "bg_color": 3355443,
                          "bg_alpha": 70, "pic_frame": "default", "pic_btn_close": "default",
                          "btn_close_x": 100, "btn_close_y": 0 } })");
}

class InterstitialAdsTest : public tallybird_testing::TallyBirdFixture {
  protected:
    void dropApp() override {
        // The ads go before the application whose stage they were shown on.
        ads.reset();
        TallyBirdFixture::dropApp();
    }
    // A screen of that many pixels: the stage stays 1280 x 768 design units over it.
    void onScreen(int width, int height) {
        // This destroys the ads as well, so make() has to come after onScreen().
        dropApp();
        platform::DeviceInfo device;
        device.screenWidth = width;
        device.screenHeight = height;
        makeApp(1280, 768, device);
    }
    void make() {
        ads = std::make_unique<InterstitialAds>(
            "key",
            [this](const json& g) {
                // Clicks and dismissals go to the same log, so that a test can check their order
                // as well as their number.
                log.push_back("clicked " + std::to_string(g.value("game_id", 0)));
            },
            events, pictures.replaceBmd());
        events.addEventListener(View::INTERSTITIAL_DISMISSED,
                                [this](platform::Event&) { log.push_back("dismissed"); });
    }
    // A game screen: two visible objects and one the game had hidden.
    void gameScreen() {
        // All three squares lie on top of each other at the origin in one colour, so a pixel at
        // (100, 100) has that colour whichever visible square is uppermost.
        for (const char* name : {"title", "button", "hiddenPanel"}) {
            auto s = std::make_shared<platform::Shape>();
            s->setName(name);
            s->graphics().beginFill(0x3366CC);
            s->graphics().drawRect(0, 0, 200, 200);
            t->stage().addChild(s);
        }
        t->find("hiddenPanel")->setVisible(false);
    }
    // The 60 ticks cover the delay, the dimming and the slide, so the creative and the close
    // button are at their final places when a test taps them.
    void showAndArrive() {
        ads->show(t->stage(), 100);
        t->ticks(60);
    }

    // Members are destroyed in reverse order: the pictures and the dispatcher are declared before
    // the ads because the ads are built with references into them.
    FakePictures pictures;
    platform::EventDispatcher events;
    std::unique_ptr<InterstitialAds> ads;
    std::vector<std::string> log;
};

// The expected values are the screen's width over its height as a percentage of 4:3. For 1920 x
// 1080 that is 1.778 / 1.333, so 133, and for 1280 x 800 it is 1.6 / 1.333, so 120. A screen of 0
// x 0 gives 100, not the 125 of the 1280 x 768 design area.
TEST(InterstitialScreenRatio, FollowsTheDeviceScreensShape) {
    EXPECT_EQ(InterstitialAds::computeScreenRatio(1280, 768, 1024, 768), 100);
    EXPECT_EQ(InterstitialAds::computeScreenRatio(1280, 768, 1280, 800), 120);
    EXPECT_EQ(InterstitialAds::computeScreenRatio(1280, 768, 1920, 1080), 133);
    EXPECT_EQ(InterstitialAds::computeScreenRatio(1280, 768, 0, 0), 100);
}

// The shape is the number at the end of the file name. 133 is 17 away from 150 and 44 from 177;
// 170 is 20 away from 150 and 7 from 177; 130 is 10 away from both 120 and 140, so the later one
// wins. An empty list gives an empty name.
TEST(InterstitialNearestRatio, TakesTheNearestShapeAndTheLaterOnATie) {
    EXPECT_EQ(View::findNearestRatioJpg({"http://s/f_150.png", "http://s/f_177.png"}, 133),
              "http://s/f_150.png");
    EXPECT_EQ(View::findNearestRatioJpg({"http://s/f_150.png", "http://s/f_177.png"}, 170),
              "http://s/f_177.png");
    EXPECT_EQ(View::findNearestRatioJpg({"a_120.png", "b_140.png"}, 130), "b_140.png");
    EXPECT_EQ(View::findNearestRatioJpg({}, 130), "");
}

TEST_F(InterstitialAdsTest, SixteenByNineTakesThe177BuiltInsAndThe150Creative) {
    onScreen(1920, 1080);
    make();
    EXPECT_EQ(ads->screenRatio(), 133);
    ads->newGamesListFromServer(interstitialData());
    View& v = ads->view();
    // The built-ins do not follow the nearest-shape rule: 133 is nearer to 150, which is why the
    // creative below is the 150 one, yet the frame and the button are the 177 ones.
    EXPECT_EQ(v.frameName(), "frame_default_177");
    EXPECT_EQ(v.closeName(), "close_default_177");
    EXPECT_EQ(v.creativeUrl(), "http://s/c150_a.jpg");
    // Frame 80 % x 90 % of 1280 x 960, centred: W 1024, H 864, at (128, 48).
    EXPECT_DOUBLE_EQ(v.creative().x(), 130);
    // The creative starts 2 units inside the frame on both axes: 128 + 2 and 48 + 2.
    EXPECT_DOUBLE_EQ(v.creative().y(), 50);
    EXPECT_DOUBLE_EQ(v.frame().x(), 128);
    EXPECT_DOUBLE_EQ(v.frame().y(), 48);
    EXPECT_DOUBLE_EQ(v.frame().width(), 1024);
    EXPECT_DOUBLE_EQ(v.frame().height(), 864);
    // The close button is centred on the frame's top right corner at its own size.
    EXPECT_DOUBLE_EQ(v.closeButton().width(), 80);
    // btn_close_x 100 and btn_close_y 0 are percentages of the frame, which gives the point (1152,
    // 48). Half of the button's 80 comes off each, leaving (1112, 8).
    EXPECT_NEAR(v.closeButton().x(), 128 + 1024 - 40, 1e-9);
    EXPECT_NEAR(v.closeButton().y(), 48 - 40, 1e-9);
}

TEST_F(InterstitialAdsTest, FourByThreeTakesThe150BuiltInsAndTiesGoToTheLaterCreative) {
    onScreen(1024, 768);
    make();
    EXPECT_EQ(ads->screenRatio(), 100);
    json data = interstitialData();
    // 80 and 120 are both 20 away from this screen's 100, so the order in the list decides.
    data["games"][0]["creative_set"] =
        json::parse(R"([{"ratio": 80, "creative_url": "http://s/early.jpg"},
                        {"ratio": 120, "creative_url": "http://s/late.jpg"}])");
    // A list of addresses in place of "default" is searched by shape: 150 is nearer to 100 than
    // 177 is.
    data["frame_template"]["pic_frame"] = {"http://s/frame_150.png", "http://s/frame_177.png"};
    // A percentage of the button's own size: the 60 wide built-in comes out 30 wide.
    data["frame_template"]["btn_close_scale"] = 50;
    ads->newGamesListFromServer(data);
    View& v = ads->view();
    EXPECT_EQ(v.frameName(), "http://s/frame_150.png");
    EXPECT_EQ(v.closeName(), "close_default_150");
    EXPECT_EQ(v.creativeUrl(), "http://s/late.jpg");
    EXPECT_DOUBLE_EQ(v.closeButton().width(), 30);
}

TEST_F(InterstitialAdsTest, ShowsAfterTheDelayOverAScreenshotAndOnlyOnceForTwoShows) {
    make();
    gameScreen();
    ads->newGamesListFromServer(interstitialData());
    ads->show(t->stage(), 100);
    t->ticks(1);
    // The second call comes while the first is still waiting out its delay. It must not lead to a
    // second layer, which the count below checks.
    ads->show(t->stage(), 100);
    EXPECT_FALSE(ads->view().onScreen()) << "not before the delay";
    t->ticks(3);
    ASSERT_TRUE(ads->view().onScreen());
    int layers = 0;
    for (const auto& c : t->stage().children()) layers += c->name() == "interstitialAds";
    EXPECT_EQ(layers, 1);
    EXPECT_FALSE(t->find("title")->visible());
    ASSERT_NE(t->find("interstitialScreenshot"), nullptr);
    // The screenshot holds the game's picture.
    auto* shot = dynamic_cast<platform::Bitmap*>(t->find("interstitialScreenshot"));
    // The mask drops the alpha byte, so only the colour is compared. The picture has to be taken
    // before the game's objects are hidden, or this pixel would not be theirs.
    EXPECT_EQ(shot->bitmapData()->getPixel32(100, 100) & 0xFFFFFF, 0x3366CCu);
    // It arrives: first the dimming, then the slide from below.
    double lastY = ads->view().layer().y();
    // The layer waits far below the screen while the dimming comes up, so a large y here means
    // that the slide has not begun.
    EXPECT_GE(lastY, 3000);
    t->ticks(60);
    EXPECT_NEAR(ads->view().dimmingAlpha(), 0.7, 0.1);
    EXPECT_LT(std::fabs(ads->view().layer().y()), 3);
    // The template's bg_color 3355443 is 0x333333, and its bg_alpha 70 is the 0.7 checked above.
    EXPECT_EQ(ads->view().dimmingColor(), 0x333333u);
    t->ticks(200);
    EXPECT_TRUE(ads->view().onScreen()) << "it stays until closed";
    EXPECT_TRUE(log.empty());
}

TEST_F(InterstitialAdsTest, ATapAnywhereOnTheCreativeClicksThenDismissesAndRestoresTheScreen) {
    make();
    gameScreen();
    ads->newGamesListFromServer(interstitialData());
    pictures.table["http://s/c150_a.jpg"] =
        std::make_shared<platform::BitmapData>(300, 200, false, 0xFF112233);
    // The fake sets a picture only at the moment it is asked, so the data is given again once the
    // creative's picture is in the table.
    ads->newGamesListFromServer(interstitialData());
    // Fractions of the creative's width and height. The top right corner is left out because the
    // close button sits there.
    for (auto [fx, fy] : {std::pair{0.02, 0.02}, {0.5, 0.5}, {0.97, 0.96}, {0.1, 0.9}}) {
        log.clear();
        showAndArrive();
        ASSERT_TRUE(ads->view().onScreen());
        // The bounds are read after the arrival, because the creative moves with the sliding
        // layer.
        platform::Rect b = ads->view().creative().getBounds(nullptr);
        t->tapAt({b.x + b.width * fx, b.y + b.height * fy});
        // No tick passes between the tap and these checks: a click takes the interstitial down at
        // once, unlike the close button, which plays an animation first.
        EXPECT_EQ(log, (std::vector<std::string>{"clicked 70", "dismissed"})) << fx << "," << fy;
        EXPECT_FALSE(ads->view().onScreen());
        EXPECT_TRUE(t->find("title")->visible());
        EXPECT_TRUE(t->find("button")->visible());
        EXPECT_FALSE(t->find("hiddenPanel")->visible()) << "what the game hid stays hidden";
        EXPECT_EQ(t->find("interstitialScreenshot"), nullptr);
    }
}

TEST_F(InterstitialAdsTest, WithTheParentsGateOnTheCreativeWaitsForTheTask) {
    make();
    gameScreen();
    pictures.table["http://s/c150_a.jpg"] =
        std::make_shared<platform::BitmapData>(300, 200, false, 0xFF112233);
    ads->newGamesListFromServer(interstitialData());
    // The setting ends with this run of the application, so the test does not switch it off again.
    tallybird::ParentsGate::setEnabled(true);
    showAndArrive();
    platform::Point creative = testing_support::TestApp::centreOf(ads->view().creative());
    t->tapAt(creative);
    ASSERT_TRUE(tallybird::ParentsGate::showing());
    ASSERT_TRUE(t->tap("parentsGate.panel.btnClose"));
    t->ticks(2);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(ads->view().onScreen()) << "closing the gate leaves the interstitial up";
    t->tapAt(creative);
    // The click is held back until the right answer, and then runs as it does without the gate:
    // report first, dismissal second.
    ASSERT_TRUE(answerGate(true));
    EXPECT_EQ(log, (std::vector<std::string>{"clicked 70", "dismissed"}));
    EXPECT_FALSE(ads->view().onScreen());
}

TEST_F(InterstitialAdsTest, CloseSlidesUpFadesThenDismisses) {
    make();
    gameScreen();
    ads->newGamesListFromServer(interstitialData());
    showAndArrive();
    ASSERT_TRUE(t->tap("interstitialAds.btnClose"));
    double lastY = ads->view().layer().y();
    int ticks = 0;
    // The limit keeps a close animation that never ends from hanging the test.
    while (ads->view().onScreen() && ticks < 200) {
        EXPECT_TRUE(log.empty()) << "no dismissal before the end of the animation";
        t->ticks(1);
        ++ticks;
        // The position is sampled only while the view is up, so lastY ends as the last height seen
        // before the removal.
        if (ads->view().onScreen()) {
            EXPECT_LE(ads->view().layer().y(), lastY);
            lastY = ads->view().layer().y();
        }
    }
    // The design area is 768 high, so at -770 the layer has moved up by more than a whole screen.
    EXPECT_LE(lastY, -770);
    EXPECT_LE(ads->view().dimmingAlpha(), 0);
    EXPECT_EQ(log, std::vector<std::string>{"dismissed"});
    EXPECT_TRUE(t->find("title")->visible());
    EXPECT_FALSE(ads->hide()) << "already gone";
}

TEST_F(InterstitialAdsTest, NewDataWhileUpChangesTheLookOnlyAfterHiding) {
    make();
    ads->newGamesListFromServer(interstitialData("a"));
    showAndArrive();
    ads->newGamesListFromServer(interstitialData("b"), false);
    EXPECT_EQ(ads->view().creativeUrl(), "http://s/c150_a.jpg");
    // hide() returns true because an interstitial was up. It is also the point where the waiting
    // data takes over, so the address changes from the "a" set to the "b" set.
    EXPECT_TRUE(ads->hide());
    EXPECT_EQ(ads->view().creativeUrl(), "http://s/c150_b.jpg");
}

TEST_F(InterstitialAdsTest, DataIsKeptAcrossRestartsAndBadDataIsRefused) {
    make();
    ads->show(t->stage(), 100);
    t->ticks(10);
    EXPECT_FALSE(ads->view().onScreen()) << "no data, nothing shows";
    // Two kinds of refusal, each with its own log line: no data at all, and data whose list of
    // games is empty.
    ads->newGamesListFromServer(json());
    ads->newGamesListFromServer(json{{"games", json::array()}});
    EXPECT_TRUE(platform::Log::contains("got NULL data!"));
    EXPECT_TRUE(platform::Log::contains("got corrupted data (!games or games total=0)!"));
    EXPECT_FALSE(ads->DATA());
    ads->newGamesListFromServer(interstitialData("kept"));
    // Refused data must not displace good data that is already held.
    ads->newGamesListFromServer(json{{"games", nullptr}});
    EXPECT_EQ(ads->view().creativeUrl(), "http://s/c150_kept.jpg");

    dropApp();
    makeApp();
    make();
    // No server data is given in this run, so what is here can only have been read from disk when
    // the ads were built.
    ASSERT_TRUE(ads->DATA());
    EXPECT_EQ(ads->view().creativeUrl(), "http://s/c150_kept.jpg");

    // A template that cannot be laid out never covers the screen.
    json broken = interstitialData();
    broken.erase("frame_template");
    ads->newGamesListFromServer(broken);
    // Data without a template is still accepted and stored, as the restart below shows with the
    // data that lacks creatives. It is canShow() that keeps it off the screen.
    EXPECT_FALSE(ads->canShow());
    json noCreatives = interstitialData();
    noCreatives["games"][0]["creative_set"] = json::array();
    ads->newGamesListFromServer(noCreatives);
    EXPECT_FALSE(ads->canShow());
    // Stored, it is read back at every start, and still never covers the screen.
    dropApp();
    makeApp();
    gameScreen();
    make();
    ASSERT_TRUE(ads->DATA());
    showAndArrive();
    EXPECT_FALSE(ads->view().onScreen());
    EXPECT_TRUE(t->find("title")->visible());

    dropApp();
    makeApp();
    platform::FileStore files(documents());
    // The length 7 is passed because the text begins with a zero byte, where a plain C string
    // would end. The prefix matches the five braces after it, so the record is whole and it is the
    // JSON in it that is bad. It is written before make(), which reads the file.
    files.write("tallybird/interstitialAds/data.jst", std::string("\x00\x05{{{{{", 7));
    make();
    EXPECT_FALSE(ads->DATA());
}

// A run killed while it stores new data (the file half written) leaves the data it had: the
// next start shows that interstitial, whole, with its close button.
TEST_F(InterstitialAdsTest, AKillInTheMiddleOfStoringNewDataLeavesTheOldData) {
    make();
    ads->newGamesListFromServer(interstitialData("old"));
    json next = interstitialData("new");
    // The 40,000 characters take the stored text well past the 16,384 bytes at which the write is
    // cut off, so the kill falls inside this file.
    next["frame_template"]["additional_elements"] =
        json::array({{{"type", "txt"}, {"text", std::string(40000, 'a')}}});
    // The assertion makes sure that the run really was cut short; had the write finished, the
    // checks below would prove nothing about a kill.
    ASSERT_TRUE(killedWhileWriting([&] { ads->newGamesListFromServer(next); }, 16 * 1024));
    dropApp();
    makeApp();
    gameScreen();
    make();
    ASSERT_TRUE(ads->canShow());
    EXPECT_EQ(ads->view().creativeUrl(), "http://s/c150_old.jpg");
    showAndArrive();
    EXPECT_TRUE(ads->view().onScreen());
    EXPECT_NE(ads->view().closeButton().bitmapData(), nullptr);
}

TEST_F(InterstitialAdsTest, ExtraElementsTakeTheirPropertiesPlacesAndEffects) {
    make();
    json data = interstitialData();
    // The record mixes good and bad values on purpose: numbers and a colour given as strings, a
    // rotation that is no number, a filter and an element of unknown types, and a blur far too
    // large.
    data["frame_template"]["additional_elements"] = json::parse(R"([
      { "type": "txt", "text": "Play now!", "x": 10, "y": 20, "width": 300, "height": 60,
        "xi": 50, "yi": 100, "size": 40, "color": "0xFFCC00", "bold": true, "align": "center",
        "alpha": "0.5", "rotation": "not a number",
        "filtersArr": [ { "type": "glow" }, { "type": "sparkle" },
                        { "type": "shadow", "distance": 8, "blurX": 100000 } ] },
      { "type": "bmp", "bmd": "close_default_150", "width": 30, "height": -1, "xi": 0, "yi": 0 },
      { "type": "video", "x": 3 }
    ])");
    ads->newGamesListFromServer(data);
    View& v = ads->view();
    // The "video" record is skipped without spoiling the two before it.
    ASSERT_EQ(v.extraElements(), 2);
    auto* txt = dynamic_cast<platform::TextField*>(v.extraElement(0));
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(txt->text(), "Play now!");
    EXPECT_FALSE(txt->mouseEnabled());
    EXPECT_DOUBLE_EQ(txt->alpha(), 0.5);
    // Text that cannot be read as a number falls back to the default, while "0.5" above is read as
    // one.
    EXPECT_DOUBLE_EQ(txt->rotation(), 0);
    // Frame at (128, 48), 1024 x 864: xi 50 % and yi 100 % of it, plus the record's own place.
    EXPECT_DOUBLE_EQ(txt->x(), 10 + 128 + 512);
    EXPECT_DOUBLE_EQ(txt->y(), 20 + 48 + 864);
    EXPECT_EQ(txt->getTextFormat().color, 0xFFCC00u);
    // The unknown "sparkle" is dropped and leaves no gap, so the shadow, third in the template, is
    // at index 1.
    ASSERT_EQ(txt->filters().size(), 2u);
    auto* glow = dynamic_cast<platform::GlowFilter*>(txt->filters()[0].get());
    ASSERT_NE(glow, nullptr);
    // The glow record names only its type, so its colour, blur and strength are all defaults. The
    // same goes for the shadow's angle.
    EXPECT_EQ(glow->color(), 0xFF0000u);
    EXPECT_DOUBLE_EQ(glow->blurX(), 6);
    EXPECT_DOUBLE_EQ(glow->strength(), 2);
    auto* shadow = dynamic_cast<platform::DropShadowFilter*>(txt->filters()[1].get());
    ASSERT_NE(shadow, nullptr);
    EXPECT_DOUBLE_EQ(shadow->distance(), 8);
    EXPECT_DOUBLE_EQ(shadow->angle(), 45);
    EXPECT_LE(shadow->blurX(), 64) << "a template cannot ask for an endless blur";
    auto* pic = dynamic_cast<platform::Bitmap*>(v.extraElement(1));
    ASSERT_NE(pic, nullptr);
    EXPECT_DOUBLE_EQ(pic->width(), 30);
    // The height of -1 keeps the picture's own 60, although the width is forced to 30.
    EXPECT_DOUBLE_EQ(pic->height(), 60);

    // A second template replaces the elements; a flood of them is cut short.
    json flood = interstitialData();
    flood["frame_template"]["additional_elements"] = json::array();
    for (int i = 0; i < 5000; ++i)
        flood["frame_template"]["additional_elements"].push_back({{"type", "txt"}, {"text", "x"}});
    // The pointers taken above belong to the first template's elements, so they must not be used
    // after this call.
    ads->newGamesListFromServer(flood);
    // The count is exactly the limit: the two elements of the first template are not added to it.
    EXPECT_EQ(v.extraElements(), int(View::MAX_EXTRA_ELEMENTS));
}

TEST_F(InterstitialAdsTest, AServerCloseButtonThatNeverComesLeavesTheBuiltInOne) {
    make();
    json data = interstitialData();
    data["frame_template"]["pic_btn_close"] = {"http://s/close_177.png"};
    ads->newGamesListFromServer(data);
    // The name is the one the template asked for, even while the picture on the button is still
    // the built-in one.
    EXPECT_EQ(ads->view().closeName(), "http://s/close_177.png");
    ASSERT_NE(ads->view().closeButton().bitmapData(), nullptr);
    // The design screen of 1280 x 768 has the shape 125: the 177 pictures.
    EXPECT_EQ(ads->view().closeButton().bitmapData(), pictures.table["close_default_177"]);
    // When it does come later, the button is centred on the same point at its new size.
    pictures.table["http://s/close_177.png"] = std::make_shared<platform::BitmapData>(100, 100);
    showAndArrive();
    // Setting the bitmap directly imitates a download that ends while the interstitial is up.
    ads->view().closeButton().setBitmapData(pictures.table["http://s/close_177.png"]);
    // The button is placed again on a tick, not when its bitmap changes. Its centre stays at x
    // 1152, so a width of 100 puts its left edge at 1102.
    t->ticks(1);
    EXPECT_NEAR(ads->view().closeButton().x(), 128 + 1024 - 50, 1e-9);
}

}  // namespace
