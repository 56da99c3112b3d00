// The gallery's two storages: the file forms, the key rules and what survives a restart.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/Storage.h"
#include "services/StorageManagerAir.h"
#include "services/StorageManagerCookies.h"
#include "tests/support/TestApp.h"

namespace {
namespace fs = std::filesystem;
using platform::Value;
using services::IStorageManager;
using services::StorageManagerAir;
using services::StorageManagerCookies;

// Saves values through two implementations of IStorageManager and checks what comes back,
// including from damaged files the tests write themselves. The fixture gives each test its own
// temporary folder and builds one app on it, with both managers on that app. StorageManagerAir is
// checked through files in the private folder, StorageManagerCookies through a store named by the
// game title. restart() rebuilds app and managers over the same folder, so a value read afterwards
// must have been kept outside those objects.
class StorageManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so `pattern` holds the real folder name
        // afterwards.
        std::string pattern = (fs::temp_directory_path() / "hs-storagemanager-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        platform::Log::setQuiet(true);
        restart();
    }
    void TearDown() override {
        // The managers were built on the app, so they go before it, and the folder is deleted only
        // after the app that uses it.
        air.reset();
        cookies.reset();
        app.reset();
        fs::remove_all(_root);
        platform::Log::setQuiet(false);
    }
    // A new run of the game on the same storage.
    void restart() {
        // Assigning a new app straight over the old one would build it while the old one still
        // lives, leaving two apps on one folder for a moment.
        air.reset();
        cookies.reset();
        app.reset();
        platform::DeviceInfo device;
        device.storageRoot = _root;
        app = std::make_unique<testing_support::TestApp>(1280, 768, device);
        air = std::make_unique<StorageManagerAir>(app->app());
        cookies = std::make_unique<StorageManagerCookies>(app->app());
        // A new manager needs its title again; the key test below finds its value in the store of
        // this name.
        cookies->gameTitle("Starmane");
    }
    fs::path privateFile(const std::string& name) {
        return app->app().service<platform::Storage>().folder(platform::Folder::Private) / name;
    }
    // The pointers are borrowed from the fixture and dangle after restart(), so call this again
    // then.
    std::vector<IStorageManager*> both() { return {air.get(), cookies.get()}; }

    fs::path _root;
    std::unique_ptr<testing_support::TestApp> app;
    std::unique_ptr<StorageManagerAir> air;
    std::unique_ptr<StorageManagerCookies> cookies;
};

TEST_F(StorageManagerTest, IntegersSurviveARestartInBothStorages) {
    for (IStorageManager* s : both()) {
        EXPECT_EQ(s->loadInt(42, "screenNum.svf"), 42) << "never saved";
        s->saveInt(7, "screenNum.svf");
        s->saveInt(-3, "other.svf");
    }
    restart();
    // The defaults 42 and 0 differ from the saved 7 and -3, so a silent fallback cannot pass for a
    // load.
    for (IStorageManager* s : both()) {
        EXPECT_EQ(s->loadInt(42, "screenNum.svf"), 7);
        EXPECT_EQ(s->loadInt(0, "other.svf"), -3);
    }
}

TEST_F(StorageManagerTest, AFileHoldsTheIntegerAsALengthPrefixedText) {
    air->saveInt(3, "screenNum.svf");
    std::ifstream in(privateFile("screenNum.svf"), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // Two length bytes, high byte first, then the decimal text: 3 becomes 00 01 and the character
    // 0x33. The explicit 3 is needed because the expected text starts with a NUL, where a plain C
    // string would end.
    EXPECT_EQ(bytes, std::string("\x00\x01\x33", 3));
    air->saveArr({1, Value::List{2, 3}, 4}, "list.svf");
    std::ifstream list(privateFile("list.svf"), std::ios::binary);
    // The inner list is flattened into "1,2,3,4", seven characters, so the file has nine bytes.
    // The literal is split after \x07 because the digit 1 would otherwise be read as part of the
    // hex escape.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(list), {}), std::string("\x00\x07"
                                                                                 "1,2,3,4",
                                                                                 9));
}

TEST_F(StorageManagerTest, StoredTextsBecomeIntegersAsTheGameReadsThem) {
    struct Case {
        std::string text;
        std::int32_t expected;
    };
    // Large numbers wrap to 32 bits: 4294967299 is 2^32 + 3 and gives 3, while 2147483648 is 2^31
    // and gives the lowest integer. Trailing letters make the whole text 0, and only the empty
    // text yields the default.
    const std::vector<Case> cases = {
        {"12", 12},    {" 12 ", 12},      {"-5", -5},
        {"3.9", 3},    {"abc", 0},        {"12abc", 0},
        {"", 99},      {"4294967299", 3}, {"2147483648", -2147483648},
        {"1e3", 1000},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // loadInt opens it.
        std::ofstream(privateFile("n.svf"), std::ios::binary)
            << char(c.text.size() >> 8) << char(c.text.size() & 0xFF) << c.text;
        EXPECT_EQ(air->loadInt(99, "n.svf"), c.expected) << "'" << c.text << "'";
    }
    // A file that breaks its length's promise is damaged: the default, not a part of a text.
    std::ofstream(privateFile("n.svf"), std::ios::binary) << std::string(
        "\x00\x05"
        "12",
        4);
    EXPECT_EQ(air->loadInt(99, "n.svf"), 99);
}

TEST_F(StorageManagerTest, ListsComeBackAsIntegers) {
    for (IStorageManager* s : both()) {
        s->saveArr({1, 2, 3}, "saveFile.svf");
        // Four old entries against three saved ones show that loading replaces the list and does
        // not just overwrite its start.
        std::vector<std::int32_t> target{9, 9, 9, 9};
        s->loadArr(target, "saveFile.svf");
        EXPECT_EQ(target, (std::vector<std::int32_t>{1, 2, 3}));
        std::vector<std::int32_t> untouched{5};
        s->loadArr(untouched, "never.svf");
        EXPECT_EQ(untouched, std::vector<std::int32_t>{5});
    }
    air->saveArr({1, Value::List{2, 3}}, "nested.svf");
    std::vector<std::int32_t> flat;
    air->loadArr(flat, "nested.svf");
    EXPECT_EQ(flat, (std::vector<std::int32_t>{1, 2, 3}));

    // The storages differ on an empty list: this one reads it back as a single 0, the other leaves
    // the target as it was.
    air->saveArr({}, "empty.svf");
    std::vector<std::int32_t> fromEmpty{7, 7};
    air->loadArr(fromEmpty, "empty.svf");
    EXPECT_EQ(fromEmpty, std::vector<std::int32_t>{0}) << "a stored empty text is one 0";

    cookies->saveArr({}, "empty.svf");
    std::vector<std::int32_t> keep{7, 7};
    cookies->loadArr(keep, "empty.svf");
    EXPECT_EQ(keep, (std::vector<std::int32_t>{7, 7})) << "an empty stored list changes nothing";

    std::ofstream(privateFile("broken.svf"), std::ios::binary) << "\x00";
    std::vector<std::int32_t> safe{4};
    air->loadArr(safe, "broken.svf");
    EXPECT_EQ(safe, std::vector<std::int32_t>{4});
}

TEST_F(StorageManagerTest, KeysDropTheFirstDotAndTheFirstSlash) {
    EXPECT_EQ(StorageManagerCookies::keyOf("screenNum.svf"), "screenNumsvf");
    EXPECT_EQ(StorageManagerCookies::keyOf("bg1.png"), "bg1png");
    EXPECT_EQ(StorageManagerCookies::keyOf("a.b.c"), "ab.c");
    EXPECT_EQ(StorageManagerCookies::keyOf("dir/sub/x.png"), "dirsub/xpng");
    EXPECT_EQ(StorageManagerCookies::seriesKeyOf(2, "pic.png"), "picpng2Bhs");
    // Reading past the manager, straight from the platform's store, shows that saveInt uses the
    // shortened key.
    cookies->saveInt(5, "a.b.c");
    EXPECT_EQ(app->app().service<platform::Storage>().store("Starmane").get("ab.c").asInt(), 5);
}

TEST_F(StorageManagerTest, PicturesAreFilesInOneStorageAndBytesInTheOther) {
    platform::BitmapData picture(4, 3, false, 0xFF3366CC);
    std::optional<fs::path> file = air->saveBmd(picture, "bg1.png");
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, privateFile("bg1.png"));
    EXPECT_TRUE(air->fileExist("bg1.png"));
    EXPECT_FALSE(air->fileExist("never.png"));
    std::ofstream(privateFile("empty.png"));
    // Existing is not enough, a file of no bytes counts as absent.
    EXPECT_FALSE(air->fileExist("empty.png"));

    EXPECT_FALSE(cookies->saveBmd(picture, "bg1.png")) << "no file in a key-value store";
    // This storage answers true even for a name never saved, so only loadBmd's result tells
    // whether a picture is there.
    EXPECT_TRUE(cookies->fileExist("never.png"));

    std::shared_ptr<platform::BitmapData> fromFile, fromStore;
    // The result reads the other way round from what one might expect: true means nothing is
    // stored, false that a picture goes to the callback.
    EXPECT_TRUE(air->loadBmd("never.png", [&](auto p) { fromFile = p; }));
    EXPECT_FALSE(air->loadBmd("bg1.png", [&](auto p) { fromFile = p; }));
    EXPECT_FALSE(cookies->loadBmd("bg1.png", [&](auto p) { fromStore = p; }));
    EXPECT_TRUE(cookies->loadBmd("never.png", [&](auto) { FAIL(); }));
    app->ticks(3);
    ASSERT_TRUE(fromFile && fromStore);
    EXPECT_EQ(fromFile->getPixel32(2, 1), 0xFF3366CCu);
    EXPECT_EQ(fromStore->getPixel32(3, 2), 0xFF3366CCu);

    std::shared_ptr<platform::BitmapData> fromSeries;
    // Slot 0 is null and the picture sits at index 1; loading with 1 must bring it back despite
    // the gap.
    cookies->saveBmdArr(1, "pic.png",
                        {nullptr, std::make_shared<platform::BitmapData>(2, 2, false, 0xFF00FF00)});
    cookies->loadBmdArr(1, "pic.png", [&](auto p) { fromSeries = p; });
    app->ticks(3);
    ASSERT_TRUE(fromSeries);
    EXPECT_EQ(fromSeries->getPixel32(0, 0), 0xFF00FF00u);
}

}  // namespace
