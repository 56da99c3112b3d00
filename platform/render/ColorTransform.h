#pragma once

namespace platform {

// Per-channel multipliers and offsets (offsets in 0..255 units) applied to a display object's
// colours after its own art is drawn; nested transforms concatenate.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    // A tint towards one colour (0xRRGGBB) by the given amount (0: none, 1: flat colour).
    static ColorTransform tint(unsigned rgb, double amount);

    // This transform applied after `inner`.
    ColorTransform concat(const ColorTransform& inner) const {
        return {redMultiplier * inner.redMultiplier,
                greenMultiplier * inner.greenMultiplier,
                blueMultiplier * inner.blueMultiplier,
                alphaMultiplier * inner.alphaMultiplier,
                redMultiplier * inner.redOffset + redOffset,
                greenMultiplier * inner.greenOffset + greenOffset,
                blueMultiplier * inner.blueOffset + blueOffset,
                alphaMultiplier * inner.alphaOffset + alphaOffset};
    }
    bool hasOffsets() const {
        return redOffset != 0 || greenOffset != 0 || blueOffset != 0 || alphaOffset != 0;
    }
    bool isColorIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && !hasOffsets();
    }
    bool isIdentity() const { return isColorIdentity() && alphaMultiplier == 1; }
    bool operator==(const ColorTransform&) const = default;
};

inline ColorTransform ColorTransform::tint(unsigned rgb, double amount) {
    double keep = 1 - amount;
    return {keep,
            keep,
            keep,
            1,
            ((rgb >> 16) & 0xFF) * amount,
            ((rgb >> 8) & 0xFF) * amount,
            (rgb & 0xFF) * amount,
            0};
}

}  // namespace platform
