#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/BitmapData.h"
#include "platform/render/FrameSignature.h"

namespace platform {

// Box blurs and the blurred-silhouette effects built on them (glows and shadows). Repeated box
// passes approach a Gaussian at a fraction of its cost; every size here is in layer pixels
// once multiplied by the layer's scale.
class Blur {
  public:
    // A coloured, blurred copy of the art's silhouette, moved by an offset and laid behind the
    // art (or, when inner, inside its edges).
    struct Spread {
        std::uint32_t color = 0;  // 0xRRGGBB
        double alpha = 1;
        double blurX = 4, blurY = 4;  // width of the blur box, in the object's own units
        double strength = 1;          // multiplies the blurred coverage, then clamps
        int quality = 1;              // number of box passes
        bool inner = false;
        bool knockout = false;            // keep only the effect, not the art
        bool hideObject = false;          // outer effect drawn alone, not cut out by the art
        double offsetX = 0, offsetY = 0;  // own units
    };

    // Half the box width in layer pixels for a blur size in own units.
    static int radius(double blur, double layerScale);
    // How far an effect reaches past the art, in layer pixels.
    static double reach(const Spread& spread, double layerScale);

    // In place; `scratch` is reused between calls so a steady effect does not allocate.
    // `outside` is the value the plane is taken to have beyond its edges.
    static void boxBlur(std::vector<std::uint8_t>& plane, int width, int height, int radiusX,
                        int radiusY, int passes, std::vector<std::uint8_t>& scratch,
                        std::uint8_t outside = 0);

    // Every field of the spread, for a filter's description of itself.
    static void describe(const Spread& spread, FrameSignature& signature);

    static void applySpread(BitmapData& layer, const Spread& spread, double layerScale,
                            std::vector<std::uint8_t>& plane, std::vector<std::uint8_t>& scratch);
};

}  // namespace platform
