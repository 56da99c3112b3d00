// Single-colour detection for rendered pictures: the most common sample colour and how many
// samples stand clearly apart from it.

#include "tests/support/PictureCheck.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace testing_support {
namespace {

bool near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
        int ca = int((a >> shift) & 0xFF), cb = int((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > PictureCheck::CHANNEL_TOLERANCE) return false;
    }
    return true;
}

}  // namespace

bool PictureCheck::showsArt(const platform::BitmapData& picture, const platform::Rect& area) {
    const int x0 = std::max(0, int(area.x)), y0 = std::max(0, int(area.y));
    const int x1 = std::min(picture.width(), int(area.right()));
    const int y1 = std::min(picture.height(), int(area.bottom()));
    std::vector<std::uint32_t> samples;
    std::unordered_map<std::uint32_t, int> counts;
    for (int y = y0; y < y1; y += STEP)
        for (int x = x0; x < x1; x += STEP) {
            std::uint32_t argb = picture.getPixel32(x, y);
            samples.push_back(argb);
            ++counts[argb];
        }
    if (samples.empty()) return false;
    std::uint32_t main = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                             return a.second < b.second;
                         })->first;
    long different = std::count_if(samples.begin(), samples.end(),
                                   [main](std::uint32_t s) { return !near(s, main); });
    return different >= MIN_DIFFERENT_SAMPLES &&
           double(different) >= MIN_DIFFERENT_SHARE * double(samples.size());
}

}  // namespace testing_support
