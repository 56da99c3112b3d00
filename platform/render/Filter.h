#pragma once

#include "platform/core/Rect.h"
#include "platform/render/BitmapData.h"
#include "platform/render/FrameSignature.h"

namespace platform {

// A picture effect applied to a display object's rendered layer. The object (with its children)
// is drawn into an off-screen picture, each filter runs over it in order, and the result is
// composited in the object's place.
class Filter {
  public:
    virtual ~Filter() = default;
    // How far the effect reaches beyond the art, in layer pixels, so the layer can be made large
    // enough (a glow or shadow spreads outside the art's bounds).
    virtual double margin(double layerScale) const { return 0 * layerScale; }
    // Applies the effect in place. `layerScale` is the number of layer pixels per unit of the
    // object's own space, so blur radii and distances scale with the art.
    virtual void apply(BitmapData& layer, double layerScale) const = 0;
    // Writes every setting that apply() reads, after a word naming the kind of filter, so a
    // frame knows when the effect would come out differently. A filter that does not says so,
    // and every frame it is in is drawn again.
    virtual void describe(FrameSignature& signature) const { signature.addUnknown(); }
};

}  // namespace platform
