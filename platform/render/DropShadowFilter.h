/*
 * Wraps a blurred spread whose offset is given in polar form. The settings live in one
 * Blur::Spread that margin(), apply() and describe() all pass on, so the three work from the same
 * values. Only distance and angle are held beside it, and their setters refresh the offset derived
 * from them.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Blur.h"
#include "platform/render/Filter.h"

namespace platform {

// A blurred shadow of the art cast `distance` units away at `angle` degrees (0: to the right,
// 90: downwards, as y grows down the screen).
class DropShadowFilter final : public Filter {
  public:
    // The first word of its description.
    static constexpr std::uint64_t SIGNATURE_KIND = 3;

    explicit DropShadowFilter(double distance = 4, double angle = 45, std::uint32_t color = 0,
                              double alpha = 1, double blurX = 4, double blurY = 4,
                              double strength = 1, int quality = 1, bool inner = false,
                              bool knockout = false, bool hideObject = false);

    double distance() const { return _distance; }
    double angle() const { return _angle; }
    std::uint32_t color() const { return _spread.color; }
    double alpha() const { return _spread.alpha; }
    double blurX() const { return _spread.blurX; }
    double blurY() const { return _spread.blurY; }
    double strength() const { return _spread.strength; }
    int quality() const { return _spread.quality; }
    bool inner() const { return _spread.inner; }
    bool knockout() const { return _spread.knockout; }
    bool hideObject() const { return _spread.hideObject; }
    void setDistance(double v);
    void setAngle(double degrees);
    // Only the low 24 bits are kept: 0xFF336699 is stored as 0x336699, and opacity comes from
    // setAlpha().
    void setColor(std::uint32_t rgb) { _spread.color = rgb & 0xFFFFFF; }
    void setAlpha(double v) { _spread.alpha = v; }
    // A negative radius becomes 0; setQuality() likewise raises anything below 1 to 1.
    void setBlurX(double v) { _spread.blurX = v < 0 ? 0 : v; }
    void setBlurY(double v) { _spread.blurY = v < 0 ? 0 : v; }
    void setStrength(double v) { _spread.strength = v < 0 ? 0 : v; }
    void setQuality(int v) { _spread.quality = v < 1 ? 1 : v; }
    void setInner(bool v) { _spread.inner = v; }
    void setKnockout(bool v) { _spread.knockout = v; }
    void setHideObject(bool v) { _spread.hideObject = v; }

    double margin(double layerScale) const override { return Blur::reach(_spread, layerScale); }
    void apply(BitmapData& layer, double layerScale) const override;
    void describe(FrameSignature& signature) const override;

  private:
    // Must run after any change to _distance or _angle, or the spread keeps the old offset.
    void updateOffset();

    double _distance = 4, _angle = 45;
    Blur::Spread _spread;
    // Work buffers lent to Blur by the const apply(), hence mutable. They belong to the filter, so
    // one filter must not run apply() on two threads at once.
    mutable std::vector<std::uint8_t> _plane, _scratch;
};

}  // namespace platform
