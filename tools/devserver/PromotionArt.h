// The pictures of the local promotion server, drawn from SVG at start: every game's icon and
// its creatives at the two screen shapes, and the two backgrounds of the version-1 banner.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace devserver {

struct PromotionGame;

class PromotionArt {
  public:
    // Picture name (as it appears under images/uploads/) to PNG bytes.
    static std::map<std::string, std::string> drawAll(const std::vector<PromotionGame>& games);

    static std::string iconSvg(const PromotionGame& game);
    // `ratio` 150 or 177: the creative's shape against 1280 x 960.
    static std::string creativeSvg(const PromotionGame& game, int ratio);
    static std::string bannerBackgroundSvg(bool horizontal);
    // PNG bytes of an SVG text; empty when it cannot be drawn.
    static std::string png(const std::string& svg);
};

}  // namespace devserver
