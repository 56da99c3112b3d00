// The cross-promotion screens as a player sees them: the more-games list with icons and "New"
// badges, and the parents' gate over it. Each picture is checked for what must show and, with
// HS_SCREENSHOTS set, written for docs/screenshots/.
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Shape.h"
#include "platform/render/BitmapData.h"
#include "tallybird/ParentsGate.h"
#include "tallybird/moreGamesApp/MoreGamesApp.h"
#include "tallybird/moreGamesApp/View.h"
#include "tests/support/HttpFixture.h"
#include "tests/support/Screenshots.h"
#include "tests/tallybird/TallyBirdFixture.h"

namespace {
using nlohmann::json;
using testing_support::HttpFixture;
using testing_support::Screenshots;

struct Game {
    const char* title;
    const char* art;
    std::uint32_t colour;
    int featured;
};
const Game GAMES[] = {
    {"Pony Bakery", "VecIconApple", 0xFFFFD6E0, 1},
    {"Starlight Stables", "VecIconStar", 0xFFD8E8FF, 0},
    {"Carrot Quest", "VecIconCarrot", 0xFFE3F4D0, 1},
    {"Horseshoe Hop", "VecIconHorseshoe", 0xFFFFF0C2, 0},
    {"Meadow Friends", "VecGameHorse", 0xFFDDF3EA, 0},
    {"Stable Splash", "VecIconBucket", 0xFFD6F0FF, 0},
    {"Sunny Saddles", "VecIconHay", 0xFFFFE7C7, 0},
};

class TallyBirdScreensTest : public tallybird_testing::TallyBirdFixture {
  protected:
    void dropApp() override {
        more.reset();
        TallyBirdFixture::dropApp();
    }
    // An icon in the game's style: one of its props on a soft tile.
    std::string icon(const Game& g) {
        platform::BitmapData picture(128, 128, true, 0);
        platform::Shape tile;
        tile.graphics().beginFill(g.colour & 0xFFFFFF);
        tile.graphics().drawRoundRect(4, 4, 120, 120, 28);
        tile.graphics().endFill();
        picture.draw(tile);
        auto art = t->app().service<platform::Library>().create(g.art);
        if (art) {
            platform::Rect b = art->getBounds(art.get());
            double scale = 88 / std::max(b.width, b.height);
            platform::Matrix m =
                platform::Matrix::compose(64 - (b.x + b.width / 2) * scale,
                                          64 - (b.y + b.height / 2) * scale, scale, scale, 0);
            picture.draw(*art, m);
        }
        std::vector<std::uint8_t> png = platform::ImageCodec::encodePng(picture);
        return std::string(png.begin(), png.end());
    }
    void openList(HttpFixture& server) {
        json games = json::array();
        int i = 0;
        for (const Game& g : GAMES) {
            std::string path = "/icons/" + std::to_string(i) + ".png";
            // The last icon never comes: its row keeps the placeholder and the spinner.
            if (i < 6) server.route(path, {200, icon(g), "image/png"});
            games.push_back(
                {{"campaign_id", 40},
                 {"id_game", 400 + i},
                 {"title", g.title},
                 {"icon_url", server.url(path)},
                 {"icon_last_update", "2026-12-01 08:00:00"},
                 {"market_url", "market://details?id=com.example.game" + std::to_string(i)},
                 {"priority", i},
                 {"featured", g.featured}});
            ++i;
        }
        more = std::make_unique<tallybird::MoreGamesApp>(
            "0123456789abcdef0123456789abcdef", [](const tallybird::GameInfo&) {}, events);
        more->newGamesListFromServer({{"total", games.size()}, {"games", games}});
        more->show(t->stage());
        ASSERT_TRUE(tickUntil([&] {
            for (int k = 0; k < 6; ++k)
                if (!more->getGameInfo(k)->icon_bmp) return false;
            return true;
        }));
        t->ticks(2);
        // The waiting row's spinner turns every tick, and the icons take their own time to come:
        // the pictures wait for its first pose, so two runs draw the same.
        auto* spinner = dynamic_cast<platform::Sprite*>(
            more->view().rowFor(6)->getChildByName("loadingCircle"));
        ASSERT_NE(spinner, nullptr);
        for (int wait = 0; wait < 100 && spinner->currentFrame() != 1; ++wait) t->ticks(1);
    }
    std::uint32_t pixel(double x, double y) {
        return t->backend().frame().getPixel32(int(x), int(y)) & 0xFFFFFF;
    }

    platform::EventDispatcher events;
    std::unique_ptr<tallybird::MoreGamesApp> more;
};

TEST_F(TallyBirdScreensTest, MoreGamesWithIconsAndNewBadges) {
    HttpFixture server;
    openList(server);
    auto& view = more->view();
    // Row 0 is featured: its badge shows its orange; row 1's does not.
    platform::DisplayObject* badge = view.rowFor(0)->getChildByName("featured");
    ASSERT_TRUE(badge->visible());
    EXPECT_FALSE(view.rowFor(1)->getChildByName("featured")->visible());
    platform::Rect b = badge->getBounds(nullptr);
    EXPECT_EQ(pixel(b.x + 6, b.y + b.height / 2), 0xFF9715u);
    // The first icon's tile colour is on screen; the last row still waits with its spinner.
    platform::Rect ico = view.rowFor(0)->getChildByName("ico")->getBounds(nullptr);
    EXPECT_EQ(pixel(ico.x + ico.width / 2, ico.y + ico.height - 8), GAMES[0].colour & 0xFFFFFF);
    EXPECT_TRUE(view.rowFor(6)->visible());
    EXPECT_TRUE(view.rowFor(6)->getChildByName("loadingCircle")->visible());
    Screenshots::save(*t, "tallybird-more-games.png");
}

TEST_F(TallyBirdScreensTest, ParentsGateOverTheMoreGamesList) {
    HttpFixture server;
    openList(server);
    tallybird::ParentsGate::setEnabled(true);
    // The task is drawn by chance: seeded, so the picture repeats.
    platform::Random::seed(9);
    ASSERT_TRUE(t->tap("moreGamesApp.strip.row2"));
    ASSERT_TRUE(tallybird::ParentsGate::showing());
    t->ticks(2);
    // The panel's frame colour at its left edge, and the list dimmed around it.
    platform::Rect p = tallybird::ParentsGate::panel()->getBounds(nullptr);
    EXPECT_EQ(pixel(p.x + 12, p.y + p.height / 2), 0xF0B13Bu);
    EXPECT_NE(pixel(20, 300), 0xFFFFFFu);
    Screenshots::save(*t, "tallybird-parents-gate.png");
}

}  // namespace
