// From the dress-up level to the keepsake as a file, with the services this build really has,
// and the pictures of the rating dialog and the gallery's messages.

#include <gtest/gtest.h>
#include <unistd.h>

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
    void launch(DeviceInfo device = {}) {
        game.reset();
        t.reset();
        // The dress-up level starts with a mane of chance: seeded, so the pictures repeat.
        platform::Random::seed(5);
        device.storageRoot = _root;
        t = std::make_unique<testing_support::TestApp>(1280, 768, device);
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
    if (auto folder = Screenshots::folder())
        fs::copy_file(file, *folder / "keepsake-saved.jpg", fs::copy_options::overwrite_existing);
    shootMessage("gallery-saved-to-pictures.png");

    // Where each button sits, the file shows the meadow as the background alone draws it.
    auto* keepsake = screen->child<platform::DisplayContainer>("saveMc");
    platform::BitmapData background(1280, 768, false, 0xFF000000);
    background.draw(*keepsake->getChildAt(0));
    auto near = [](std::uint32_t a, std::uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 40) return false;
        return true;
    };
    for (const char* control : {"btnSave", "btnWall", "menuBtn", "againBtn", "moreBtn2"}) {
        Point c = screen->getChildByName(control)->localToGlobal({0, 0});
        EXPECT_TRUE(
            near(saved->getPixel32(int(c.x), int(c.y)), background.getPixel32(int(c.x), int(c.y))))
            << control << " shows in the saved picture";
    }
    // The horse stands where it stands on the screen, and again at 65 % moved by 300, 300.
    Point horse = screen->find("saveMc.horseMc")->localToGlobal({0, 0});
    int differing = 0;
    for (int dx = -120; dx <= 120; dx += 20)
        for (int dy = -120; dy <= 40; dy += 20) {
            int x = int(horse.x) + dx, y = int(horse.y) + dy;
            if (!near(saved->getPixel32(x, y), background.getPixel32(x, y))) ++differing;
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
    shootMessage("gallery-album.png");
    t->ticks(80);
    tapNearEdge("btnWall");
    t->ticks(6);
    EXPECT_EQ(GalleryWallpaper::instance().lastMessage()->name(),
              GalleryWallpaper::MC_TEXT_WALLPAPER);
    shootMessage("gallery-wallpaper.png");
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
