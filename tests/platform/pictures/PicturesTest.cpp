/*
 * Exercises the picture code from both ends: bytes are encoded, decoded, damaged and shrunk
 * through ImageCodec, then the same kinds of bytes go through PictureLoader and Pictures, whose
 * answers arrive on application ticks. Colour sliders and filters are checked after that, on
 * single pixels and on a small shape drawn into a bitmap. samplePicture supplies most codec
 * inputs, and the header patchers turn good files into ones that lie about their size. TestApp
 * moves time forward by hand, so a test decides exactly when an answer may arrive. Log's quiet and
 * capture switches are static and shared between tests, so a test that turns them on turns them
 * off at its end.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/core/Log.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Shape.h"
#include "platform/pictures/PictureLoader.h"
#include "platform/pictures/Pictures.h"
#include "platform/render/ColorAdjust.h"
#include "platform/render/ColorMatrixFilter.h"
#include "platform/render/DropShadowFilter.h"
#include "platform/render/GlowFilter.h"
#include "platform/render/ImageCodec.h"
#include "tests/support/TestApp.h"

using namespace platform;
using testing_support::TestApp;

namespace {

// A picture with every kind of pixel a codec can get wrong: opaque, clear, half-transparent,
// and channels at their extremes.
std::shared_ptr<BitmapData> samplePicture(int w, int h, bool transparent) {
    auto p = std::make_shared<BitmapData>(w, h, transparent);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Alpha wraps so that neighbours differ strongly: in row 0, x = 0 is fully clear, x =
            // 6 has 222 and x = 7 has 259 % 256 = 3.
            std::uint32_t a = transparent ? std::uint32_t((x * 37 + y * 11) % 256) : 255;
            // Red runs from 0 at the left edge to 255 at the right. The max keeps the divisor at 1
            // for a picture one pixel wide; green needs the same for one pixel high, as in the
            // 4096 x 1 case below.
            std::uint32_t r = std::uint32_t(x * 255 / std::max(1, w - 1));
            std::uint32_t g = std::uint32_t(y * 255 / std::max(1, h - 1));
            std::uint32_t b = std::uint32_t((x + y) * 7 % 256);
            p->setPixel32(x, y, a << 24 | r << 16 | g << 8 | b);
        }
    return p;
}

// Copies the stored words row after row, so two pictures can be compared in one check. Width and
// height are not part of the result: a 2 x 3 and a 3 x 2 picture could compare equal, so check the
// sizes first.
std::vector<std::uint32_t> rawPixels(const BitmapData& p) {
    return {p.pixels(), p.pixels() + size_t(p.width()) * size_t(p.height())};
}

int channel(std::uint32_t argb, int shift) {
    return int((argb >> shift) & 0xFF);
}

// The bitwise, low-bit-first CRC-32 that PNG uses for its chunks: start from all ones, complement
// at the end.
std::uint32_t crc32Of(const std::uint8_t* data, size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= data[i];
        // 0u - (c & 1u) is a mask without a branch: all ones when the low bit is set, zero
        // otherwise, so the polynomial is mixed in just for a set bit.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Rewrites the width in a PNG's header and mends the header's checksum, so only the size is
// wrong.
std::vector<std::uint8_t> withPngWidth(std::vector<std::uint8_t> png, std::uint32_t width) {
    // Signature (8), chunk length (4), "IHDR" (4), then width, height...; CRC after 13 bytes.
    for (int i = 0; i < 4; ++i) png[16 + size_t(i)] = std::uint8_t(width >> (24 - 8 * i));
    // A PNG checksum covers the chunk type as well as its data: 4 + 13 = 17 bytes from offset 12,
    // ending at 28. The checksum itself sits at 29, high byte first. Without mending it, a decoder
    // could reject the file for its checksum and the size check would go untested.
    std::uint32_t crc = crc32Of(png.data() + 12, 17);
    for (int i = 0; i < 4; ++i) png[29 + size_t(i)] = std::uint8_t(crc >> (24 - 8 * i));
    return png;
}

// The height follows the four width bytes, at offset 20. The checksum is taken again over the
// whole header, so this can be applied on top of withPngWidth in either order. Needs at least the
// 33 bytes of signature and header chunk.
std::vector<std::uint8_t> withPngHeight(std::vector<std::uint8_t> png, std::uint32_t height) {
    for (int i = 0; i < 4; ++i) png[20 + size_t(i)] = std::uint8_t(height >> (24 - 8 * i));
    std::uint32_t crc = crc32Of(png.data() + 12, 17);
    for (int i = 0; i < 4; ++i) png[29 + size_t(i)] = std::uint8_t(crc >> (24 - 8 * i));
    return png;
}

// Rewrites the height and width of a baseline JPEG's frame header.
std::vector<std::uint8_t> withJpegSize(std::vector<std::uint8_t> jpeg, std::uint16_t width,
                                       std::uint16_t height) {
    // Looks for the frame marker FF C0 by scanning bytes, starting after the two-byte start
    // marker. The bound keeps the last write, at i + 8, inside the data. When no marker is found
    // the bytes come back unchanged.
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] != 0xFF || jpeg[i + 1] != 0xC0) continue;
        // After the marker come two length bytes and one precision byte, then height before width,
        // high byte first: 60000 is written as EA 60. JPEG has no header checksum, so nothing
        // needs mending.
        jpeg[i + 5] = std::uint8_t(height >> 8), jpeg[i + 6] = std::uint8_t(height);
        jpeg[i + 7] = std::uint8_t(width >> 8), jpeg[i + 8] = std::uint8_t(width);
        break;
    }
    return jpeg;
}

}  // namespace

// Exact equality is fair because PNG is lossless. The transparent pass covers varied alpha, the
// opaque one a picture whose alpha is 255 throughout. The sizes are asserted before the pixels,
// since rawPixels does not carry them.
TEST(ImageCodec, PngRoundTripIsExact) {
    for (bool transparent : {true, false}) {
        auto source = samplePicture(17, 9, transparent);
        auto bytes = ImageCodec::encodePng(*source);
        ASSERT_FALSE(bytes.empty());
        auto back = ImageCodec::decode(bytes);
        ASSERT_TRUE(back) << "transparent=" << transparent;
        ASSERT_EQ(back->width(), 17);
        ASSERT_EQ(back->height(), 9);
        EXPECT_EQ(rawPixels(*back), rawPixels(*source)) << "transparent=" << transparent;
    }
}

TEST(ImageCodec, SavedPngFileHoldsThePictureAndFailuresSayWhy) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder; the
    // removal that follows clears anything left under the same name.
    fs::path dir = fs::temp_directory_path() / ("hs-codec-save-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto source = samplePicture(17, 9, true);
    // Starts non-empty to prove that a successful save clears the reason rather than leaving old
    // text for the caller to read.
    std::string reason = "stale";
    fs::path file = dir / "picture.png";
    {
        // The inner scope closes the stream, so the old text is on disk before savePng replaces
        // the file.
        std::ofstream old(file);
        old << "an older, longer file that must be replaced whole, not overwritten in part";
    }
    ASSERT_TRUE(ImageCodec::savePng(*source, file.string(), &reason));
    EXPECT_EQ(reason, "");
    std::ifstream in(file, std::ios::binary);
    // istreambuf_iterator reads raw characters without skipping whitespace, and binary mode
    // prevents newline translation; either would alter PNG bytes.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, ImageCodec::encodePng(*source));
    auto back = ImageCodec::decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(rawPixels(*back), rawPixels(*source));

    // A folder that is not there, a path that is a folder, a picture with no pixels.
    const std::pair<fs::path, int> failures[] = {
        {dir / "missing" / "a.png", 17}, {dir, 17}, {dir / "empty.png", 0}};
    // A width of 0 also makes the height 0. That case points into a folder that exists, so the
    // empty picture, not the path, has to be what fails.
    for (const auto& [path, width] : failures) {
        // Cleared for each case, so a reason left by the previous failure cannot satisfy the
        // check.
        reason.clear();
        BitmapData picture(width, width ? 9 : 0);
        EXPECT_FALSE(ImageCodec::savePng(picture, path.string(), &reason)) << path;
        EXPECT_FALSE(reason.empty()) << path;
    }
    EXPECT_TRUE(fs::is_directory(dir));  // the folder named as a file is left alone
    EXPECT_FALSE(fs::exists(dir / "empty.png"));
    fs::remove_all(dir);
}

TEST(ImageCodec, JpegRoundTripStaysCloseAndQualityMatters) {
    // Smooth ramps, as photographs are; sharp steps would ring in any JPEG.
    auto source = std::make_shared<BitmapData>(48, 32, false);
    // The ramps stay within a byte: red ends at 47 * 5 = 235, green at 31 * 7 = 217, and blue
    // falls to 200 - 47 - 31 = 122. A larger picture would need gentler slopes, or one channel
    // would spill into the next.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x)
            source->setPixel32(x, y,
                               0xFF000000u | std::uint32_t(x * 5) << 16 |
                                   std::uint32_t(y * 7) << 8 | std::uint32_t(200 - x - y));
    auto fine = ImageCodec::encodeJpeg(*source, 95);
    auto coarse = ImageCodec::encodeJpeg(*source, 1);
    ASSERT_FALSE(fine.empty());
    ASSERT_FALSE(coarse.empty());
    EXPECT_LT(coarse.size(), fine.size());

    auto back = ImageCodec::decode(fine);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 48);
    ASSERT_EQ(back->height(), 32);
    EXPECT_FALSE(back->transparent());
    long total = 0;
    int worst = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) {
            std::uint32_t a = source->getPixel32(x, y), b = back->getPixel32(x, y);
            EXPECT_EQ(b >> 24, 255u);
            for (int s : {0, 8, 16}) {
                int d = std::abs(channel(a, s) - channel(b, s));
                worst = std::max(worst, d);
                total += d;
            }
        }
    // Two limits catch different faults: the worst error finds a single bad spot, while the mean
    // over 48 * 32 * 3 = 4608 samples finds a slight shift of the whole picture that stays under
    // 24 everywhere.
    EXPECT_LE(worst, 24);
    EXPECT_LE(double(total) / (48 * 32 * 3), 3.0);
}

// Half-transparent red must come back as full red. Blending over black would leave red near 128,
// and blending over white would lift green to about 127; the two channel limits rule out both.
TEST(ImageCodec, JpegDropsTransparency) {
    auto source = std::make_shared<BitmapData>(8, 8, true, 0x80FF0000u);
    auto back = ImageCodec::decode(ImageCodec::encodeJpeg(*source, 90));
    ASSERT_TRUE(back);
    std::uint32_t p = back->getPixel32(4, 4);
    EXPECT_EQ(p >> 24, 255u);
    EXPECT_GT(channel(p, 16), 230);
    EXPECT_LT(channel(p, 8), 25);
}

TEST(ImageCodec, BadBytesGiveNoPictureAndOneLine) {
    auto png = ImageCodec::encodePng(*samplePicture(16, 16, true));
    auto jpeg = ImageCodec::encodeJpeg(*samplePicture(64, 64, false), 80);
    std::vector<std::uint8_t> pngCorrupt = png;
    // XOR with a non-zero value is certain to change the byte, whatever it was.
    pngCorrupt[pngCorrupt.size() / 2] ^= 0x5A;  // inside the pixel data: its checksum fails

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"not a picture", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"png signature only", std::vector<std::uint8_t>(png.begin(), png.begin() + 8)},
        {"png cut short", std::vector<std::uint8_t>(png.begin(), png.begin() + png.size() / 2)},
        {"png corrupt", pngCorrupt},
        {"png too wide", withPngWidth(png, 9000)},
        {"jpeg header only", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 3)},
        {"jpeg cut short",
         std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() * 2 / 3)},
    };
    Log::setQuiet(true);
    for (const Case& c : cases) {
        // Capture is restarted for each case; the check for exactly one line depends on the
        // previous case's line being gone.
        Log::startCapture();
        std::string reason;
        auto picture = ImageCodec::decode(c.bytes, &reason);
        EXPECT_FALSE(picture) << c.name;
        EXPECT_FALSE(reason.empty()) << c.name;
        // An assert rather than an expect, because the next check reads element 0.
        ASSERT_EQ(Log::captured().size(), 1u) << c.name;
        // rfind with position 0 can match at the very start and nowhere else, which makes it a
        // starts-with test.
        EXPECT_EQ(Log::captured()[0].rfind("[Platform] ", 0), 0u) << c.name;
    }
    Log::stopCapture();
    Log::setQuiet(false);
    // The header patch alone must not be what broke the picture.
    EXPECT_TRUE(ImageCodec::decode(withPngWidth(png, 16)));
}

// A header of a few bytes may declare a picture of hundreds of megabytes; it must be refused
// from the header alone, whatever the data behind it.
TEST(ImageCodec, HugeDeclaredSizeIsRefusedFromTheHeader) {
    auto png = ImageCodec::encodePng(*samplePicture(16, 16, true));
    auto jpeg = ImageCodec::encodeJpeg(*samplePicture(16, 16, false), 80);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // The exact reason shows that the size check refused the picture, not a later failure on data
    // that no longer fits the header. 4097 is one past the limit of 4096 and is tried on each side
    // separately; 8192 square would need 8192 * 8192 * 4 bytes, or 256 MiB.
    const std::vector<Case> cases = {
        {"png 8192 square", withPngHeight(withPngWidth(png, 8192), 8192),
         "picture size 8192 x 8192 refused"},
        {"png one too wide", withPngWidth(png, 4097), "picture size 4097 x 16 refused"},
        {"png one too tall", withPngHeight(png, 4097), "picture size 16 x 4097 refused"},
        {"jpeg one too tall", withJpegSize(jpeg, 16, 4097), "picture size 16 x 4097 refused"},
        {"jpeg 60000 square", withJpegSize(jpeg, 60000, 60000),
         "picture size 60000 x 60000 refused"},
    };
    Log::setQuiet(true);
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(ImageCodec::decode(c.bytes, &reason)) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
    }
    Log::setQuiet(false);
    // The limit itself is allowed.
    auto edge = ImageCodec::decode(ImageCodec::encodePng(*samplePicture(4096, 1, true)));
    // One row is enough to reach the width limit without a large allocation.
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->width(), 4096);
}

TEST(PictureLoader, DeliversOnALaterTickNeverInTheCall) {
    TestApp t;
    auto png = ImageCodec::encodePng(*samplePicture(6, 5, true));
    PictureLoader loader(t.app());
    // Zero means "not yet"; the frame listener uses it as its guard to load once, which needs
    // tickCount to be non-zero within a tick.
    std::uint64_t loadedInTick = 0, completeInTick = 0;
    int completes = 0;
    loader.addEventListener(Event::COMPLETE, [&](Event&) {
        ++completes;
        completeInTick = t.app().tickCount();
    });
    // Asked from inside a tick, as game code does.
    ListenerId id = t.stage().addEventListener(Event::ENTER_FRAME, [&](Event&) {
        if (loadedInTick) return;
        loadedInTick = t.app().tickCount();
        loader.load(png);
        EXPECT_TRUE(loader.loading());
        EXPECT_EQ(completes, 0);
    });
    t.ticks(1);
    t.stage().removeEventListener(id);
    // The tick that asked has ended without an answer, so the loader did not finish later in that
    // same tick either.
    EXPECT_EQ(completes, 0);
    t.ticks(2);
    ASSERT_EQ(completes, 1);
    EXPECT_GT(completeInTick, loadedInTick);
    ASSERT_TRUE(loader.picture());
    EXPECT_EQ(loader.picture()->width(), 6);
    EXPECT_EQ(loader.picture()->height(), 5);
    EXPECT_FALSE(loader.loading());

    // Asked from input, which is handled before the services run in the same tick.
    PictureLoader fromTap(t.app());
    bool tapLoaded = false;
    fromTap.addEventListener(Event::COMPLETE, [&](Event&) { tapLoaded = true; });
    auto pad = std::make_shared<Shape>();
    // The fill gives the press at (50, 50) something to hit.
    pad->graphics().beginFill(0);
    pad->graphics().drawRect(0, 0, 100, 100);
    t.stage().addChild(pad);
    pad->addEventListener(PointerEvent::MOUSE_DOWN, [&](Event&) { fromTap.load(png); });
    t.pressAt({50, 50});
    // The press starts the load but must not complete it; the single tick that follows must be
    // enough.
    EXPECT_FALSE(tapLoaded);
    t.ticks(1);
    EXPECT_TRUE(tapLoaded);
}

TEST(PictureLoader, BadBytesEndInIoErrorWithReason) {
    TestApp t;
    Log::setQuiet(true);
    Log::startCapture();
    PictureLoader loader(t.app());
    bool completed = false, failed = false;
    loader.addEventListener(Event::COMPLETE, [&](Event&) { completed = true; });
    loader.addEventListener(PictureLoader::IO_ERROR, [&](Event&) { failed = true; });
    auto png = ImageCodec::encodePng(*samplePicture(16, 16, false));
    // The first 40 bytes hold the whole signature and header, 8 + 25 = 33, and 7 bytes of the next
    // chunk. The size is therefore readable and valid, and the failure comes from the missing
    // pixel data.
    loader.load(std::vector<std::uint8_t>(png.begin(), png.begin() + 40));
    // Failure keeps the same rule as success: it is not reported from inside load.
    EXPECT_FALSE(failed);
    t.ticks(3);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(loader.picture());
    EXPECT_FALSE(loader.error().empty());
    EXPECT_TRUE(Log::contains("[Platform] "));
    Log::stopCapture();
    Log::setQuiet(false);
}

// Two loads before any tick must give one COMPLETE, for the second picture; the different widths,
// 3 and 9, tell which one won.
TEST(PictureLoader, NewLoadReplacesPendingAndGoneLoaderIsForgotten) {
    TestApp t;
    auto small = ImageCodec::encodePng(*samplePicture(3, 3, true));
    auto large = ImageCodec::encodePng(*samplePicture(9, 7, true));
    PictureLoader loader(t.app());
    int completes = 0;
    loader.addEventListener(Event::COMPLETE, [&](Event&) { ++completes; });
    loader.load(small);
    loader.load(large);
    {
        // Destroyed at the end of the scope with its load still pending. The later ticks must not
        // call back into it, and idle() shows that the service kept no work for it.
        auto gone = std::make_unique<PictureLoader>(t.app());
        gone->load(small);
    }
    t.ticks(3);
    EXPECT_EQ(completes, 1);
    ASSERT_TRUE(loader.picture());
    EXPECT_EQ(loader.picture()->width(), 9);
    EXPECT_TRUE(t.app().service<Pictures>().idle());
}

TEST(ImageCodec, FittedShrinksToTheBoxByAveragingAndKeepsSmallerPictures) {
    // Left half red, right half clear: the shrunk picture keeps both, and a half-covered column
    // in between.
    auto picture = std::make_shared<BitmapData>(400, 100, true, 0);
    picture->fillRect({0, 0, 200, 100}, 0xFFFF0000);
    auto small = ImageCodec::fitted(picture, 40, 40);
    ASSERT_TRUE(small);
    // Proportions are kept by the tighter side: 40 / 400 = 0.1 beats 40 / 100 = 0.4, giving 40 x
    // 10.
    EXPECT_EQ(small->width(), 40);
    EXPECT_EQ(small->height(), 10);
    // Each result pixel averages a 10 x 10 block. Column 5 covers source columns 50 to 59, all
    // red; column 35 covers 350 to 359, all clear.
    EXPECT_EQ(small->getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_EQ(small->getPixel32(35, 5), 0u);
    // Comparing shared pointers checks identity: with no box, or one the picture already fits, the
    // same object is returned and not a copy. Callers must therefore not assume the result is
    // theirs to alter.
    EXPECT_EQ(ImageCodec::fitted(picture, 0, 0), picture);
    EXPECT_EQ(ImageCodec::fitted(picture, 400, 100), picture);
    // The scale is 2 / 7, so the width works out at about 0.86 and must become 1, never 0. An even
    // alpha of 0x80 must survive the averaging.
    auto odd = std::make_shared<BitmapData>(3, 7, true, 0x80FFFFFF);
    auto shrunk = ImageCodec::fitted(odd, 2, 2);
    EXPECT_EQ(shrunk->height(), 2);
    EXPECT_EQ(shrunk->width(), 1);
    EXPECT_EQ(shrunk->getPixel32(0, 1) >> 24, 0x80u);
}

TEST(Pictures, LargePicturesAreShrunkAndEncodedOffTheTickAndAnswerInOrder) {
    TestApp t;
    // No wait at all: a tick never holds for a picture, so answers come when they are ready.
    t.app().device().pictureWaitMs = 0;
    // The big picture is queued first and has over four million pixels against 64, so the small
    // one would overtake it if answers were given as work finished instead of in the order asked.
    auto big = ImageCodec::encodePng(BitmapData(2048, 2048, false, 0xFF336699));
    auto small = ImageCodec::encodePng(*samplePicture(8, 8, true));
    Pictures& pictures = t.app().service<Pictures>();
    std::vector<std::string> answered;
    Pictures::Result bigResult;
    Pictures::Options fit;
    fit.maxWidth = fit.maxHeight = 128;
    fit.encode = Pictures::Encoding::Png;
    pictures.decode(big, fit, [&](Pictures::Result r) {
        answered.push_back("big");
        bigResult = std::move(r);
    });
    pictures.decode(small, [&](std::shared_ptr<BitmapData> p, const std::string&) {
        answered.push_back(p ? "small" : "none");
    });
    // Cancelled before any tick has run, so its callback must stay silent for good.
    std::uint64_t cancelled = pictures.decode(
        small, [&](std::shared_ptr<BitmapData>, auto&) { answered.push_back("cancelled"); });
    pictures.cancel(cancelled);
    EXPECT_TRUE(answered.empty());
    // Ticks collect answers while the sleep gives the background work time. The count bounds the
    // wait, so a lost answer fails the test instead of hanging it.
    for (int i = 0; i < 20000 && answered.size() < 2; ++i) {
        t.ticks(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(answered, (std::vector<std::string>{"big", "small"}));
    ASSERT_TRUE(bigResult.picture);
    EXPECT_EQ(bigResult.picture->width(), 128);
    // Averaging a single flat colour must give that colour exactly, with no rounding drift.
    EXPECT_EQ(bigResult.picture->getPixel32(64, 64), 0xFF336699u);
    // The encoded bytes must hold the shrunk picture, not the 2048-pixel original.
    auto again = ImageCodec::decode(bigResult.encoded);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->width(), 128);
    // Extra ticks give a cancelled or repeated answer the chance to show up before the count is
    // checked again.
    t.ticks(3);
    EXPECT_EQ(answered.size(), 2u);
    EXPECT_TRUE(pictures.idle());

    // A JPEG is decoded at a fraction of its size when that still covers the box.
    auto jpeg = ImageCodec::encodeJpeg(BitmapData(2048, 1024, false, 0xFF808080), 80);
    std::string reason;
    auto reduced = ImageCodec::decodeQuietly(jpeg, reason, 300, 100);
    ASSERT_TRUE(reduced);
    // A quarter gives 512 x 256, which covers 300 x 100; an eighth would give 256 x 128, too
    // narrow for 300. The result is still larger than the box, so a caller wanting the final size
    // has to shrink it further.
    EXPECT_EQ(reduced->width(), 512);
    EXPECT_EQ(reduced->height(), 256);
}

TEST(ColorAdjust, ZeroIsIdentity) {
    EXPECT_EQ(ColorAdjust().toMatrix(), ColorMatrixFilter::IDENTITY);
    ColorMatrixFilter none(ColorAdjust(0, 0, 0, 0).toMatrix());
    EXPECT_EQ(none.transformPixel(0xFF336699u), 0xFF336699u);
}

TEST(ColorAdjust, SingleSlidersFollowTheClassicFormulas) {
    struct Case {
        const char* name;
        ColorAdjust adjust;
        std::uint32_t in, out;
    };
    // Expected values are rounded to nearest. Brightness shifts a channel by the slider value
    // itself: -50 takes 200, 100, 50 to 150, 50, 0. For contrast -50, 255 gives 159.25, so 0x9F,
    // and 0 gives 31.75, so 0x20.
    const std::vector<Case> cases = {
        // 255 * -50 / 100 = -127.5 off every channel.
        {"brightness -50", ColorAdjust(-50, 0, 0, 0), 0xFFC86432u, 0xFF963200u},
        {"brightness +20", ColorAdjust(20, 0, 0, 0), 0xFF102030u, 0xFF243444u},
        // Gain 0.5 about mid-grey: c * 0.5 + 31.75.
        {"contrast -50", ColorAdjust(0, -50, 0, 0), 0xFFFF0080u, 0xFF9F2060u},
        // Full desaturation leaves the weighted luminance: red 0.3086 * 255 = 78.7.
        {"saturation -100", ColorAdjust(0, 0, -100, 0), 0xFFFF0000u, 0xFF4F4F4Fu},
        // Turning the hue never colours a grey.
        {"hue 180 on grey", ColorAdjust(0, 0, 0, 180), 0xFF808080u, 0xFF808080u},
    };
    for (const Case& c : cases) {
        std::uint32_t got = ColorMatrixFilter(c.adjust.toMatrix()).transformPixel(c.in);
        EXPECT_EQ(got, c.out) << c.name << " got " << std::hex << got;
    }
}

namespace {

// Distance between the strongest and weakest channel, a simple measure of colourfulness: 0 for any
// grey, 255 for pure red, 204 for 0x3399FF. Alpha is ignored.
int spread(std::uint32_t argb) {
    int r = channel(argb, 16), g = channel(argb, 8), b = channel(argb, 0);
    return std::max({r, g, b}) - std::min({r, g, b});
}

// A 20 x 20 square of `rgb` at (20, 20) drawn into a 60 x 60 picture.
std::shared_ptr<BitmapData> renderSquare(std::uint32_t rgb,
                                         std::vector<std::shared_ptr<Filter>> filters) {
    // The square covers pixels 20 to 39 both ways, which leaves 20 clear pixels on each side for
    // halos and shadows to spread into.
    auto square = std::make_shared<Shape>();
    square->graphics().beginFill(rgb);
    square->graphics().drawRect(20, 20, 20, 20);
    square->graphics().endFill();
    square->setFilters(std::move(filters));
    auto out = std::make_shared<BitmapData>(60, 60, true);
    out->draw(*square);
    return out;
}

}  // namespace

TEST(ColorAdjust, GreyingTakesColoursTowardsGrey) {
    ColorMatrixFilter greying(ColorAdjust(-50, -50, -50, -50).toMatrix());
    for (std::uint32_t c : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFCC00u, 0xFF3399FFu}) {
        std::uint32_t out = greying.transformPixel(c);
        // The limit is relative to the input: 0x3399FF starts at 204 and must end below 68, pure
        // red must end below 85.
        EXPECT_LT(spread(out), spread(c) / 3) << std::hex << c << " -> " << out;
        EXPECT_EQ(out >> 24, 0xFFu);
    }
    // Painted through the display tree too, where pixels are premultiplied.
    auto shown = renderSquare(0xFF0000, {ColorAdjust(-50, -50, -50, -50).toFilter()});
    std::uint32_t mid = shown->getPixel32(30, 30);
    EXPECT_EQ(mid >> 24, 0xFFu);
    EXPECT_LT(spread(mid), 0xFF / 3);
    // Lower contrast adds a constant to the channels, yet clear pixels outside the square must
    // stay clear and not turn into a grey backdrop.
    EXPECT_EQ(shown->getPixel32(5, 5), 0u);
}

TEST(Filters, GlowAndShadowSpreadInkOutsideTheArt) {
    auto plain = renderSquare(0x0000FF, {});
    auto glow = renderSquare(0x0000FF, {std::make_shared<GlowFilter>(0xFF0000, 1, 8, 8, 2)});
    auto shadow =
        renderSquare(0x0000FF, {std::make_shared<DropShadowFilter>(6, 0, 0x000000, 1, 2, 2)});
    // The last two flags are inner and knockout, in that order; the next filter sets the other
    // one.
    auto knockout = renderSquare(
        0x0000FF, {std::make_shared<GlowFilter>(0x00FF00, 1, 8, 8, 2, 1, false, true)});
    auto inner = renderSquare(0x0000FF,
                              {std::make_shared<GlowFilter>(0xFF0000, 1, 8, 8, 2, 1, true, false)});

    // Just left of the square: empty without a filter, red halo with the glow.
    EXPECT_EQ(plain->getPixel32(17, 30), 0u);
    std::uint32_t halo = glow->getPixel32(17, 30);
    EXPECT_GT(halo >> 24, 0x40u);
    EXPECT_GT(channel(halo, 16), 200);
    // Beyond the reach of the blur, 18 pixels from the nearest corner both ways.
    EXPECT_EQ(glow->getPixel32(2, 2), 0u);
    // The glow lies beneath the art, so the centre keeps its pure blue.
    EXPECT_EQ(glow->getPixel32(30, 30), 0xFF0000FFu);

    // The shadow falls to the right (angle 0) and not to the left.
    std::uint32_t cast = shadow->getPixel32(43, 30);
    // A distance of 6 moves the shadow to columns 26 to 45, so x = 43 lies within the shadow but
    // past the art's last column, 39.
    EXPECT_GT(cast >> 24, 0x80u);
    EXPECT_LT(channel(cast, 0), 40);
    EXPECT_EQ(shadow->getPixel32(17, 30), 0u);
    EXPECT_EQ(shadow->getPixel32(30, 30), 0xFF0000FFu);

    // Knockout keeps the halo but empties the art; inner stays inside the art's edge.
    EXPECT_GT(knockout->getPixel32(17, 30) >> 24, 0x40u);
    EXPECT_EQ(knockout->getPixel32(30, 30) >> 24, 0u);
    EXPECT_EQ(inner->getPixel32(17, 30), 0u);
    std::uint32_t edge = inner->getPixel32(21, 30);
    EXPECT_EQ(edge >> 24, 0xFFu);
    // Column 21 is just inside the left edge: red is mixed into the blue there while the pixel
    // stays opaque, and the centre is too deep to be reached.
    EXPECT_GT(channel(edge, 16), 100);
    EXPECT_EQ(inner->getPixel32(30, 30), 0xFF0000FFu);
}

TEST(Filters, MarginCoversTheSpreadAtAnyScale) {
    GlowFilter glow(0xFF0000, 1, 10, 4, 2, 2);
    DropShadowFilter shadow(8, 90, 0, 1, 4, 4);
    for (double scale : {0.5, 1.0, 3.0}) {
        // A margin that is too small would cut the halo off. The larger blur decides, and it grows
        // with the scale: 5, 10 and 30 pixels here. These are lower bounds, so a more generous
        // margin passes.
        EXPECT_GE(glow.margin(scale), 10 * scale) << scale;
        // The shadow needs its distance plus half its blur, 8 + 4 / 2 = 10, times the scale.
        EXPECT_GE(shadow.margin(scale), (8 + 2) * scale) << scale;
    }
    GlowFilter inner(0xFF0000, 1, 10, 10, 2, 1, true);
    // An inner glow paints nothing outside the art, so it needs no extra room at any blur.
    EXPECT_EQ(inner.margin(2), 0);
}
