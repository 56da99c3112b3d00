#include "platform/render/RasterCache.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/render/BitmapData.h"
#include "platform/render/SoftwareCanvas.h"

using namespace platform;

namespace {

const Rect BOUNDS{0, 0, 20, 10};

// A bar of colour across part of the art's width, counting how often it is painted.
struct Bar : Painter {
    double from = 0, to = 10;
    std::uint32_t rgb = 0xFF0000;
    mutable int paints = 0;
    void paint(cairo_t* cr) const override {
        ++paints;
        cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                             (rgb & 0xFF) / 255.0);
        cairo_rectangle(cr, from, 0, to - from, 10);
        cairo_fill(cr);
    }
};

// The picture's pixel under a point of the art: the picture has 1/scale units of room around
// the bounds.
std::uint32_t pixelAt(const BitmapData& picture, double scale, const Rect& bounds, Point local) {
    double pad = 1 / scale;
    return picture.getPixel32(int(std::floor((local.x - bounds.x + pad) * scale)),
                              int(std::floor((local.y - bounds.y + pad) * scale)));
}

std::pair<std::uint64_t, std::uint64_t> identity(const BitmapData& picture) {
    return {picture.id(), picture.version()};
}

}  // namespace

TEST(RasterCache, KeepsItsPictureWhileTheArtAndItsScaleStay) {
    Bar art;
    RasterCache cache;
    const BitmapData* first = cache.picture(1, BOUNDS, art);
    ASSERT_NE(first, nullptr);
    const auto made = identity(*first);
    EXPECT_EQ(pixelAt(*first, 1, BOUNDS, {5, 5}), 0xFFFF0000u);
    EXPECT_EQ(pixelAt(*first, 1, BOUNDS, {15, 5}), 0u);

    // Scales within one quarter-octave step share the picture; so do hit tests and drawing.
    for (double scale : {1.0, 0.9, 0.85}) EXPECT_EQ(cache.picture(scale, BOUNDS, art), first);
    EXPECT_TRUE(cache.covers({5, 5}, BOUNDS, art));
    EXPECT_FALSE(cache.covers({15, 5}, BOUNDS, art));
    BitmapData target(40, 20, true);
    SoftwareCanvas canvas(target);
    for (int i = 0; i < 3; ++i)
        cache.draw(canvas, Matrix::translation(10, 5), {}, true, BOUNDS, art);
    EXPECT_EQ(target.getPixel32(15, 10), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(25, 10), 0u);

    EXPECT_EQ(art.paints, 1);
    EXPECT_EQ(identity(*first), made);
}

// Each change on its own, from a picture made at scale 1: the picture is made again and shows
// the art as it is now, under an identity or version a renderer has not seen.
TEST(RasterCache, MakesThePictureAgainAfterAChangeOfArtOrScale) {
    struct Change {
        const char* what;
        std::function<void(Bar&, RasterCache&)> apply;
        double scale;
        Rect bounds;
        Point ink;    // where the art now has ink
        Point blank;  // where it has none now
        std::uint32_t argb;
    };
    const Change changes[] = {
        {"the text (the art's shape)",
         [](Bar& art, RasterCache& cache) {
             art.from = 10;
             art.to = 20;
             cache.invalidate();
         },
         1,
         BOUNDS,
         {15, 5},
         {5, 5},
         0xFFFF0000u},
        {"the colour",
         [](Bar& art, RasterCache& cache) {
             art.rgb = 0x0000FF;
             cache.invalidate();
         },
         1,
         BOUNDS,
         {5, 5},
         {15, 5},
         0xFF0000FFu},
        {"a larger scale", [](Bar&, RasterCache&) {}, 2, BOUNDS, {9.5, 5}, {10.5, 5}, 0xFFFF0000u},
        {"a smaller scale", [](Bar&, RasterCache&) {}, 0.5, BOUNDS, {5, 5}, {16, 5}, 0xFFFF0000u},
        {"other bounds",
         [](Bar&, RasterCache&) {},
         1,
         {0, 0, 30, 10},
         {5, 5},
         {25, 5},
         0xFFFF0000u},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Bar art;
        RasterCache cache;
        const auto before = identity(*cache.picture(1, BOUNDS, art));
        c.apply(art, cache);
        const BitmapData* now = cache.picture(c.scale, c.bounds, art);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(art.paints, 2);
        EXPECT_NE(identity(*now), before);
        EXPECT_EQ(cache.pictureScale(), c.scale);
        EXPECT_EQ(now->width(), int(std::ceil((c.bounds.width + 2 / c.scale) * c.scale)));
        EXPECT_EQ(pixelAt(*now, c.scale, c.bounds, c.ink), c.argb);
        EXPECT_EQ(pixelAt(*now, c.scale, c.bounds, c.blank), 0u);
        // Made again once, then kept.
        EXPECT_EQ(cache.picture(c.scale, c.bounds, art), now);
        EXPECT_EQ(art.paints, 2);
    }
}

TEST(RasterCache, ScalesStepByQuarterOctavesWithinLimits) {
    struct Case {
        double scale, step;
    };
    const Case cases[] = {
        {1, 1},
        {1.01, std::exp2(0.25)},
        {std::exp2(0.25), std::exp2(0.25)},
        {0.5, 0.5},
        {0.49, 0.5},
        {1000, 16},
        {0.001, 1 / 16.},
        {0, 1},
        {-2, 1},
        {std::nan(""), 1},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(RasterCache::quantize(c.scale), c.step) << c.scale;

    // Art far wider than a picture may be is drawn smaller rather than into a huge picture, and
    // art without area makes no picture at all.
    Bar art;
    RasterCache cache;
    const BitmapData* wide = cache.picture(4, {0, 0, 8000, 10}, art);
    ASSERT_NE(wide, nullptr);
    EXPECT_LE(wide->width(), 4096 + 2);
    EXPECT_EQ(cache.picture(1, {0, 0, 0, 10}, art), nullptr);
    EXPECT_FALSE(cache.covers({0, 0}, {0, 0, 0, 10}, art));
}

// Art left out of the composed frames lets go of its picture; drawn again, or hit-tested first,
// it is made again at the scale it had, pixel for pixel. Art drawn in those frames keeps it.
TEST(RasterCache, LetsGoOfArtLeftOutOfComposedFramesAndMakesItAgainAlike) {
    Bar art;
    RasterCache hidden, shown;
    std::vector<std::uint32_t> before;
    {
        const BitmapData* p = hidden.picture(2, BOUNDS, art);
        before.assign(p->pixels(), p->pixels() + size_t(p->width()) * size_t(p->height()));
    }
    const BitmapData* kept = shown.picture(2, BOUNDS, art);
    for (std::uint64_t f = 0; f < RasterCache::FORGET_AFTER_FRAMES + 60; ++f) {
        RasterCache::frameComposed();
        EXPECT_EQ(shown.picture(2, BOUNDS, art), kept);
    }
    int paints = art.paints;
    // A hit test first makes it again at scale 2, not at the scale 1 of a cache never drawn.
    EXPECT_FALSE(hidden.covers({10.1, 5}, BOUNDS, art));
    EXPECT_EQ(art.paints, paints + 1);
    EXPECT_EQ(hidden.pictureScale(), 2);
    const BitmapData* again = hidden.picture(2, BOUNDS, art);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(art.paints, paints + 1);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), again->pixels()));
    EXPECT_NE(std::count(before.begin(), before.end(), 0u), std::ptrdiff_t(before.size()));
}

// Ticks whose frame stood still count: a large picture left out of the frames (an overlay that
// flashed as a screen came) goes after a second of them, a small one not yet, and art of the
// frame that stands still keeps its picture. The large one is made again pixel for pixel.
TEST(RasterCache, StillTicksCountAndLargeArtLeftOutGoesSooner) {
    const Rect large{0, 0, 600, 500};
    Bar art;
    art.from = 2.3;
    art.to = 590;
    RasterCache overlay, background, small;
    const BitmapData* made = overlay.picture(1, large, art);
    const int w = made->width(), h = made->height();
    ASSERT_GE(std::uint64_t(w) * std::uint64_t(h), RasterCache::LARGE_PIXELS);
    const std::vector<std::uint32_t> before(made->pixels(), made->pixels() + size_t(w) * size_t(h));
    EXPECT_NE(std::count(before.begin(), before.end(), 0u), std::ptrdiff_t(before.size()));
    small.picture(1, BOUNDS, art);
    RasterCache::frameComposed();
    // The next frame composed shows the background alone; then the screen stands still.
    const BitmapData* shown = background.picture(1, large, art);
    RasterCache::frameComposed();
    for (std::uint64_t t = 0;
         t < RasterCache::FORGET_LARGE_AFTER_FRAMES + RasterCache::FORGET_EVERY_FRAMES + 1; ++t)
        RasterCache::frameStill();
    const int paints = art.paints;
    EXPECT_EQ(background.picture(1, large, art), shown);
    small.picture(1, BOUNDS, art);
    EXPECT_EQ(art.paints, paints) << "the background or the small art was let go";
    const BitmapData* again = overlay.picture(1, large, art);
    EXPECT_EQ(art.paints, paints + 1) << "the overlay was kept";
    ASSERT_EQ(again->width(), w);
    ASSERT_EQ(again->height(), h);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), again->pixels()));
}

// A picture a renderer holds a copy of, and that nothing read lately, lets go of its pixels
// but keeps its id and version, so the copy stays good; read again (an upload, a hit test, a
// tint) it is painted again byte for byte. One not copied, or hit-tested lately, keeps them.
TEST(RasterCache, LetsGoOfPixelsARendererHoldsACopyOfAndPaintsThemAgainAlike) {
    Bar art;
    art.from = 2.3;  // edges between pixels, so anti-aliasing is in the bytes compared
    RasterCache copied, notCopied, hitTested;
    const BitmapData* picture = copied.picture(1.5, BOUNDS, art);
    const std::vector<std::uint32_t> before(
        picture->pixels(),
        picture->pixels() + size_t(picture->width()) * size_t(picture->height()));
    const auto made = identity(*picture);
    picture->noteCopied();
    notCopied.picture(1.5, BOUNDS, art);
    hitTested.picture(1.5, BOUNDS, art)->noteCopied();
    for (std::uint64_t f = 0; f < RasterCache::FORGET_AFTER_FRAMES + 60; ++f) {
        RasterCache::frameComposed();
        for (RasterCache* c : {&copied, &notCopied, &hitTested})
            EXPECT_NE(c->picture(1.5, BOUNDS, art), nullptr);
        EXPECT_TRUE(hitTested.covers({5, 5}, BOUNDS, art));
    }
    EXPECT_FALSE(picture->holdsPixels());
    EXPECT_TRUE(notCopied.picture(1.5, BOUNDS, art)->holdsPixels());
    EXPECT_TRUE(hitTested.picture(1.5, BOUNDS, art)->holdsPixels());
    EXPECT_EQ(copied.picture(1.5, BOUNDS, art), picture);
    EXPECT_EQ(identity(*picture), made);

    const int paints = art.paints;
    EXPECT_TRUE(std::equal(before.begin(), before.end(), picture->pixels()));
    EXPECT_EQ(art.paints, paints + 1);
    EXPECT_TRUE(picture->holdsPixels());
    EXPECT_EQ(identity(*picture), made);
    // Let go again, then a hit test paints it again where the art is and is not.
    for (std::uint64_t f = 0; f < RasterCache::FORGET_AFTER_FRAMES + 60 && picture->holdsPixels();
         ++f) {
        RasterCache::frameComposed();
        copied.picture(1.5, BOUNDS, art);
    }
    ASSERT_FALSE(picture->holdsPixels());
    EXPECT_TRUE(copied.covers({5, 5}, BOUNDS, art));
    EXPECT_FALSE(copied.covers({15, 5}, BOUNDS, art));
    EXPECT_EQ(art.paints, paints + 2);

    // A change of the art after the pixels went paints it afresh under a new version.
    for (std::uint64_t f = 0; f < RasterCache::FORGET_AFTER_FRAMES + 60 && picture->holdsPixels();
         ++f) {
        RasterCache::frameComposed();
        copied.picture(1.5, BOUNDS, art);
    }
    ASSERT_FALSE(picture->holdsPixels());
    art.rgb = 0x00FF00;
    copied.invalidate();
    const BitmapData* changed = copied.picture(1.5, BOUNDS, art);
    EXPECT_NE(identity(*changed), made);
    EXPECT_EQ(art.paints, paints + 3);
    EXPECT_EQ(pixelAt(*changed, copied.pictureScale(), BOUNDS, {5, 5}), 0xFF00FF00u);
    EXPECT_EQ(pixelAt(*changed, copied.pictureScale(), BOUNDS, {15, 5}), 0u);
}

namespace {

// A bar of art that other objects show too: its copies (the painter a shared picture keeps)
// count their paints with it.
struct SharedBar : Bar {
    std::uint64_t name = Painter::freshArtName();
    std::shared_ptr<int> allPaints = std::make_shared<int>(0);
    void paint(cairo_t* cr) const override {
        ++*allPaints;
        Bar::paint(cr);
    }
    std::uint64_t artName() const override { return name; }
    std::shared_ptr<const Painter> keepArt() const override {
        return std::make_shared<SharedBar>(*this);
    }
};

std::vector<std::uint32_t> pixelsOf(const BitmapData& picture) {
    return {picture.pixels(),
            picture.pixels() + size_t(picture.width()) * size_t(picture.height())};
}

}  // namespace

// Caches of one art at one scale step and bounds show one picture, painted once; any other
// step, bounds or art, or art without a name, has a picture of its own.
TEST(RasterCache, CachesOfOneArtShareOnePictureAtOneStepAndBounds) {
    SharedBar art;
    SharedBar other;
    other.name = Painter::freshArtName();
    Bar unnamed;
    struct Case {
        const char* what;
        const Painter& painter;
        double scale;
        Rect bounds;
        bool shared;
    };
    const Case cases[] = {
        {"the same art in the same step", art, 0.9, BOUNDS, true},
        {"the same art in another step", art, 2, BOUNDS, false},
        {"the same art in other bounds", art, 1, {0, 0, 30, 10}, false},
        {"other art", other, 1, BOUNDS, false},
        {"art without a name", unnamed, 1, BOUNDS, false},
    };
    RasterCache first;
    const BitmapData* picture = first.picture(1, BOUNDS, art);
    ASSERT_NE(picture, nullptr);
    const std::vector<std::uint32_t> pixels = pixelsOf(*picture);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int paints = *art.allPaints;
        RasterCache second;
        const BitmapData* seen = second.picture(c.scale, c.bounds, c.painter);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen == picture, c.shared);
        if (c.shared) {
            EXPECT_EQ(*art.allPaints, paints);
            EXPECT_TRUE(second.covers({5, 5}, BOUNDS, art));
            EXPECT_FALSE(second.covers({15, 5}, BOUNDS, art));
        }
    }
    EXPECT_EQ(pixelsOf(*picture), pixels);
    EXPECT_EQ(pixelAt(*picture, 1, BOUNDS, {5, 5}), 0xFFFF0000u);
}

// A shared picture stays while one cache still draws it, however many let go of it; and one
// no cache shows waits a little for a next screen's cache (its pixels let go behind the
// renderer's copy), then goes. Pixels painted again are the first ones, byte for byte, though
// the object that first painted them is gone.
TEST(RasterCache, ASharedPictureStaysWhileOneCacheDrawsItAndWaitsAWhileForTheNext) {
    auto art = std::make_unique<SharedBar>();
    art->from = 2.3;  // edges between pixels, so anti-aliasing is in the bytes compared
    const std::shared_ptr<int> paints = art->allPaints;
    auto drawing = std::make_unique<RasterCache>();
    const BitmapData* picture = drawing->picture(1.5, BOUNDS, *art);
    const std::vector<std::uint32_t> pixels = pixelsOf(*picture);
    const auto made = identity(*picture);
    {
        RasterCache a, b;
        EXPECT_EQ(a.picture(1.5, BOUNDS, *art), picture);
        EXPECT_EQ(b.picture(1.5, BOUNDS, *art), picture);
    }
    for (std::uint64_t f = 0; f < RasterCache::FORGET_AFTER_FRAMES + RasterCache::ORPHAN_TICKS;
         ++f) {
        RasterCache::frameComposed();
        ASSERT_EQ(drawing->picture(1.5, BOUNDS, *art), picture);
    }
    EXPECT_EQ(identity(*picture), made);
    EXPECT_EQ(*paints, 1);

    // No cache shows it: the renderer's copy stands in for its pixels until one does again.
    const int shared = RasterCache::sharedPictures();
    picture->noteCopied();
    drawing.reset();
    const auto stillArt = *art;
    art.reset();
    EXPECT_FALSE(picture->holdsPixels());
    for (std::uint64_t t = 1; t < RasterCache::ORPHAN_TICKS; ++t) RasterCache::frameStill();
    auto next = std::make_unique<RasterCache>();
    ASSERT_EQ(next->picture(1.5, BOUNDS, stillArt), picture);
    EXPECT_EQ(identity(*picture), made);
    EXPECT_EQ(*paints, 1);
    EXPECT_EQ(pixelsOf(*picture), pixels);
    EXPECT_EQ(*paints, 2);

    // Left alone for long enough it goes, and the art shown later is painted afresh, alike.
    next.reset();
    EXPECT_EQ(RasterCache::sharedPictures(), shared);
    for (std::uint64_t t = 0; t < RasterCache::ORPHAN_TICKS; ++t) RasterCache::frameStill();
    EXPECT_EQ(RasterCache::sharedPictures(), shared - 1);
    RasterCache later;
    const BitmapData* again = later.picture(1.5, BOUNDS, stillArt);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(*paints, 3);
    EXPECT_EQ(pixelsOf(*again), pixels);
}
