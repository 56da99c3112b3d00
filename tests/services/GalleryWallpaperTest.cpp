// The wallpaper gallery: what the picture holds for each print list, the desktop save and its
// count, the photo album's three behaviours, and the wallpaper through both storages.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "localization/LanguageTable.h"
#include "localization/LocalizationGAMETITLE.h"
#include "platform/core/Log.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/extensions/PhotoAlbum.h"
#include "platform/library/Library.h"
#include "platform/render/ImageCodec.h"
#include "platform/storage/Storage.h"
#include "platform/text/TextField.h"
#include "services/GalleryWallpaper.h"
#include "tests/support/TestApp.h"

namespace {
namespace fs = std::filesystem;
using platform::DeviceInfo;
using platform::DisplayObjectPtr;
using services::GalleryWallpaper;
using Item = GalleryWallpaper::PrintItem;
using Reply = DeviceInfo::Reply;

// Opaque ARGB values. The tests OR 0xFF000000 into a pixel before comparing it with RED, so its
// alpha does not matter there; comparisons with BLACK take the pixel as it is and need full alpha.
constexpr std::uint32_t RED = 0xFFE8554E;
constexpr std::uint32_t BLACK = 0xFF000000;

// Describes an Android device of the same 1280 x 768 as the test stage. The two replies script how
// its album and its wallpaper service behave, and `files` set to false makes it an application
// that is not native, on which the wallpaper save is expected to fail.
DeviceInfo android(Reply album, Reply wallpaper, bool files = true) {
    DeviceInfo d;
    d.osCode = "AND";
    d.version = "AND 0,0,0,0";
    d.screenWidth = 1280;
    d.screenHeight = 768;
    d.photoAlbum = album;
    d.wallpaper = wallpaper;
    d.nativeApplication = files;
    return d;
}

// A way of asking that the test answers.
class ScriptedChooser : public platform::FileChooser {
  public:
    explicit ScriptedChooser(Answer answer) : _answer(std::move(answer)) {}
    std::string name() const override { return "scripted"; }
    bool available() override { return true; }
    // Keeps the callback without calling it, so the answer arrives in a later `poll()`, as it
    // would from a player who takes a moment to choose.
    void ask(const Request& request, Done done) override {
        proposed.push_back(request.proposedName);
        _done = std::move(done);
    }
    void poll() override {
        // The callback is taken out and the member cleared before the call. A moved-from callback
        // may still test as set, which could answer twice; clearing it after the call instead
        // would wipe a new question asked from inside the callback.
        if (auto done = std::move(_done)) {
            _done = nullptr;
            done(_answer);
        }
    }
    // The file names the gallery suggested, in the order of asking.
    std::vector<std::string> proposed;

  private:
    Answer _answer;
    Done _done;
};

class GalleryWallpaperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hs-gallery-XXXXXX").string();
        // `mkdtemp` writes the real name over the X's in `pattern`, so the string is copied into
        // `root` only afterwards. Each test gets a folder of its own, and no saved picture or
        // count leaks from one test into another.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        pictures = root / "Pictures";
        fs::create_directories(pictures);
        platform::Log::setQuiet(true);
        platform::Log::startCapture();
    }
    void TearDown() override {
        // The application goes first, while its storage folder is still there and the log is still
        // being captured; the folder tree is removed last.
        app.reset();
        platform::Log::stopCapture();
        platform::Log::setQuiet(false);
        fs::remove_all(root);
    }

    // A run of the game on `device`: a scene with a red square "pic" (100 x 100 at 100, 100),
    // the two buttons, and the gallery set up as the final screen does it.
    void run(DeviceInfo device = {},
             std::vector<std::unique_ptr<platform::FileChooser>> ways = {}) {
        // The old application is ended before the new one is built, so a second `run()` in a test
        // acts as a restart. Pointers taken from the earlier run, such as a service or a chooser,
        // are not to be used after this.
        app.reset();
        // The same folder for each run of a test: this is what lets the picture count of one run
        // be found by the next.
        device.storageRoot = root / "storage";
        app = std::make_unique<testing_support::TestApp>(1280, 768, device);
        app->app().service<platform::Library>().load();
        auto& dialog = app->app().service<platform::SaveDialog>();
        // With an empty list nobody is asked and the save goes straight into the pictures folder;
        // a scripted chooser in the list gets the question instead.
        dialog.setChoosers(std::move(ways));
        dialog.setPicturesFolder(pictures);

        scene = std::make_shared<platform::Sprite>();
        scene->setName("scene");
        app->stage().addChild(scene);
        pic = square("pic", 100, 100, 100, RED);
        btnSave = square("btnSave", 20, 20, 80, 0xFF3E7FA6);
        btnWall = square("btnWall", 20, 200, 80, 0xFF9CCB86);

        GalleryWallpaper& g = gallery();
        g.e_gameTitle("Starmane");
        // The scene is handed over first, then the lists and buttons, and the wallpaper service
        // last. By the time `run()` returns, a button whose service the device lacks is expected
        // to be hidden, so both buttons must be known by then.
        g.start(nullptr, scene.get());
        g.e_printMcArr({pic});
        g.e_hideMcArr({btnSave, btnWall});
        g.e_btnGallary(btnSave);
        g.e_btnWallpaper(btnWall);
        g.start(platform::WallpaperService::find(app->app()));
        app->ticks();
    }
    DisplayObjectPtr square(const std::string& name, double x, double y, double side,
                            std::uint32_t argb) {
        auto s = std::make_shared<platform::Sprite>();
        s->setName(name);
        // The mask drops the alpha byte, as the fill takes the colour alone: 0xFFE8554E becomes
        // 0xE8554E.
        s->graphics().beginFill(argb & 0xFFFFFF);
        s->graphics().drawRect(0, 0, side, side);
        s->graphics().endFill();
        s->setPosition(x, y);
        // Needs `scene` to exist already, which is why `run()` builds it before the squares.
        scene->addChild(s);
        return s;
    }
    GalleryWallpaper& gallery() { return app->app().service<GalleryWallpaper>(); }
    // A tap near a corner of the button, not at its centre.
    void tapButton(const DisplayObjectPtr& button) {
        // Bounds in stage coordinates. For the save button, 80 wide at 20, 20, the tap lands at
        // 88, 36.
        platform::Rect b = button->getBounds(nullptr);
        app->tapAt({b.x + b.width * 0.85, b.y + b.height * 0.2});
    }
    // An empty string stands for no message, so tests can compare names without checking the
    // pointer first.
    std::string shown() { return gallery().lastMessage() ? gallery().lastMessage()->name() : ""; }
    // Reads the latest capture, so `e_screenShot()` or a save has to come before it.
    std::uint32_t at(int x, int y) { return gallery().screenShot()->getPixel32(x, y); }

    fs::path root, pictures;
    std::unique_ptr<testing_support::TestApp> app;
    std::shared_ptr<platform::Sprite> scene;
    DisplayObjectPtr pic, btnSave, btnWall;
};

// Album mode is what a save takes; wallpaper mode is reached through the wallpaper button of an
// Android device, whose picture then lies in the private folder.
std::shared_ptr<platform::BitmapData> wallpaperPicture(testing_support::TestApp& app,
                                                       const DisplayObjectPtr& button) {
    // Taps near the lower left corner, at 25, 275 for the wallpaper button, then gives the save
    // six ticks to write its file. The picture is read back from that file and not from the
    // gallery's memory, so the encoding is tested too.
    platform::Rect b = button->getBounds(nullptr);
    app.tapAt({b.x + 5, b.y + b.height - 5});
    app.ticks(6);
    fs::path file = app.app().service<platform::Storage>().folder(platform::Folder::Private) /
                    GalleryWallpaper::WALLPAPER_FILE;
    std::ifstream in(file, std::ios::binary);
    // The empty braces are the end-of-stream iterator. A file that cannot be opened gives an empty
    // list, and callers assert on the decoded pointer before using it.
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return platform::ImageCodec::decode(bytes);
}

// An `Item` applies to the object that follows it: scale in percent, a shift in x and y, and a
// flag that makes it count for the album as well. The plain "pic" covers 100 to 200. The second
// one starts at 100 + 300 = 400 and is 65 wide, so it ends at 465: 462 is red and 470 is black.
TEST_F(GalleryWallpaperTest, TheKeepsakePrintListDrawsThePictureTwiceInBothModes) {
    run(android(Reply::Completes, Reply::Completes));
    gallery().e_printMcArr({pic, Item{65, 300, 300, 1}, pic});
    auto album = gallery().e_screenShot();
    ASSERT_EQ(album->width(), 1280);
    auto wallpaper = wallpaperPicture(*app, btnWall);
    ASSERT_TRUE(wallpaper);
    for (auto* p : {album.get(), wallpaper.get()}) {
        EXPECT_EQ(p->getPixel32(105, 105) | 0xFF000000, RED) << "full size at its own place";
        EXPECT_EQ(p->getPixel32(195, 195) | 0xFF000000, RED);
        EXPECT_EQ(p->getPixel32(205, 150), BLACK);
        EXPECT_EQ(p->getPixel32(405, 405) | 0xFF000000, RED) << "65 % moved by 300, 300";
        EXPECT_EQ(p->getPixel32(462, 462) | 0xFF000000, RED);
        EXPECT_EQ(p->getPixel32(470, 470), BLACK) << "65 units wide, not 100";
        EXPECT_EQ(p->getPixel32(640, 700), BLACK) << "the rest of the picture is black";
    }
}

TEST_F(GalleryWallpaperTest, AParameterListWithoutTheFlagCountsForTheWallpaperOnly) {
    run(android(Reply::Completes, Reply::Completes));
    // Without the fourth value the album ignores the list and draws 100 to 200, so 190 is red. The
    // wallpaper shifts by 10 and halves the size, drawing 110 to 160: 112 is red, while 105 and
    // 165 lie on either side of it.
    gallery().e_printMcArr({Item{50, 10, 10}, pic});
    auto album = gallery().e_screenShot();
    EXPECT_EQ(album->getPixel32(190, 190) | 0xFF000000, RED) << "album: full size";
    auto wallpaper = wallpaperPicture(*app, btnWall);
    ASSERT_TRUE(wallpaper);
    EXPECT_EQ(wallpaper->getPixel32(112, 112) | 0xFF000000, RED) << "at 110, 110";
    EXPECT_EQ(wallpaper->getPixel32(105, 105), BLACK);
    EXPECT_EQ(wallpaper->getPixel32(165, 165), BLACK) << "half size";
}

TEST_F(GalleryWallpaperTest, OfTwoParameterListsInARowOnlyTheSecondCanApply) {
    // The second is dropped in album mode, and with it any parameter list: full size.
    run();
    // Had the first list applied, the square would end at 150 and the pixel at 190 would be black.
    // Red at 190 and black at 210 mean full size, so the dropped second list does not bring the
    // first one back.
    gallery().e_printMcArr({Item{50, 0, 0, 1}, Item{200, 0, 0}, pic});
    gallery().e_screenShot();
    EXPECT_EQ(at(190, 190) | 0xFF000000, RED);
    EXPECT_EQ(at(210, 210), BLACK);
    // The second with its flag applies, and not the first.
    gallery().e_printMcArr({Item{50, 0, 0, 1}, Item{200, 0, 0, 1}, pic});
    gallery().e_screenShot();
    // At 200 % the square runs from 100 to 300, so 290 is inside and 310 is outside.
    EXPECT_EQ(at(290, 290) | 0xFF000000, RED) << "200 %";
    EXPECT_EQ(at(310, 310), BLACK);
}

TEST_F(GalleryWallpaperTest, AnObjectInBothListsShowsInThePictureAndComesBack) {
    run();
    // "pic" is still in the print list given by `run()`, and being printed wins over being hidden.
    // The probe at 60, 60 lies within the save button, which covers 20 to 100.
    gallery().e_hideMcArr({pic, btnSave, btnWall});
    gallery().e_screenShot();
    EXPECT_EQ(at(150, 150) | 0xFF000000, RED);
    EXPECT_TRUE(pic->visible());
    EXPECT_EQ(at(60, 60), BLACK) << "a button of the hide list is not in the picture";
    // The desktop has no wallpaper: the button hidden at start stays hidden after a capture.
    EXPECT_FALSE(btnWall->visible());
    EXPECT_TRUE(btnSave->visible());
}

// The file name is the game title, an underscore and the count. The first run writes 1 and 2; the
// second run finds 2 in the shared storage folder and so proposes 3.
TEST_F(GalleryWallpaperTest, TwoDesktopSavesProposeOneAndTwoAndTheCountSurvivesARestart) {
    run();
    tapButton(btnSave);
    app->ticks(3);
    EXPECT_EQ(shown(), GalleryWallpaper::MC_TEXT_SAVED);
    tapButton(btnSave);
    app->ticks(3);
    ASSERT_TRUE(fs::exists(pictures / "Starmane_1.jpg"));
    ASSERT_TRUE(fs::exists(pictures / "Starmane_2.jpg"));
    std::ifstream in(pictures / "Starmane_1.jpg", std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    auto saved = platform::ImageCodec::decode(bytes);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width(), 1280);
    // JPEG changes colours slightly, so the channels are checked against limits and not for
    // equality: RED has 0xE8 in red, above 0xC0, and 0x55 in green, below 0x70.
    const std::uint32_t px = saved->getPixel32(150, 150);
    EXPECT_GT((px >> 16) & 0xFF, 0xC0u) << "the keepsake is in the file";
    EXPECT_LT((px >> 8) & 0xFF, 0x70u);
    // The message says where the picture went, since nobody was asked.
    auto* place = dynamic_cast<platform::TextField*>(
        gallery().lastMessage()->find(GalleryWallpaper::PLACE_TEXT));
    // The cast gives null both when the field is absent and when it is no text field, and this one
    // check covers both.
    ASSERT_NE(place, nullptr);
    EXPECT_NE(place->text().find("Starmane_2.jpg"), std::string::npos) << place->text();

    std::vector<std::unique_ptr<platform::FileChooser>> ways;
    // A plain pointer kept for looking at `proposed` later. The list owns the chooser and then
    // passes it to the save dialog, so the pointer is good only while this run's application
    // lives.
    auto* chooser =
        new ScriptedChooser({platform::FileChooser::Answer::Kind::Chosen, root / "mine.jpg"});
    ways.emplace_back(chooser);
    run({}, std::move(ways));
    EXPECT_EQ(gallery().screenNum(), 2);
    tapButton(btnSave);
    app->ticks(3);
    ASSERT_EQ(chooser->proposed, std::vector<std::string>{"Starmane_3.jpg"});
    EXPECT_TRUE(fs::exists(root / "mine.jpg"));
    EXPECT_EQ(shown(), GalleryWallpaper::MC_TEXT_SAVED);
    place = dynamic_cast<platform::TextField*>(
        gallery().lastMessage()->find(GalleryWallpaper::PLACE_TEXT));
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->text(), "") << "the player chose the place and knows it";
}

// The number is used up by asking and not by saving: after one cancelled dialog the count is 1
// both in the gallery and in its stored file, though the pictures folder is empty.
TEST_F(GalleryWallpaperTest, ACancelledDialogSavesNothingShowsNothingAndStillCounts) {
    std::vector<std::unique_ptr<platform::FileChooser>> ways;
    ways.emplace_back(new ScriptedChooser({platform::FileChooser::Answer::Kind::Cancelled, {}}));
    run({}, std::move(ways));
    tapButton(btnSave);
    app->ticks(5);
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(fs::is_empty(pictures));
    EXPECT_EQ(gallery().screenNum(), 1);
    EXPECT_EQ(gallery().storageManager().loadInt(0, GalleryWallpaper::SCREEN_NUM_FILE), 1);
}

// "Oops! Not saved." and, under it, why: in the language the player chose.
TEST_F(GalleryWallpaperTest, TheErrorMessageSaysWhyTheSaveFailedInThePlayersLanguage) {
    // `why` picks the kind of broken folder, and `expected` is the whole text of the reason in
    // that language.
    struct Case {
        const char* language;
        const char* why;
        std::string expected;
    };
    const Case cases[] = {
        {"EN", "missing", "The folder cannot be found."},
        {"EN", "read-only", "This folder cannot be written to."},
        {"DE", "missing", "Der Ordner wurde nicht gefunden."},
        {"FR", "read-only", "Impossible d'écrire dans ce dossier."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.why);
        run();
        LocalizationGAMETITLE& dictionary = LocalizationGAMETITLE::INS();
        // The row is found by its suffix, so the table may change its order without breaking the
        // test.
        for (std::size_t i = 0; i < LanguageTable::ROWS.size(); ++i)
            if (LanguageTable::ROWS[i].suffix == std::string_view(c.language))
                dictionary.changeLang(i);
        gallery().e_dictionary(&dictionary);
        auto& dialog = app->app().service<platform::SaveDialog>();
        // Starts each round from a writable folder, whatever the round before did to it.
        fs::permissions(pictures, fs::perms::owner_all);
        if (std::string(c.why) == "missing") {
            // A pictures folder on a drive that is not there: nothing is built up to it.
            dialog.setPicturesFolder(root / "gone" / "Pictures");
        } else {
            // Read and execute allow entering and listing the folder but not creating a file in
            // it.
            fs::permissions(pictures, fs::perms::owner_read | fs::perms::owner_exec);
            // Whoever may write anywhere still cannot make files in /sys.
            dialog.setPicturesFolder(::access(pictures.c_str(), W_OK) == 0 ? fs::path("/sys")
                                                                           : pictures);
        }
        tapButton(btnSave);
        app->ticks(3);
        ASSERT_EQ(shown(), GalleryWallpaper::MC_TEXT_ERROR);
        auto* reason = dynamic_cast<platform::TextField*>(
            gallery().lastMessage()->find(GalleryWallpaper::REASON_TEXT));
        ASSERT_NE(reason, nullptr);
        EXPECT_EQ(reason->text(), c.expected);
        EXPECT_FALSE(fs::exists(root / "gone"));
        // Write permission comes back before the next round and before `TearDown` removes the
        // tree.
        fs::permissions(pictures, fs::perms::owner_all);
    }
}

TEST_F(GalleryWallpaperTest, ThePhotoAlbumCompletesFailsOrNeverAnswers) {
    struct Case {
        Reply album;
        int ticks;
        std::string message;
    };
    // The two silent rows belong together: after 8 ticks there is no message yet, and once
    // ALBUM_WAIT_TICKS more have passed the gallery gives up and shows the error.
    const std::vector<Case> cases = {
        {Reply::Completes, 8, GalleryWallpaper::MC_TEXT_ALBUM},
        {Reply::Fails, 8, GalleryWallpaper::MC_TEXT_ERROR},
        {Reply::Silent, 8, ""},
        {Reply::Silent, 8 + GalleryWallpaper::ALBUM_WAIT_TICKS, GalleryWallpaper::MC_TEXT_ERROR},
    };
    for (const Case& c : cases) {
        run(android(c.album, Reply::Absent));
        EXPECT_TRUE(btnSave->visible());
        EXPECT_FALSE(btnWall->visible()) << "no wallpaper service on this device";
        tapButton(btnSave);
        EXPECT_NE(gallery().loadingMc()->parent(), nullptr) << "the indicator shows at once";
        app->ticks(c.ticks);
        EXPECT_EQ(shown(), c.message) << int(c.album) << " after " << c.ticks;
        // The loading indicator leaves the display exactly when a message appears; the album that
        // is still being waited for keeps it up.
        EXPECT_EQ(gallery().loadingMc()->parent() == nullptr, !c.message.empty());
        const auto& kept = app->app().service<platform::PhotoAlbum>().pictures();
        // An album that fails or stays silent must not have kept the picture.
        EXPECT_EQ(kept.size(), c.album == Reply::Completes ? 1u : 0u);
        if (!kept.empty()) {
            EXPECT_EQ(kept[0]->getPixel32(150, 150) | 0xFF000000, RED);
        }
    }
    EXPECT_TRUE(platform::Log::contains("ERROR!!! NOT ENOUGH SPACE ON DISK:ioError"));
    run(android(Reply::Absent, Reply::Absent));
    EXPECT_FALSE(btnSave->visible()) << "no album that takes pictures";
}

TEST_F(GalleryWallpaperTest, TheWallpaperIsSetFromItsFileAndNeverFromAKeyValueStore) {
    run(android(Reply::Absent, Reply::Completes));
    ASSERT_TRUE(btnWall->visible());
    tapButton(btnWall);
    app->ticks(6);
    EXPECT_EQ(shown(), GalleryWallpaper::MC_TEXT_WALLPAPER);
    // Looked up after the run and again after the next one, since each run replaces the
    // application the service belongs to.
    auto* service = platform::WallpaperService::find(app->app());
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->wallpaper().filename(), GalleryWallpaper::WALLPAPER_FILE);

    // The same device with `files` off: the service would accept a wallpaper, yet the save step
    // before it fails, so the error shows and the service never receives a path.
    run(android(Reply::Absent, Reply::Completes, false));
    tapButton(btnWall);
    app->ticks(6);
    EXPECT_EQ(shown(), GalleryWallpaper::MC_TEXT_ERROR);
    EXPECT_TRUE(
        platform::Log::contains("ERROR!!! NOT ENOUGH SPACE ON DISK: [setWallpaperStepError]"));
    EXPECT_TRUE(platform::WallpaperService::find(app->app())->wallpaper().empty());

    // Here the file can be written and the service itself refuses, which must end in the error
    // message too.
    run(android(Reply::Absent, Reply::Fails));
    tapButton(btnWall);
    app->ticks(6);
    EXPECT_EQ(shown(), GalleryWallpaper::MC_TEXT_ERROR) << "a refused wallpaper is no success";
}

}  // namespace
