// The interstitial picture loader: memory table, waiting bitmaps, disk cache, retries.
#include "tallybird/utils/PicLoader.h"

#include <gtest/gtest.h>

#include "platform/render/ImageCodec.h"
#include "platform/storage/Storage.h"
#include "tests/tallybird/TallyBirdBed.h"

using tallybird::PicLoader;
using tallybird_testing::TallyBirdBed;

namespace {

// A picture with half-transparent stripes of colour, so that a loss of colour or of
// transparency shows.
std::shared_ptr<platform::BitmapData> stripes(int w, int h) {
    auto p = std::make_shared<platform::BitmapData>(w, h, true, 0);
    const std::uint32_t colours[] = {0xFFE04030, 0xFF30A050, 0x803070E0, 0xFFFFD166};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p->setPixel32(x, y, colours[(x / 16) % 4]);
    return p;
}

std::string pngOf(const platform::BitmapData& p) {
    std::vector<std::uint8_t> bytes = platform::ImageCodec::encodePng(p);
    return std::string(bytes.begin(), bytes.end());
}

struct PictureBed : TallyBirdBed {
    PictureBed() { servePicture("/img/a.png", *stripes(64, 32)); }
    void servePicture(const std::string& path, const platform::BitmapData& p) {
        server.route(path, {200, pngOf(p), "image/png"});
    }
    std::size_t fetches(const std::string& path) {
        std::size_t n = 0;
        for (auto& r : server.received()) n += r.path == path;
        return n;
    }
    platform::FileStore& privateFiles() {
        return app().service<platform::Storage>().files(platform::Folder::Private);
    }
    std::string cacheName(const std::string& address) {
        return std::string(PicLoader::FOLDER) + "/" + PicLoader::convertUrl2File(address);
    }
};

// The CRC of a PNG chunk, so that a doctored header still reads as a sound one.
std::uint32_t pngCrc(const std::uint8_t* bytes, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= bytes[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

int channelDistance(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return worst;
}

}  // namespace

TEST(PicLoader, FileNamesOfAddresses) {
    EXPECT_EQ(PicLoader::convertUrl2File("x/y.jpg"), "x#y$jpg");
    EXPECT_EQ(PicLoader::convertUrl2File("http://h:8/a/../b.c.png"), "http@##h@8#a#$$#b$c$png");
}

TEST(PicLoader, BuiltInsAreDrawnAndNeverLoaded) {
    PictureBed bed;
    PicLoader loader(false);
    for (const auto& [name, art] : PicLoader::builtIns()) {
        auto bitmap = std::make_shared<platform::Bitmap>();
        loader.replaceBmd(bitmap, -1, 50, name);
        ASSERT_NE(bitmap->bitmapData(), nullptr) << art;
        EXPECT_DOUBLE_EQ(bitmap->height(), 50) << art;
        // Drawn art, not a blank picture: the centre of a frame is clear, its border is not.
        const platform::BitmapData& p = *bitmap->bitmapData();
        int opaque = 0;
        for (int y = 0; y < p.height(); y += 4)
            for (int x = 0; x < p.width(); x += 4) opaque += (p.getPixel32(x, y) >> 24) > 200;
        EXPECT_GT(opaque, 10) << art;
    }
    auto frame = loader.picture("frame_default_177");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getPixel32(frame->width() / 2, frame->height() / 2) >> 24, 0u);
    EXPECT_GT(frame->width(), loader.picture("frame_default_150")->width());
    bed.t().ticks(5);
    EXPECT_TRUE(bed.server.received().empty());
    EXPECT_TRUE(bed.privateFiles().list(PicLoader::FOLDER).empty());
}

// Two bitmaps asking for one address before it arrives: one download, each at its own size.
TEST(PicLoader, WaitingBitmapsShareOneDownloadAtTheirOwnSizes) {
    PictureBed bed;
    PicLoader loader(false);
    std::string address = bed.server.url("/img/a.png");
    auto small = std::make_shared<platform::Bitmap>();
    auto tall = std::make_shared<platform::Bitmap>();
    loader.replaceBmd(small, 32, 16, address);
    loader.replaceBmd(tall, -1, 100, address);
    loader.replaceBmd(tall, -1, 100, address);  // once is enough
    EXPECT_EQ(loader.waitingFor(address), 2u);
    ASSERT_TRUE(bed.tickUntil([&] { return small->bitmapData() && tall->bitmapData(); }));
    EXPECT_EQ(small->bitmapData(), tall->bitmapData());
    EXPECT_DOUBLE_EQ(small->width(), 32);
    EXPECT_DOUBLE_EQ(small->height(), 16);
    EXPECT_DOUBLE_EQ(tall->width(), 64);
    EXPECT_DOUBLE_EQ(tall->height(), 100);
    EXPECT_EQ(bed.fetches("/img/a.png"), 1u);

    auto third = std::make_shared<platform::Bitmap>();
    loader.replaceBmd(third, 10, 10, address);  // from memory, at once
    EXPECT_EQ(third->bitmapData(), small->bitmapData());
    EXPECT_DOUBLE_EQ(third->width(), 10);
}

// The cache is JPEG: a later run shows the picture from disk, without network, with its
// colours but without its transparency.
TEST(PicLoader, TheDiskCacheServesTheNextRunWithoutTransparency) {
    PictureBed bed;
    std::string address = bed.server.url("/img/a.png");
    {
        PicLoader loader(false);
        auto bitmap = std::make_shared<platform::Bitmap>();
        loader.replaceBmd(bitmap, -1, -1, address);
        ASSERT_TRUE(bed.tickUntil([&] { return bitmap->bitmapData() != nullptr; }));
        EXPECT_EQ(bitmap->bitmapData()->getPixel32(40, 5) >> 24, 0x80u);
    }
    EXPECT_TRUE(bed.privateFiles().exists(bed.cacheName(address)));
    bed.restart();
    bed.server.setFault(testing_support::HttpFixture::Fault::Refused);
    PicLoader loader(false);
    auto bitmap = std::make_shared<platform::Bitmap>();
    loader.replaceBmd(bitmap, -1, -1, address);
    ASSERT_TRUE(bed.tickUntil([&] { return bitmap->bitmapData() != nullptr; }, 200));
    const platform::BitmapData& cached = *bitmap->bitmapData();
    auto original = stripes(64, 32);
    for (int x : {4, 20, 52}) {
        EXPECT_EQ(cached.getPixel32(x, 16) >> 24, 0xFFu);
        EXPECT_LE(channelDistance(cached.getPixel32(x, 16), original->getPixel32(x, 16)), 24) << x;
    }
    EXPECT_EQ(cached.getPixel32(40, 16) >> 24, 0xFFu);  // the half-transparent stripe is opaque
}

TEST(PicLoader, ABrokenCacheFileFallsBackToTheNetwork) {
    for (std::string content : {std::string(), std::string("\xFF\xD8\xFF\xE0 cut"),
                                std::string("not a picture at all")}) {
        PictureBed bed;
        std::string address = bed.server.url("/img/a.png");
        bed.privateFiles().write(bed.cacheName(address), content);
        PicLoader loader(false);
        auto bitmap = std::make_shared<platform::Bitmap>();
        loader.replaceBmd(bitmap, -1, -1, address);
        ASSERT_TRUE(bed.tickUntil([&] { return bitmap->bitmapData() != nullptr; })) << content;
        EXPECT_EQ(bed.fetches("/img/a.png"), 1u);
        EXPECT_EQ(bitmap->bitmapData()->width(), 64);
    }
}

// Five attempts at growing delays; the record goes 300 ticks after the fifth, and a new
// request starts a new series that succeeds once the server does.
TEST(PicLoader, FiveAttemptsThenANewSeriesOnANewRequest) {
    PictureBed bed;
    bed.server.route("/img/a.png", {500, "down", "text/plain"});
    PicLoader loader(false);
    std::string address = bed.server.url("/img/a.png");
    auto bitmap = std::make_shared<platform::Bitmap>();
    loader.replaceBmd(bitmap, -1, -1, address);
    std::vector<std::uint64_t> attemptTicks;
    int seen = 0;
    for (int tick = 0; tick < 1000 && loader.listed(address); ++tick) {
        bed.app().service<platform::Web>().wait(2);
        bed.t().ticks(1);
        if (loader.attempts(address) > seen) {
            seen = loader.attempts(address);
            attemptTicks.push_back(bed.app().tickCount());
        }
    }
    ASSERT_EQ(attemptTicks.size(), 5u);
    for (std::size_t i = 1; i < 5; ++i)
        EXPECT_EQ(attemptTicks[i] - attemptTicks[i - 1], std::uint64_t(60 * i)) << i;
    EXPECT_FALSE(loader.listed(address));
    EXPECT_EQ(bed.fetches("/img/a.png"), 5u);
    EXPECT_EQ(bitmap->bitmapData(), nullptr);
    EXPECT_TRUE(platform::Log::contains("NO_INTERNET_CONNECTION"));

    bed.servePicture("/img/a.png", *stripes(64, 32));
    loader.replaceBmd(bitmap, -1, -1, address);
    ASSERT_TRUE(bed.tickUntil([&] { return bitmap->bitmapData() != nullptr; }));
    EXPECT_EQ(bed.fetches("/img/a.png"), 6u);
}

// What the server sends must be a picture; anything else is a failed attempt.
TEST(PicLoader, AnswersThatAreNoPictureAreFailedAttempts) {
    PictureBed bed;
    bed.server.route("/img/a.png", {200, "<html>moved</html>", "text/html"});
    PicLoader loader(false);
    std::string address = bed.server.url("/img/a.png");
    auto bitmap = std::make_shared<platform::Bitmap>();
    loader.replaceBmd(bitmap, -1, -1, address);
    ASSERT_TRUE(bed.tickUntil([&] { return loader.attempts(address) >= 2; }));
    EXPECT_EQ(bitmap->bitmapData(), nullptr);
    EXPECT_TRUE(platform::Log::contains("not a picture"));
}

// A name too long for the file system is not cached, says so once, and still shows.
TEST(PicLoader, AnAddressTooLongToCacheStillShows) {
    PictureBed bed;
    std::string path = "/img/" + std::string(300, 'n') + ".png";
    bed.servePicture(path, *stripes(8, 8));
    std::string address = bed.server.url(path);
    for (int run = 0; run < 2; ++run) {
        PicLoader loader(false);
        auto bitmap = std::make_shared<platform::Bitmap>();
        loader.replaceBmd(bitmap, -1, -1, address);
        ASSERT_TRUE(bed.tickUntil([&] { return bitmap->bitmapData() != nullptr; }));
    }
    EXPECT_EQ(bed.fetches(path), 2u);
    int lines = 0;
    for (const std::string& l : platform::Log::captured())
        lines += l.find("not cached, the file name is too long") != std::string::npos;
    EXPECT_EQ(lines, 2);  // once per loader, i.e. once per run
}

// A bitmap that is gone by the time its picture arrives is simply skipped.
TEST(PicLoader, ABitmapDroppedWhileWaitingIsSkipped) {
    PictureBed bed;
    PicLoader loader(true);
    std::string address = bed.server.url("/img/a.png");
    auto kept = std::make_shared<platform::Bitmap>();
    {
        auto dropped = std::make_shared<platform::Bitmap>();
        loader.replaceBmd(dropped, 5, 5, address);
    }
    loader.replaceBmd(kept, -1, -1, address);
    ASSERT_TRUE(bed.tickUntil([&] { return kept->bitmapData() != nullptr; }));
    EXPECT_TRUE(bed.app()
                    .service<platform::Storage>()
                    .files(platform::Folder::Documents)
                    .exists(bed.cacheName(address)));
}

// A picture whose header claims more than 4096 pixels on a side is refused before decoding:
// the loader counts it as a failed attempt and caches nothing.
TEST(PicLoader, AnOversizedPictureHeaderIsAFailedAttempt) {
    PictureBed bed;
    std::vector<std::uint8_t> png = platform::ImageCodec::encodePng(*stripes(8, 8));
    // The IHDR width, right after the signature, the chunk length and its type.
    png[16] = 0;
    png[17] = 0;
    png[18] = 0x13;
    png[19] = 0x88;  // 5000
    std::uint32_t crc = pngCrc(png.data() + 12, 17);
    for (int i = 0; i < 4; ++i) png[29 + i] = std::uint8_t(crc >> (24 - 8 * i));
    bed.server.route("/img/huge.png", {200, std::string(png.begin(), png.end()), "image/png"});
    PicLoader loader(false);
    std::string address = bed.server.url("/img/huge.png");
    auto bitmap = std::make_shared<platform::Bitmap>();
    loader.replaceBmd(bitmap, -1, -1, address);
    ASSERT_TRUE(bed.tickUntil([&] { return loader.attempts(address) >= 2; }));
    EXPECT_EQ(bitmap->bitmapData(), nullptr);
    EXPECT_TRUE(platform::Log::contains("picture size 5000 x 8 refused"));
    EXPECT_FALSE(bed.privateFiles().exists(bed.cacheName(address)));
}

TEST(PicLoader, AHugeCreativeIsKeptAndCachedAtTheDesignScreensSize) {
    PictureBed bed;
    // Half red, half blue: the shrunk picture must still be that picture.
    platform::BitmapData huge(4096, 2048, false, 0xFF2040E0);
    huge.fillRect({0, 0, 2048, 2048}, 0xFFE04020);
    bed.servePicture("/img/huge.png", huge);
    std::string address = bed.server.url("/img/huge.png");
    PicLoader loader(false);
    auto bitmap = std::make_shared<platform::Bitmap>();
    loader.replaceBmd(bitmap, 1280, 640, address);
    ASSERT_TRUE(bed.tickUntil([&] { return bitmap->bitmapData() != nullptr; }));
    const platform::BitmapData& kept = *bitmap->bitmapData();
    EXPECT_EQ(kept.width(), PicLoader::DESIGN_SIDE);
    EXPECT_EQ(kept.height(), PicLoader::DESIGN_SIDE / 2);
    EXPECT_LE(channelDistance(kept.getPixel32(300, 300), 0xFFE04020), 2);
    EXPECT_LE(channelDistance(kept.getPixel32(1000, 300), 0xFF2040E0), 2);
    EXPECT_DOUBLE_EQ(bitmap->width(), 1280);
    auto cached = bed.privateFiles().read(bed.cacheName(address));
    ASSERT_TRUE(cached);
    auto fromCache = platform::ImageCodec::decode(*cached);
    ASSERT_TRUE(fromCache);
    EXPECT_EQ(fromCache->width(), PicLoader::DESIGN_SIDE);
}
