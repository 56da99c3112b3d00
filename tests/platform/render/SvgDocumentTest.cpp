#include "platform/render/SvgDocument.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/BitmapData.h"

using namespace platform;

namespace {

// A red disc over a blue bar, with a gradient: enough of the renderer for a difference to show.
const char* ART = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">
  <defs><linearGradient id="g"><stop offset="0" stop-color="#00f"/><stop offset="1" stop-color="#0ff"/></linearGradient></defs>
  <rect x="2" y="18" width="36" height="8" fill="url(#g)"/>
  <circle cx="20" cy="14" r="10" fill="#e02020" fill-opacity="0.8"/>
</svg>)svg";

std::vector<std::uint32_t> painted(const SvgDocument& document, double scale) {
    BitmapData picture(int(document.width() * scale), int(document.height() * scale), true);
    cairo_t* cr = cairo_create(picture.cairoSurface());
    cairo_scale(cr, scale, scale);
    document.paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(picture.cairoSurface());
    const std::uint32_t* px = picture.pixels();
    return {px, px + size_t(picture.width()) * size_t(picture.height())};
}

}  // namespace

// The document keeps its text and parses it for each painting: every painting, at any scale,
// gives the pixels the first one gave.
TEST(SvgDocument, PaintsFromItsTextAsOftenAsAskedTheSamePixels) {
    std::string error;
    auto document = SvgDocument::fromData(ART, error);
    ASSERT_TRUE(document) << error;
    EXPECT_EQ(document->width(), 40);
    EXPECT_EQ(document->height(), 30);
    for (double scale : {1.0, 2.5}) {
        auto first = painted(*document, scale);
        int inked = 0;
        for (std::uint32_t p : first) inked += (p >> 24) != 0;
        // A blank painting would equal a blank painting again: the art must be there.
        EXPECT_GT(inked, int(first.size()) / 4) << scale;
        EXPECT_EQ(painted(*document, scale), first) << scale;
        EXPECT_EQ(painted(*document, scale), first) << scale;
    }
}

TEST(SvgDocument, TextThatIsNoSvgOrHasNoSizeIsRefusedWithItsReason) {
    for (const char* text : {"not svg at all", R"(<svg xmlns="http://www.w3.org/2000/svg"/>)"}) {
        std::string error;
        EXPECT_FALSE(SvgDocument::fromData(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}
