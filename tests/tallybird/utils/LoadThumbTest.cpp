// The banner's one-shot picture loads.
#include "tallybird/utils/LoadThumb.h"

#include <gtest/gtest.h>

#include "platform/render/ImageCodec.h"
#include "tests/tallybird/TallyBirdBed.h"

using tallybird::LoadThumb;
using tallybird_testing::TallyBirdBed;

namespace {
// A small opaque PNG is encoded and routed on the bed's server, then loaded by address into a
// display container. load() returns before the picture is there, so the tests tick the bed until
// the holder gains a child or loading() turns false. The first test checks the final size, the
// second what remains when the answer is an error, is no picture, or comes after the holder has
// gone.
void servePng(TallyBirdBed& bed, const std::string& path, int w, int h) {
    platform::BitmapData p(w, h, false, 0xFF3070E0);
    auto bytes = platform::ImageCodec::encodePng(p);
    bed.server.route(path, {200, std::string(bytes.begin(), bytes.end()), "image/png"});
}
}  // namespace

TEST(LoadThumb, SizesThePictureAsIconOrBackground) {
    struct Case {
        bool background, horizontal;
        double size, width, height;
    };
    // An icon takes `size` both ways, so the 50 x 40 picture becomes 140 x 140 and its proportions
    // are not kept. A background has a fixed size, 780 x 300 or 300 x 780, even with a `size` of
    // 0.
    for (const Case& c : {Case{false, false, 140, 140, 140}, Case{true, true, 0, 780, 300},
                          Case{true, false, 0, 300, 780}}) {
        TallyBirdBed bed;
        servePng(bed, "/images/uploads/i.png", 50, 40);
        auto holder = std::make_shared<platform::DisplayContainer>();
        LoadThumb thumb;
        thumb.load(bed.server.url("/images/uploads/i.png"), holder, c.background, c.horizontal,
                   c.size);
        ASSERT_TRUE(bed.tickUntil([&] { return holder->numChildren() == 1; }));
        EXPECT_DOUBLE_EQ(thumb.bitmap()->width(), c.width);
        EXPECT_DOUBLE_EQ(thumb.bitmap()->height(), c.height);
        EXPECT_TRUE(thumb.bitmap()->smoothing());
    }
}

// One attempt only: a failure is logged and the holder stays empty; a holder that went away
// meanwhile is left alone.
TEST(LoadThumb, FailuresAndVanishedHoldersLeaveNothing) {
    TallyBirdBed bed;
    bed.server.route("/bad.png", {200, "not a picture", "image/png"});
    auto holder = std::make_shared<platform::DisplayContainer>();
    LoadThumb missing, bad;
    missing.load(bed.server.url("/missing.png"), holder);
    bad.load(bed.server.url("/bad.png"), holder);
    // Waiting on loading() is needed here, as no child will ever appear to wait for.
    ASSERT_TRUE(bed.tickUntil([&] { return !missing.loading() && !bad.loading(); }));
    bed.t().ticks(3);
    EXPECT_EQ(holder->numChildren(), 0);
    EXPECT_TRUE(platform::Log::contains("[TallyBird] Error: HTTP 404"));
    // One request for each address, even after the extra ticks, shows that neither failure was
    // retried.
    EXPECT_EQ(bed.server.received().size(), 2u);

    servePng(bed, "/ok.png", 4, 4);
    LoadThumb late;
    {
        auto gone = std::make_shared<platform::DisplayContainer>();
        late.load(bed.server.url("/ok.png"), gone);
    }
    // The only owner of the holder in this test went with the block above, before any tick ran.
    // Loading must still finish, without leaving a bitmap behind.
    ASSERT_TRUE(bed.tickUntil([&] { return !late.loading(); }));
    EXPECT_EQ(late.bitmap(), nullptr);
}
