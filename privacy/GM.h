#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Random.h"
#include "platform/display/DisplayObject.h"

namespace privacy {

// Stateless helpers of the consent package: chance, distances and directions, fades, and colour
// work. Colours are packed 0xRRGGBB; HSV is hue in degrees with saturation and value in 0..1.
// A tint sets only the red, green and blue multipliers of an object's colour transform.
class GM {
  public:
    // One of the values at random; with none to choose from, the type's neutral value.
    template <class T>
    static T choose(const std::vector<T>& values) {
        if (values.empty()) return T{};
        return values[size_t(platform::Random::below(int(values.size())))];
    }
    static int pdis2(int x1, int y1, int x2, int y2);
    static int pdis(int x1, int y1, int x2, int y2);
    // Degrees with 0 to the right and 90 straight up on a screen whose y axis points down.
    static int pdir(int x1, int y1, int x2, int y2);
    template <class T>
    static void shuffle(std::vector<T>& list);

    static bool hitM(const platform::DisplayObject* object, bool shape = true);
    static bool fadeIn(platform::DisplayObject& object, double step, double scaleStep = 0);
    static bool fadeOut(platform::DisplayObject& object, double step, double scaleStep = 0);

    // A channel of 0 to 255 (a fraction allowed) as a multiplier with two decimals.
    static double colorHex(double channel);
    static void setColor(platform::DisplayObject& object, int r, int g, int b);
    static void setColorHex(platform::DisplayObject& object, std::uint32_t rgb);
    static void setRandomColor(platform::DisplayObject& object);
    static std::array<int, 3> HEXtoRGB(std::uint32_t rgb);
    static std::uint32_t RGBToHEX(int r, int g, int b);
    static std::array<double, 3> RGBtoHSV(std::uint32_t rgb);
    static std::array<int, 3> HSVtoRGB(double h, double s, double v);
    static int midHueColor(int from, int to);
    static int rotationF(int from, int to);
    static std::uint32_t updCol(platform::DisplayObject& object, std::uint32_t now,
                                std::uint32_t wanted);
    static std::uint32_t middleCol(std::uint32_t now, std::uint32_t wanted);
};

template <class T>
void GM::shuffle(std::vector<T>& list) {
    if (list.empty()) return;
    for (int i = 0; i < 20; ++i) {
        size_t a = size_t(platform::Random::below(int(list.size())));
        size_t b = size_t(platform::Random::below(int(list.size())));
        std::swap(list[a], list[b]);
    }
}

}  // namespace privacy
