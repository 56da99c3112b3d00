// The promotion server's pictures, drawn with the game's own runtime so they share its look.
#include "tools/devserver/PromotionArt.h"

#include <cmath>
#include <memory>

#include "platform/display/SvgArt.h"
#include "platform/render/BitmapData.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/SvgDocument.h"
#include "tools/devserver/PromotionCatalogue.h"

namespace devserver {
namespace {

// One motif per game, drawn white in a 100 x 100 box.
std::string motif(const std::string& kind) {
    if (kind == "horseshoe")
        return R"~(<path d="M24 18 Q14 70 50 84 Q86 70 76 18" fill="none" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round"/>)~"
               R"~(<circle cx="30" cy="44" r="4" fill="#6B4226"/><circle cx="70" cy="44" r="4" fill="#6B4226"/>)~";
    if (kind == "star")
        return R"~(<path d="M50 8 L61 38 L93 39 L68 58 L77 90 L50 71 L23 90 L32 58 L7 39 L39 38 Z" fill="#FFFFFF" stroke-linejoin="round"/>)~";
    if (kind == "heart")
        return R"~(<path d="M50 88 C14 62 8 40 20 26 C32 12 46 20 50 32 C54 20 68 12 80 26 C92 40 86 62 50 88 Z" fill="#FFFFFF"/>)~";
    if (kind == "flower")
        return R"~(<g fill="#FFFFFF"><circle cx="50" cy="24" r="16"/><circle cx="76" cy="44" r="16"/><circle cx="66" cy="74" r="16"/><circle cx="34" cy="74" r="16"/><circle cx="24" cy="44" r="16"/></g><circle cx="50" cy="52" r="12" fill="#FFD166"/>)~";
    if (kind == "paw")
        return R"~(<g fill="#FFFFFF"><ellipse cx="50" cy="66" rx="22" ry="18"/><circle cx="24" cy="40" r="10"/><circle cx="40" cy="24" r="10"/><circle cx="60" cy="24" r="10"/><circle cx="76" cy="40" r="10"/></g>)~";
    if (kind == "moon")
        return R"~(<path d="M64 10 A40 40 0 1 0 90 66 A32 32 0 1 1 64 10 Z" fill="#FFFFFF"/>)~";
    if (kind == "cup")
        return R"~(<path d="M18 34 L74 34 L68 80 Q66 88 58 88 L34 88 Q26 88 24 80 Z" fill="#FFFFFF"/><path d="M74 44 Q92 44 88 60 Q84 72 70 70" fill="none" stroke="#FFFFFF" stroke-width="8"/>)~";
    // A kind that matches none of the names above, the empty string included, still gets a plain
    // white disc, so a misspelt motif in the catalogue shows up as a dot in the picture and not as
    // an error.
    return R"~(<circle cx="50" cy="50" r="36" fill="#FFFFFF"/>)~";
}

// Prepares text to stand between two SVG tags. It works in a single pass over the input, so the
// ampersand of a replacement is not replaced again, and UTF-8 bytes of accented letters pass
// through unchanged. Quotes are kept as they are, so the result does not suit a quoted attribute
// value.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else
            out += c;
    }
    return out;
}

}  // namespace

// The two colours and the motif go into the SVG unescaped, so they must already be valid there.
// The motif's 100 x 100 box is scaled by 1.6 and moved by (48, 40): it covers 48 to 208 across,
// centred in the 256 wide icon, and 40 to 200 down, a little above the middle.
std::string PromotionArt::iconSvg(const PromotionGame& g) {
    return R"~(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">)~"
           R"~(<defs><linearGradient id="bg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color=")~" +
           g.light + R"~("/><stop offset="1" stop-color=")~" + g.dark +
           R"~("/></linearGradient></defs>)~"
           R"~(<rect x="8" y="8" width="240" height="240" rx="56" fill="url(#bg)" stroke="#FFFFFF" stroke-width="10"/>)~"
           R"~(<circle cx="200" cy="58" r="14" fill="#FFFFFF" opacity="0.5"/>)~"
           R"~(<g transform="translate(48 40) scale(1.6)">)~" +
           motif(g.motif) + R"~(</g></svg>)~";
}

// Layers are painted in the order they are written: sky, hill, sun, disc with motif, name, button.
// Moving one in the text changes what covers what. The horizontal places follow from the width,
// while the vertical ones are fixed for a height of 600.
std::string PromotionArt::creativeSvg(const PromotionGame& g, int ratio) {
    int h = 600;
    // The ratio is width over height times 100, but it only chooses between two widths: 177 gives
    // 1062 x 600, and anything below 170, such as 150, gives 900 x 600.
    int w = ratio >= 170 ? 1062 : 900;
    std::string W = std::to_string(w), H = std::to_string(h), cx = std::to_string(w / 2);
    // At a width of 900 the motif group starts at 450 - 110 = 340 and is 100 x 2.2 = 220 wide, so
    // it is centred and ends at 340 down, above the name's baseline at 400. The button starts at
    // 450 - 140 = 310 and is 280 wide. A change to a scale or a width needs its half changed too.
    return R"~(<svg xmlns="http://www.w3.org/2000/svg" width=")~" + W + R"~(" height=")~" + H +
           R"~(" viewBox="0 0 )~" + W + " " + H +
           R"~(">)~"
           R"~(<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color=")~" +
           g.light +
           R"~("/><stop offset="1" stop-color="#FFF4D6"/></linearGradient></defs>)~"
           R"~(<rect width=")~" +
           W + R"~(" height=")~" + H +
           R"~(" fill="url(#sky)"/>)~"
           R"~(<path d="M0 470 Q)~" +
           std::to_string(w / 4) + " 410 " + cx + " 460 T" + W + " 450 L" + W + " " + H + " L0 " +
           H +
           R"~( Z" fill="#7DB86A"/>)~"
           R"~(<circle cx=")~" +
           std::to_string(w - 130) +
           R"~(" cy="110" r="60" fill="#FFD166"/>)~"
           R"~(<g transform="translate()~" +
           std::to_string(w / 2 - 110) +
           R"~( 120) scale(2.2)" fill-opacity="1"><circle cx="50" cy="50" r="48" fill=")~" +
           g.dark + R"~("/>)~" + motif(g.motif) +
           R"~(</g>)~"
           R"~(<text x=")~" +
           cx +
           R"~(" y="400" text-anchor="middle" font-family="Noto Sans" font-weight="bold" font-size="58" fill="#6B4226">)~" +
           escape(g.name) +
           R"~(</text>)~"
           R"~(<rect x=")~" +
           std::to_string(w / 2 - 140) +
           R"~(" y="470" width="280" height="80" rx="40" fill="#3E8E41" stroke="#FFFFFF" stroke-width="6"/>)~"
           R"~(<text x=")~" +
           cx +
           R"~(" y="524" text-anchor="middle" font-family="Noto Sans" font-weight="bold" font-size="40" fill="#FFFFFF">PLAY FREE</text>)~"
           R"~(</svg>)~";
}

std::string PromotionArt::bannerBackgroundSvg(bool horizontal) {
    // The sizes are kept as text for the SVG and turned back into numbers for the insets. A width
    // of 780 gives an outer frame of 772 starting at 4, and since half of its stroke of 8 falls
    // outside the shape, the stroke just reaches the picture's edge.
    std::string w = horizontal ? "780" : "300", h = horizontal ? "300" : "780";
    return R"~(<svg xmlns="http://www.w3.org/2000/svg" width=")~" + w + R"~(" height=")~" + h +
           R"~(" viewBox="0 0 )~" + w + " " + h +
           R"~(">)~"
           R"~(<rect x="4" y="4" width=")~" +
           std::to_string(std::stoi(w) - 8) + R"~(" height=")~" + std::to_string(std::stoi(h) - 8) +
           R"~(" rx="36" fill="#FFF7E8" stroke="#A0673A" stroke-width="8"/>)~"
           R"~(<rect x="16" y="16" width=")~" +
           std::to_string(std::stoi(w) - 32) + R"~(" height=")~" +
           std::to_string(std::stoi(h) - 32) +
           R"~(" rx="26" fill="none" stroke="#FFD166" stroke-width="4" stroke-dasharray="2 14" stroke-linecap="round"/>)~"
           R"~(</svg>)~";
}

std::string PromotionArt::png(const std::string& svg) {
    std::string error;
    std::shared_ptr<platform::SvgDocument> doc = platform::SvgDocument::fromData(svg, error);
    // A text that does not parse gives an empty string. drawAll stores it under the picture's name
    // like any other, and the picture route answers 404 for it.
    if (!doc) return {};
    platform::SvgArt art(doc);
    // Sizes are rounded up so that a fractional document keeps its last partial row and column:
    // 299.2 becomes 300.
    platform::BitmapData picture(int(std::ceil(doc->width())), int(std::ceil(doc->height())), true,
                                 0);
    picture.draw(art);
    std::vector<std::uint8_t> bytes = platform::ImageCodec::encodePng(picture);
    // Copying by range keeps the zero bytes that PNG data contains, where a copy from a C string
    // would stop at the first one.
    return std::string(bytes.begin(), bytes.end());
}

// Draws three pictures for each game and two shared backgrounds. The names used as keys are built
// a second time in PromotionCatalogue, so both places must change together. Two games with the
// same slug would overwrite each other's pictures.
std::map<std::string, std::string> PromotionArt::drawAll(const std::vector<PromotionGame>& games) {
    std::map<std::string, std::string> pictures;
    for (const PromotionGame& g : games) {
        pictures["icon_" + g.slug + ".png"] = png(iconSvg(g));
        // These are the same two ratios that PromotionCatalogue::interstitials offers; one listed
        // there but not drawn here would lead to a 404.
        for (int ratio : {150, 177})
            pictures["creative_" + g.slug + "_" + std::to_string(ratio) + ".png"] =
                png(creativeSvg(g, ratio));
    }
    pictures["banner_bg_h.png"] = png(bannerBackgroundSvg(true));
    pictures["banner_bg_v.png"] = png(bannerBackgroundSvg(false));
    return pictures;
}

}  // namespace devserver
