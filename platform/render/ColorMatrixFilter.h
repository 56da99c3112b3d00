#pragma once

#include <array>

#include "platform/render/Filter.h"

namespace platform {

// Recolours every pixel with a 4 x 5 matrix over straight (not premultiplied) colour: rows give
// red, green, blue and alpha out, columns weigh red, green, blue, alpha in, and the fifth
// column adds an offset in 0..255 units.
class ColorMatrixFilter final : public Filter {
  public:
    // The first word of its description.
    static constexpr std::uint64_t SIGNATURE_KIND = 1;

    using Matrix = std::array<double, 20>;
    static constexpr Matrix IDENTITY = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

    explicit ColorMatrixFilter(const Matrix& matrix = IDENTITY) : _matrix(matrix) {}

    const Matrix& matrix() const { return _matrix; }
    void setMatrix(const Matrix& matrix) { _matrix = matrix; }

    // Straight ARGB in, straight ARGB out.
    std::uint32_t transformPixel(std::uint32_t argb) const;

    void apply(BitmapData& layer, double layerScale) const override;
    void describe(FrameSignature& signature) const override;

  private:
    Matrix _matrix;
};

}  // namespace platform
