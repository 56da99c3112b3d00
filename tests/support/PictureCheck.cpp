// Single-colour detection for rendered pictures: the most common sample colour and how many
// samples stand clearly apart from it.

#include "tests/support/PictureCheck.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace testing_support {
namespace {

// Compares alpha, red, green and blue one by one. Against 0x80, a channel of 0x98 is 24 away and
// still near; 0x99 is 25 away and not.
bool near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8) {
        int ca = int((a >> shift) & 0xFF), cb = int((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > PictureCheck::CHANNEL_TOLERANCE) return false;
    }
    return true;
}

}  // namespace

bool PictureCheck::showsArt(const platform::BitmapData& picture, const platform::Rect& area) {
    // Clipped to the picture, so an area partly outside is judged by what lies inside, and one
    // wholly outside gives no samples and fails.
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
    // The most common exact value; near shades are tallied apart here and only treated alike in
    // the count below.
    std::uint32_t main = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                             return a.second < b.second;
                         })->first;
    long different = std::count_if(samples.begin(), samples.end(),
                                   [main](std::uint32_t s) { return !near(s, main); });
    // Both limits must hold: of 10000 samples the share asks for 20, while of 1000 it asks for 2
    // and the minimum of 12 decides.
    return different >= MIN_DIFFERENT_SAMPLES &&
           double(different) >= MIN_DIFFERENT_SHARE * double(samples.size());
}

bool PictureCheck::showsObject(const platform::BitmapData& picture, platform::DisplayObject& object,
                               const platform::Matrix& designToPicture, double minSeenShare) {
    const platform::Matrix place = designToPicture.multiplied(object.concatenatedMatrix());
    // Transparent and as large as the picture, so the same x and y mean the same spot in both.
    platform::BitmapData alone(picture.width(), picture.height(), true, 0);
    alone.draw(object, place);
    const platform::Rect area = place.applyToRect(object.getBounds(&object));
    if (!showsArt(alone, area)) return false;
    const int x0 = std::max(0, int(area.x)), y0 = std::max(0, int(area.y));
    const int x1 = std::min(picture.width(), int(area.right()));
    const int y1 = std::min(picture.height(), int(area.bottom()));
    int opaque = 0, seen = 0;
    for (int y = y0; y < y1; y += STEP)
        for (int x = x0; x < x1; x += STEP) {
            std::uint32_t own = alone.getPixel32(x, y);
            // A partly transparent sample mixes with what lies beneath it, so its own colour can't
            // be expected in the picture.
            if ((own >> 24) != 0xFF) continue;
            ++opaque;
            // The picture's alpha is forced to 0xFF, so only its colour is compared.
            seen += near(own, picture.getPixel32(x, y) | 0xFF000000u);
        }
    return opaque >= MIN_DIFFERENT_SAMPLES && double(seen) >= minSeenShare * double(opaque);
}

}  // namespace testing_support
