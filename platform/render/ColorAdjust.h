#pragma once

#include <array>
#include <memory>

#include "platform/render/ColorMatrixFilter.h"

namespace platform {

// The four familiar picture sliders turned into one colour matrix. They act in this order:
// hue, then contrast, then brightness, then saturation (the order of the usual Flash colour
// matrix helpers, so that art tuned with them looks the same here).
class ColorAdjust {
  public:
    // brightness, contrast, saturation in -100..100; hue in degrees -180..180. Out-of-range
    // values are clamped.
    ColorAdjust(double brightness = 0, double contrast = 0, double saturation = 0, double hue = 0);

    double brightness() const { return _brightness; }
    double contrast() const { return _contrast; }
    double saturation() const { return _saturation; }
    double hue() const { return _hue; }
    void setBrightness(double v);
    void setContrast(double v);
    void setSaturation(double v);
    void setHue(double degrees);

    std::array<double, 20> toMatrix() const;
    std::shared_ptr<ColorMatrixFilter> toFilter() const {
        return std::make_shared<ColorMatrixFilter>(toMatrix());
    }

    // The single-slider matrices, each in the layout of ColorMatrixFilter.
    static std::array<double, 20> brightnessMatrix(double value);
    static std::array<double, 20> contrastMatrix(double value);
    static std::array<double, 20> saturationMatrix(double value);
    static std::array<double, 20> hueMatrix(double degrees);
    // `second` applied after `first`.
    static std::array<double, 20> concat(const std::array<double, 20>& second,
                                         const std::array<double, 20>& first);

  private:
    double _brightness, _contrast, _saturation, _hue;
};

}  // namespace platform
