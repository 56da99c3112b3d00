// From the dress-up level to the keepsake as a file, with the services this build really has,
// and the pictures of the rating dialog and the gallery's messages; the more-games button that
// every screen shares, under the resume panel of those services.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "game/GameRoot.h"
#include "localization/LocalizationGAMETITLE.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/display/Sprite.h"
#include "platform/extensions/SaveDialog.h"
#include "platform/render/ImageCodec.h"
#include "platform/storage/Storage.h"
#include "privacy/AdId.h"
#include "privacy/BootUp.h"
#include "privacy/ConsentSettings.h"
#include "privacy/PrivacyPolicy.h"
#include "services/GalleryWallpaper.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestApp.h"

namespace {
namespace fs = std::filesystem;
using platform::DeviceInfo;
using platform::Point;
using platform::Sprite;
using services::GalleryWallpaper;
using testing_support::Screenshots;
using Reply = DeviceInfo::Reply;

class KeepsakeSaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("hs-keepsake-" + std::to_string(::getpid()));
        fs::remove_all(_root);
        platform::Log::setQuiet(true);
    }
    void TearDown() override {
        game.reset();
        t.reset();
        platform::Log::setQuiet(false);
        fs::remove_all(_root);
    }
    // A launch of the game to its title; the save dialog asks nobody, so pictures go into the
    // pictures folder of the test's home.
    void launch(DeviceInfo device = {}, int width = 1280, int height = 768) {
        game.reset();
        t.reset();
        // The dress-up level starts with a mane of chance: seeded, so the pictures repeat.
        platform::Random::seed(5);
        device.storageRoot = _root;
        t = std::make_unique<testing_support::TestApp>(width, height, device);
        // Nothing answers on port 1, whether or not a developer's consent server is running.
        privacy::ConsentSettings::setServerBase("http://127.0.0.1:1/");
        t->app().service<platform::SaveDialog>().setChoosers({});
        game = std::make_shared<game::GameRoot>(t->app(), game::GameServices::desktop(t->app()));
        t->stage().addChild(game);
        game->start();
        for (int i = 0; i < 400 && game->currentLabel() != "title"; ++i) t->ticks(1);
        ASSERT_EQ(game->currentLabel(), "title");
    }
    // Dresses the horse (a saddle and a hat) and goes on to the final screen.
    void dressAndFinish() {
        game->gotoAndStop("level5");
        t->ticks(5);
        Sprite* level = game->screen();
        static_cast<Sprite*>(level->find("horseMc.mc1"))->gotoAndStop(3);
        static_cast<Sprite*>(level->find("horseMc.mc3"))->gotoAndStop(2);
        ASSERT_TRUE(t->tap("game.level5.finishBtn"));
        ASSERT_EQ(game->currentLabel(), "final");
        t->ticks(40);
    }
    // A tap off the centre of a control of the final screen, where a small thumb lands.
    void tapNearEdge(const char* name) {
        platform::DisplayObject* o = game->screen()->getChildByName(name);
        ASSERT_NE(o, nullptr) << name;
        platform::Rect b = o->getBounds(nullptr);
        t->tapAt({b.x + b.width * 0.8, b.y + b.height * 0.75});
    }
    fs::path pictures() { return _root / "home" / "Pictures"; }

    // Where a point of the final screen lands in the gallery's second pass over the keepsake
    // (65 %, moved 300 and 300 units) in a picture of the given size.
    static Point smallPass(Sprite& screen, Point onScreen, int width, int height) {
        platform::DisplayObject* keepsake = screen.getChildByName("saveMc");
        const double kx = width / 1280.0, ky = height / 768.0, s = 0.65 * ky;
        return {(keepsake->x() + 300) * kx + s * (onScreen.x - keepsake->x()),
                (keepsake->y() + 300) * ky + s * (onScreen.y - keepsake->y())};
    }
    // The saved picture reads as one picture: the small copy lies whole inside it, its frame
    // showing on all four sides, and no edge of the picture has a seam or shows the black the
    // picture starts from.
    void expectOnePicture(const platform::BitmapData& picture, const std::string& what) {
        SCOPED_TRACE(what);
        Sprite& screen = *game->screen();
        auto* keepsake = screen.child<platform::DisplayContainer>("saveMc");
        ASSERT_NE(keepsake, nullptr);
        const int w = picture.width(), h = picture.height();
        platform::Rect b = keepsake->getBounds(nullptr);
        Point topLeft = smallPass(screen, {b.x, b.y}, w, h);
        Point bottomRight = smallPass(screen, {b.x + b.width, b.y + b.height}, w, h);
        EXPECT_GE(topLeft.x, 0.02 * w);
        EXPECT_GE(topLeft.y, 0.02 * h);
        EXPECT_LE(bottomRight.x, 0.98 * w) << "the small copy is cut at the right";
        EXPECT_LE(bottomRight.y, 0.98 * h) << "the small copy is cut at the bottom";

        // Each edge line against the line three pixels in: a seam is a line unlike its
        // neighbour, and black shows where neither pass drew.
        struct Edge {
            const char* name;
            int x, y, dx, dy, inX, inY, count;
        };
        const Edge edges[] = {{"left", 0, 0, 0, 1, 3, 0, h},
                              {"right", w - 1, 0, 0, 1, -3, 0, h},
                              {"top", 0, 0, 1, 0, 0, 3, w},
                              {"bottom", 0, h - 1, 1, 0, 0, -3, w}};
        for (const Edge& e : edges) {
            long difference = 0;
            int black = 0;
            for (int i = 0; i < e.count; ++i) {
                const int x = e.x + e.dx * i, y = e.y + e.dy * i;
                const std::uint32_t edge = picture.getPixel32(x, y),
                                    inner = picture.getPixel32(x + e.inX, y + e.inY);
                int most = 0;
                for (int shift : {0, 8, 16}) {
                    const int c = int((edge >> shift) & 0xFF);
                    most = std::max(most, std::abs(c - int((inner >> shift) & 0xFF)));
                }
                difference += most;
                if (((edge >> 16) & 0xFF) < 40 && ((edge >> 8) & 0xFF) < 40 && (edge & 0xFF) < 40)
                    ++black;
            }
            EXPECT_LT(double(difference) / e.count, 6.0) << "a seam along the " << e.name;
            EXPECT_EQ(black, 0) << "black along the " << e.name;
        }

        // The wooden rim, on each side of the copy's frame (screen units of the background).
        auto wood = [](std::uint32_t c) {
            const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, bl = c & 0xFF;
            return std::abs(r - 0xB9) < 40 && std::abs(g - 0x7A) < 40 && std::abs(bl - 0x45) < 40;
        };
        platform::DisplayObject* bg = keepsake->getChildByName("bgMc");
        ASSERT_NE(bg, nullptr);
        for (Point rim : {Point{-192, 384}, Point{1472, 384}, Point{640, -116}, Point{640, 884},
                          Point{-192, -60}, Point{1472, 800}}) {
            Point at = smallPass(screen, bg->localToGlobal(rim), w, h);
            if (!(at.x >= 0 && at.y >= 0 && at.x < w && at.y < h)) {
                ADD_FAILURE() << "the frame at " << rim.x << "," << rim.y << " is off the picture";
                continue;
            }
            EXPECT_TRUE(wood(picture.getPixel32(int(at.x), int(at.y))))
                << "no frame at " << rim.x << "," << rim.y << ": " << std::hex
                << picture.getPixel32(int(at.x), int(at.y));
        }
        EXPECT_TRUE(testing_support::PictureCheck::showsArt(
            picture, {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y}));
    }
    std::shared_ptr<platform::BitmapData> readPicture(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        return platform::ImageCodec::decode(bytes);
    }
    // The message that played last, shown at the height of its animation.
    void shootMessage(const std::string& file) {
        t->ticks(14);
        Screenshots::save(*t, file);
        EXPECT_TRUE(
            testing_support::PictureCheck::showsArt(t->backend().frame(), {400, 300, 480, 170}))
            << file;
    }

    fs::path _root;
    std::unique_ptr<testing_support::TestApp> t;
    std::shared_ptr<game::GameRoot> game;
};

TEST_F(KeepsakeSaveTest, TheSavedFileShowsTheDressedHorseOnTheMeadowWithoutAnyButton) {
    launch();
    dressAndFinish();
    Sprite* screen = game->screen();
    EXPECT_TRUE(screen->getChildByName("btnSave")->visible());
    EXPECT_FALSE(screen->getChildByName("btnWall")->visible()) << "no wallpaper on a desktop";
    Screenshots::save(*t, "final-screen.png");

    fs::create_directories(pictures());
    tapNearEdge("btnSave");
    t->ticks(2);
    const fs::path file = pictures() / "Starmane_1.jpg";
    ASSERT_TRUE(fs::exists(file));
    auto saved = readPicture(file);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->width(), 1280);
    ASSERT_EQ(saved->height(), 768);
    expectOnePicture(*saved, "the saved file");
    if (auto folder = Screenshots::folder()) {
        fs::copy_file(file, *folder / "keepsake-saved.jpg", fs::copy_options::overwrite_existing);
        // The JPEG as a picture viewers of the docs can show.
        platform::ImageCodec::savePng(*saved, (*folder / "keepsake-saved.png").string());
    }
    shootMessage("gallery-saved-to-pictures.png");

    // Where each button sits, the file shows what the gallery draws with the buttons hidden,
    // and where the small copy's horse stands, not what it draws without it.
    auto near = [](std::uint32_t a, std::uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 40) return false;
        return true;
    };
    const char* controls[] = {"btnSave", "btnWall", "menuBtn", "againBtn", "moreBtn2"};
    std::vector<Point> places;
    std::vector<bool> shown;
    for (const char* control : controls) {
        platform::DisplayObject* o = screen->getChildByName(control);
        places.push_back(o->localToGlobal({0, 0}));
        shown.push_back(o->visible());
        o->setVisible(false);
    }
    auto withoutButtons = GalleryWallpaper::instance().e_screenShot()->clone();
    for (std::size_t i = 0; i < places.size(); ++i)
        screen->getChildByName(controls[i])->setVisible(shown[i]);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const int x = int(places[i].x), y = int(places[i].y);
        EXPECT_TRUE(near(saved->getPixel32(x, y), withoutButtons->getPixel32(x, y)))
            << controls[i] << " shows in the saved picture";
    }
    platform::DisplayObject* horseMc = screen->find("saveMc.horseMc");
    horseMc->setVisible(false);
    auto withoutHorse = GalleryWallpaper::instance().e_screenShot()->clone();
    horseMc->setVisible(true);
    Point horse = smallPass(*screen, horseMc->localToGlobal({0, 0}), 1280, 768);
    int differing = 0;
    for (int dx = -80; dx <= 80; dx += 10)
        for (int dy = -80; dy <= 30; dy += 10) {
            int x = int(horse.x) + dx, y = int(horse.y) + dy;
            if (!near(saved->getPixel32(x, y), withoutHorse->getPixel32(x, y))) ++differing;
        }
    EXPECT_GT(differing, 20) << "the horse is in the picture";

    // The second save proposes the next number; the first file stays as it was.
    const auto firstSize = fs::file_size(file);
    tapNearEdge("btnSave");
    t->ticks(2);
    EXPECT_TRUE(fs::exists(pictures() / "Starmane_2.jpg"));
    EXPECT_EQ(fs::file_size(file), firstSize);
}

TEST_F(KeepsakeSaveTest, APicturesFolderThatCannotBeHadShowsTheErrorAndTheGameGoesOn) {
    launch();
    // Something else holds the pictures folder's name, so no folder can be made there.
    fs::create_directories(pictures().parent_path());
    std::ofstream(pictures()) << "not a folder";
    dressAndFinish();
    tapNearEdge("btnSave");
    t->ticks(2);
    EXPECT_TRUE(fs::is_regular_file(pictures()));
    EXPECT_EQ(fs::file_size(pictures()), 12u) << "the file in the way is left as it was";
    shootMessage("gallery-error.png");
    ASSERT_TRUE(t->tap("game.final.menuBtn"));
    EXPECT_EQ(game->currentLabel(), "Levelselect");
}

TEST_F(KeepsakeSaveTest, AnAndroidTabletSavesToItsAlbumAndSetsTheWallpaper) {
    DeviceInfo tablet;
    tablet.osCode = "AND";
    tablet.version = "AND 0,0,0,0";
    tablet.manufacturer = "Android";
    tablet.photoAlbum = Reply::Completes;
    tablet.wallpaper = Reply::Completes;
    launch(tablet);
    dressAndFinish();
    Sprite* screen = game->screen();
    ASSERT_TRUE(screen->getChildByName("btnWall")->visible());
    tapNearEdge("btnSave");
    t->ticks(1);
    Screenshots::save(*t, "gallery-waiting.png");
    EXPECT_NE(GalleryWallpaper::instance().loadingMc()->parent(), nullptr);
    t->ticks(6);
    EXPECT_EQ(GalleryWallpaper::instance().lastMessage()->name(), GalleryWallpaper::MC_TEXT_ALBUM);
    // The album picture and the wallpaper (drawn in the gallery's other mode) read as one
    // picture like the saved file does.
    expectOnePicture(*GalleryWallpaper::instance().screenShot()->clone(), "the album picture");
    shootMessage("gallery-album.png");
    t->ticks(80);
    tapNearEdge("btnWall");
    t->ticks(6);
    EXPECT_EQ(GalleryWallpaper::instance().lastMessage()->name(),
              GalleryWallpaper::MC_TEXT_WALLPAPER);
    expectOnePicture(*GalleryWallpaper::instance().screenShot()->clone(), "the wallpaper");
    shootMessage("gallery-wallpaper.png");
}

// The more-games button looks the same on every screen that has one (the orange round with its
// label), and the resume panel covers it whole: no part of it peeks out, cut, around the panel
// or through its rounded corners.
TEST_F(KeepsakeSaveTest, EveryMoreGamesButtonHasOneLookAndHidesWhollyBehindTheResumePanel) {
    struct Case {
        const char* label;
        const char* button;
    };
    const Case cases[] = {
        {"title", "moreBtn"},  {"playgame", "moreBtn1"},     {"Levelselect", "moreBtn2"},
        {"level1", "moreBtn"}, {"level4", "moreBtn"},        {"level5", "moreBtn"},
        {"final", "moreBtn2"}, {"congrats1", "p1.moreBtn1"}, {"gameover1", "moreBtn1"},
    };
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        game->gotoAndStop(c.label);
        t->ticks(3);
        auto* button = dynamic_cast<Sprite*>(game->screen()->find(c.button));
        ASSERT_NE(button, nullptr) << c.button;
        EXPECT_EQ(button->className(), "McMoreBtn");
        t->background();
        t->ticks(1);
        // The dialog hangs on the stage without a name of its own.
        platform::DisplayObject* panel = nullptr;
        for (int i = 0; i < t->stage().numChildren() && !panel; ++i)
            if (auto* o = dynamic_cast<platform::DisplayContainer*>(t->stage().getChildAt(i)))
                panel = o->getChildByName("resume_ui");
        ASSERT_TRUE(panel && panel->visible());
        // Where the button lies, the picture is the same whether the button is there or not.
        const platform::Rect b = button->getBounds(nullptr);
        ASSERT_TRUE(testing_support::PictureCheck::showsArt(t->backend().frame()));
        auto withButton = t->backend().frame().clone();
        button->setVisible(false);
        t->ticks(1);
        const platform::BitmapData& without = t->backend().frame();
        int showing = 0;
        for (int y = std::max(0, int(b.y)); y < std::min(768, int(b.y + b.height)); ++y)
            for (int x = std::max(0, int(b.x)); x < std::min(1280, int(b.x + b.width)); ++x)
                if (withButton->getPixel32(x, y) != without.getPixel32(x, y)) ++showing;
        button->setVisible(true);
        EXPECT_EQ(showing, 0) << "pixels of the button show around the resume panel";
        if (std::string(c.label) == "title") Screenshots::save(*t, "leave-resume-title.png");
        t->foreground();
        t->tapAt({640, 384});
        t->ticks(2);
        EXPECT_FALSE(panel->visible());
    }
}

TEST_F(KeepsakeSaveTest, TheTitleAsksForARatingOnceItIsDue) {
    launch();
    EXPECT_EQ(t->find("ratingDialog"), nullptr) << "one launch is not enough";
    // A trip to the background is a launch; the next showing of the title asks.
    t->background();
    t->foreground();
    t->ticks(40);
    game->gotoAndStop("Levelselect");
    t->ticks(2);
    game->gotoAndStop("title");
    t->ticks(12);
    ASSERT_NE(t->find("ratingDialog"), nullptr);
    Screenshots::save(*t, "rating-dialog.png");
    ASSERT_TRUE(t->tap("ratingDialog.later_btn"));
    EXPECT_EQ(t->find("ratingDialog"), nullptr);
    EXPECT_EQ(game->currentLabel(), "title");
}

}  // namespace
