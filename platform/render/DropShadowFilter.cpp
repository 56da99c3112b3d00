/*
 * Keeps a shadow's distance and angle as the caller gave them and turns them into the x and y
 * offset of the spread, which is what apply() and describe() hand on to Blur.
 */
#include "platform/render/DropShadowFilter.h"

#include <cmath>
#include <numbers>

namespace platform {

// Distance and angle are stored directly because their setters return early on an equal value; the
// closing updateOffset() then works out the offset once, about (2.83, 2.83) for distance 4 at 45
// degrees.
DropShadowFilter::DropShadowFilter(double distance, double angle, std::uint32_t color, double alpha,
                                   double blurX, double blurY, double strength, int quality,
                                   bool inner, bool knockout, bool hideObject)
    : _distance(distance), _angle(angle) {
    setColor(color);
    setAlpha(alpha);
    setBlurX(blurX);
    setBlurY(blurY);
    setStrength(strength);
    setQuality(quality);
    setInner(inner);
    setKnockout(knockout);
    setHideObject(hideObject);
    updateOffset();
}

void DropShadowFilter::setDistance(double v) {
    if (v == _distance) return;
    _distance = v;
    updateOffset();
}

void DropShadowFilter::setAngle(double degrees) {
    if (degrees == _angle) return;
    _angle = degrees;
    updateOffset();
}

void DropShadowFilter::updateOffset() {
    double rad = _angle * std::numbers::pi / 180;
    _spread.offsetX = _distance * std::cos(rad);
    _spread.offsetY = _distance * std::sin(rad);
}

void DropShadowFilter::apply(BitmapData& layer, double layerScale) const {
    Blur::applySpread(layer, _spread, layerScale, _plane, _scratch);
}

void DropShadowFilter::describe(FrameSignature& signature) const {
    signature.add(SIGNATURE_KIND);
    Blur::describe(_spread, signature);
}

}  // namespace platform
