/*
 * Works out distances, directions, fade steps and colour mixes from its arguments alone, so an
 * animation advances by calling again with the last result. Packed colours reach a display object
 * through setColor, which turns channels into multipliers. Mixing goes from packed colour to HSV,
 * turns the hue the shorter way round the circle and packs the result again.
 */
#include "privacy/GM.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Stage.h"

namespace privacy {
namespace {
// Gives the shorter signed turn in degrees, -180 to 180: 340 becomes -20, while 180 and -180 stay
// as they are.
int wrapSigned(int d) {
    while (d > 180) d -= 360;
    while (d < -180) d += 360;
    return d;
}
int wrap360(int h) {
    // The remainder keeps the sign of h, so 360 is added before the second one: -10 gives 350.
    return ((h % 360) + 360) % 360;
}
}  // namespace

int GM::pdis2(int x1, int y1, int x2, int y2) {
    return std::abs(x2 - x1) + std::abs(y2 - y1);
}

int GM::pdis(int x1, int y1, int x2, int y2) {
    return int(std::hypot(double(x2 - x1), double(y2 - y1)));
}

int GM::pdir(int x1, int y1, int x2, int y2) {
    // 57.32 rather than 180/pi: the helper has always used it and callers expect its values.
    int d = int(std::atan2(double(y2 - y1), double(x2 - x1)) * 57.32);
    // Positive angles point down the screen and are flipped, so straight down, 90, becomes 270.
    // Zero takes the other return and stays 0 instead of becoming 360.
    if (d > 0) return 360 - d;
    return -d;
}

bool GM::hitM(const platform::DisplayObject* object, bool shape) {
    if (!object) return false;
    const platform::Stage* stage = object->stage();
    if (!stage) return false;
    return object->hitTestPoint(stage->mouseX(), stage->mouseY(), shape);
}

bool GM::fadeIn(platform::DisplayObject& o, double step, double scaleStep) {
    o.setVisible(true);
    o.setAlpha(std::min(1.0, o.alpha() + step));
    if (scaleStep != 0) {
        o.setScaleY(o.scaleY() + scaleStep);
        o.setScaleX(o.scaleY());
    }
    return o.alpha() >= 1;
}

bool GM::fadeOut(platform::DisplayObject& o, double step, double scaleStep) {
    double a = o.alpha() - step;
    // An overshoot is clamped to 0 and hides the object; fadeIn shows it again before raising
    // alpha.
    if (a < 0) {
        a = 0;
        o.setVisible(false);
    }
    o.setAlpha(a);
    if (scaleStep != 0) {
        o.setScaleY(o.scaleY() + scaleStep);
        o.setScaleX(o.scaleY());
    }
    return o.alpha() <= 0;
}

double GM::colorHex(double channel) {
    return std::round(channel * 100.0 / 255.0) / 100.0;
}

void GM::setColor(platform::DisplayObject& o, int r, int g, int b) {
    // Starts from the current transform so that whatever else it holds survives the tint.
    platform::ColorTransform c = o.colorTransform();
    c.redMultiplier = colorHex(r);
    c.greenMultiplier = colorHex(g);
    c.blueMultiplier = colorHex(b);
    o.setColorTransform(c);
}

void GM::setColorHex(platform::DisplayObject& o, std::uint32_t rgb) {
    auto [r, g, b] = HEXtoRGB(rgb);
    setColor(o, r, g, b);
}

// The channel is not cut before it becomes a multiplier, so the top of the range is 1.08.
void GM::setRandomColor(platform::DisplayObject& o) {
    auto multiplier = [] { return colorHex(70 + platform::Random::next() * 205); };
    platform::ColorTransform c = o.colorTransform();
    c.redMultiplier = multiplier();
    c.greenMultiplier = multiplier();
    c.blueMultiplier = multiplier();
    o.setColorTransform(c);
}

std::array<int, 3> GM::HEXtoRGB(std::uint32_t rgb) {
    return {int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)};
}

std::uint32_t GM::RGBToHEX(int r, int g, int b) {
    // The channels are not masked, so each must be 0 to 255 or it spills into its neighbours.
    return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
}

std::array<double, 3> GM::RGBtoHSV(std::uint32_t rgb) {
    auto [ri, gi, bi] = HEXtoRGB(rgb);
    double r = ri / 255.0, g = gi / 255.0, b = bi / 255.0;
    double mx = std::max({r, g, b}), mn = std::min({r, g, b}), c = mx - mn;
    double s = mx == 0 ? 0 : c / mx;
    double h = 0;
    // Greys and black have no spread between channels, so c is 0; they skip the division and keep
    // hue 0.
    if (s != 0) {
        if (mx == r)
            h = (g - b) / c;
        else if (mx == g)
            h = 2 + (b - r) / c;
        else
            h = 4 + (r - g) / c;
        h *= 60;
        if (h < 0) h += 360;
        if (h >= 360) h -= 360;
    }
    return {h, s, mx};
}

std::array<int, 3> GM::HSVtoRGB(double h, double s, double v) {
    double r = 0, g = 0, b = 0;
    // A hue below 0 or from 360 up yields black, so it has to be wrapped before it gets here.
    if (h >= 0 && h < 360) {
        int sector = int(std::floor(h / 60));
        double f = h / 60 - sector;
        double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
        switch (sector) {
            case 0:
                r = v, g = t, b = p;
                break;
            case 1:
                r = q, g = v, b = p;
                break;
            case 2:
                r = p, g = v, b = t;
                break;
            case 3:
                r = p, g = q, b = v;
                break;
            case 4:
                r = t, g = p, b = v;
                break;
            default:
                r = v, g = p, b = q;
                break;
        }
    }
    return {int(r * 255), int(g * 255), int(b * 255)};
}

int GM::midHueColor(int from, int to) {
    // From 350 to 10 the turn is 20, not -340, so the middle is 0 rather than 180.
    int d = wrapSigned(to - from);
    return wrap360(from + d / 2);
}

int GM::rotationF(int from, int to) {
    double d = wrapSigned(to - from);
    // A tenth of the turn plus 2 degrees keeps the motion from stalling near the target: from 10
    // to 60 gives 17. A gap of 1 is taken whole.
    if (d > 1)
        d = d * 0.1 + 2;
    else if (d < -1)
        d = d * 0.1 - 2;
    int h = int(from + d);
    return wrap360(h) % 360;
}

// One easing step: passing the returned colour back as now continues it, and the object is tinted
// with the same values.
std::uint32_t GM::updCol(platform::DisplayObject& o, std::uint32_t now, std::uint32_t wanted) {
    auto a = RGBtoHSV(now), w = RGBtoHSV(wanted);
    double h = rotationF(int(a[0]), int(w[0]));
    double s = a[1] + (w[1] - a[1]) / 10, v = a[2] + (w[2] - a[2]) / 10;
    auto [r, g, b] = HSVtoRGB(h, s, v);
    setColor(o, r, g, b);
    return RGBToHEX(r, g, b);
}

std::uint32_t GM::middleCol(std::uint32_t now, std::uint32_t wanted) {
    if (now == 0xFFFFFF) return wanted;
    auto a = RGBtoHSV(now), w = RGBtoHSV(wanted);
    double h, s, v;
    // Black and white carry no hue, and the 0 reported for them would pull the mix toward red, so
    // the hue of now is kept.
    if (wanted != 0 && wanted != 0xFFFFFF) {
        h = midHueColor(int(a[0]), int(w[0]));
        s = a[1] + (w[1] - a[1]) / 2;
        v = a[2] + (w[2] - a[2]) / 4;
    } else {
        h = a[0];
        s = a[1] + (w[1] - a[1]) / 3;
        v = a[2] + (w[2] - a[2]) / 2;
    }
    auto [r, g, b] = HSVtoRGB(h, s, v);
    return RGBToHEX(r, g, b);
}

}  // namespace privacy
