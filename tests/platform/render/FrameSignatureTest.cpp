#include "platform/render/FrameSignature.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/ColorTransform.h"

using namespace platform;

namespace {

// The inputs of a small frame, as a drawing would write them.
struct Frame {
    std::uint64_t serial = 7;
    double x = 12.5, alpha = 1;
    int depth = -3;
    bool visible = true;
    ColorTransform color;
    std::uint32_t argb = 0xFF336699;
    std::vector<std::uint64_t> children{1, 2, 3};

    void writeTo(FrameSignature& s) const {
        s.add(serial);
        s.add(x);
        s.add(alpha);
        s.add(depth);
        s.add(visible);
        s.add(color);
        s.add(argb);
        for (std::uint64_t child : children) s.add(child);
    }
};

bool describe(FrameSignature& signature, const Frame& frame) {
    signature.begin();
    frame.writeTo(signature);
    return signature.finish();
}

}  // namespace

// Every single change to a frame's inputs, including those a careless encoding would fold
// together, tells the frame apart from the one before; the changed frame described again is
// taken as unchanged, and going back to the first counts as a change again.
TEST(FrameSignature, ASingleChangeTellsTheFrameApart) {
    struct Change {
        const char* what;
        std::function<void(Frame&)> apply;
    };
    const Change changes[] = {
        {"a serial", [](Frame& f) { f.serial = 8; }},
        {"a position by the least step", [](Frame& f) { f.x = std::nextafter(12.5, 13.0); }},
        {"zero to minus zero", [](Frame& f) { f.x = -0.0; }},
        {"an alpha", [](Frame& f) { f.alpha = 0.5; }},
        {"a depth below zero", [](Frame& f) { f.depth = -2; }},
        {"a flag", [](Frame& f) { f.visible = false; }},
        {"a colour multiplier", [](Frame& f) { f.color.greenMultiplier = 0.9; }},
        {"a colour offset", [](Frame& f) { f.color.alphaOffset = -1; }},
        {"a tint", [](Frame& f) { f.color = ColorTransform::tint(0x00FF00, 0.5); }},
        {"a background colour", [](Frame& f) { f.argb = 0xFF336698; }},
        {"two children swapped",
         [](Frame& f) {
             f.children = {2, 1, 3};
         }},
        {"a child more", [](Frame& f) { f.children.push_back(4); }},
        {"a child less", [](Frame& f) { f.children.pop_back(); }},
        {"no children", [](Frame& f) { f.children.clear(); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Frame first;
        Frame changed;
        c.apply(changed);
        FrameSignature signature;
        describe(signature, first);
        ASSERT_FALSE(describe(signature, first));
        EXPECT_TRUE(describe(signature, changed));
        EXPECT_FALSE(describe(signature, changed));
        EXPECT_TRUE(describe(signature, first));
    }
}

TEST(FrameSignature, OnlyAFrameDescribedAlikeToTheLastIsUnchanged) {
    FrameSignature signature;
    Frame frame;
    EXPECT_TRUE(describe(signature, frame));  // nothing to compare with yet
    EXPECT_FALSE(describe(signature, frame));
    EXPECT_EQ(signature.size(), 17u);

    // A NaN is the same NaN the next frame.
    frame.alpha = std::nan("");
    EXPECT_TRUE(describe(signature, frame));
    EXPECT_FALSE(describe(signature, frame));

    // A frame that differs from its first word on is kept whole, not only up to the difference.
    Frame other;
    other.serial = 9;
    other.children = {5, 6};
    EXPECT_TRUE(describe(signature, other));
    EXPECT_FALSE(describe(signature, other));
    EXPECT_EQ(signature.size(), 16u);

    // The comparison is with the last frame, not with any frame before it.
    EXPECT_TRUE(describe(signature, frame));
}

TEST(FrameSignature, AnUnknownOrForgottenFrameCountsAsChanged) {
    FrameSignature signature;
    Frame frame;
    describe(signature, frame);
    ASSERT_FALSE(describe(signature, frame));

    signature.begin();
    frame.writeTo(signature);
    signature.addUnknown();
    EXPECT_TRUE(signature.finish());
    // The frame after one that held something unknown cannot be compared with it.
    EXPECT_TRUE(describe(signature, frame));
    EXPECT_FALSE(describe(signature, frame));

    signature.forget();
    EXPECT_TRUE(describe(signature, frame));
    EXPECT_FALSE(describe(signature, frame));
}
