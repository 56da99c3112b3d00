// Finding the outside of a frame by filling in from its edges, and cutting a creative to it.
#include "tallybird/interstitialAds/FrameOutline.h"

#include "platform/render/BitmapData.h"

namespace tallybird::interstitialAds {

FrameOutline::FrameOutline(const platform::BitmapData& frame)
    : _width(frame.width()),
      _height(frame.height()),
      _outside(std::size_t(_width) * std::size_t(_height), 0) {
    if (_width <= 0 || _height <= 0) return;
    const std::uint32_t* pixels = frame.pixels();
    auto clear = [&](std::size_t i) { return (pixels[i] >> 24) < BORDER_ALPHA; };
    std::vector<std::size_t> todo;
    auto reach = [&](int x, int y) {
        std::size_t i = std::size_t(y) * std::size_t(_width) + std::size_t(x);
        if (_outside[i] || !clear(i)) return;
        _outside[i] = 1;
        todo.push_back(i);
    };
    for (int x = 0; x < _width; ++x) {
        reach(x, 0);
        reach(x, _height - 1);
    }
    for (int y = 0; y < _height; ++y) {
        reach(0, y);
        reach(_width - 1, y);
    }
    bool any = !todo.empty();
    while (!todo.empty()) {
        std::size_t i = todo.back();
        todo.pop_back();
        int x = int(i % std::size_t(_width)), y = int(i / std::size_t(_width));
        if (x > 0) reach(x - 1, y);
        if (x + 1 < _width) reach(x + 1, y);
        if (y > 0) reach(x, y - 1);
        if (y + 1 < _height) reach(x, y + 1);
    }
    // A border with a gap lets the outside run into the window: the outline then tells nothing.
    _cuts = any && !outside(_width / 2, _height / 2);
}

bool FrameOutline::outside(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return true;
    return _outside[std::size_t(y) * std::size_t(_width) + std::size_t(x)] != 0;
}

std::shared_ptr<platform::BitmapData> FrameOutline::cut(
    const platform::BitmapData& creative, const platform::Matrix& creativeToFrame) const {
    if (!_cuts) return nullptr;
    std::shared_ptr<platform::BitmapData> copy;
    std::uint32_t* pixels = nullptr;
    const int w = creative.width(), h = creative.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            platform::Point p = creativeToFrame.apply({x + 0.5, y + 0.5});
            // Beyond the frame picture is outside too, but a creative reaching past its frame
            // is the template's business: only what the outline marks is cut.
            if (!(p.x >= 0 && p.y >= 0 && p.x < _width && p.y < _height)) continue;
            if (!outside(int(p.x), int(p.y))) continue;
            if (!copy) {
                // A clear copy even of an opaque picture (a JPEG), or the cut would draw black.
                // Through a clone, which takes in drawing still pending on the picture.
                std::unique_ptr<platform::BitmapData> source = creative.clone();
                copy = std::make_shared<platform::BitmapData>(w, h, true);
                pixels = copy->pixels();
                const std::uint32_t* from = source->pixels();
                const std::uint32_t opaque = creative.transparent() ? 0 : 0xFF000000u;
                for (std::size_t i = 0, n = std::size_t(w) * std::size_t(h); i < n; ++i)
                    pixels[i] = from[i] | opaque;
            }
            pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] = 0;
        }
    }
    if (copy) copy->markChanged();
    return copy;
}

}  // namespace tallybird::interstitialAds
