/*
 * Passes the glow's spread and two work buffers to Blur, which does the drawing. The description
 * starts with the kind word, so a glow and another filter with equal spread settings are still
 * told apart.
 */
#include "platform/render/GlowFilter.h"

namespace platform {

GlowFilter::GlowFilter(std::uint32_t color, double alpha, double blurX, double blurY,
                       double strength, int quality, bool inner, bool knockout) {
    setColor(color);
    setAlpha(alpha);
    setBlurX(blurX);
    setBlurY(blurY);
    setStrength(strength);
    setQuality(quality);
    setInner(inner);
    setKnockout(knockout);
}

void GlowFilter::apply(BitmapData& layer, double layerScale) const {
    Blur::applySpread(layer, _spread, layerScale, _plane, _scratch);
}

void GlowFilter::describe(FrameSignature& signature) const {
    signature.add(SIGNATURE_KIND);
    Blur::describe(_spread, signature);
}

}  // namespace platform
