#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/render/Canvas.h"

namespace platform {

// A frame written down instead of drawn: the background and every quad in drawing order, with
// the box of canvas pixels each one may touch. Played back onto a real canvas, whole or only
// where boxes ask; compared with the frame before it, it tells which pixels can differ.
//
// A quad names its picture by id and version, so the list of a frame gone by never reaches
// a picture that may no longer exist; only the list of the frame being drawn plays back.
class DrawList : public Canvas {
  public:
    struct Quad {
        const BitmapData* picture;  // valid while the frame this list describes is drawn
        std::uint64_t id;
        std::uint64_t version;
        Matrix toCanvas;
        ColorTransform color;
        bool smoothing;
        PixelBox box;
        // Unturned and scaled by powers of two, so that its placement in fixed point is exact
        // and any clip draws it alike (see Canvas::clipsExactly).
        bool placedExactly;
        // Whether it draws exactly as `other` does: the same pixels, placed and tinted alike.
        bool drawsLike(const Quad& other) const;
    };

    // Starts a frame for a canvas of this size.
    void begin(int width, int height);
    void clear(std::uint32_t argb) override { _background = argb; }
    void setClip(const PixelBox*) override {}
    void drawBitmap(const BitmapData& picture, const Matrix& toCanvas, const ColorTransform& color,
                    bool smoothing) override;
    int width() const override { return _width; }
    int height() const override { return _height; }

    std::uint32_t background() const { return _background; }
    const std::vector<Quad>& quads() const { return _quads; }

    // Draws the frame onto `canvas`: the background, then every quad (within `box` alone when
    // one is given, leaving the rest of the canvas as it was).
    void playBack(Canvas& canvas, const PixelBox* box = nullptr) const;

    // Adds to `out` the boxes where this frame and `before` may differ: every quad drawn
    // differently or only in one of them, at its old and its new place, and every quad whose
    // order against another changed. Anywhere else both frames draw the same quads in the same
    // order onto the same background, so the pixels there are equal. Both must be of one size
    // and background; returns false (and adds nothing) when they are not.
    bool changesSince(const DrawList& before, std::vector<PixelBox>& out) const;
    // Grows `box` until every quad it cuts through is drawn the same under it as unclipped on
    // a canvas that does not clip exactly: a quad not placed exactly that it meets, it takes
    // in whole.
    void widenForInexactClip(PixelBox& box) const;

  private:
    // How many times a box is split around a quad that hides part of it, and how much such a
    // quad must hide (pixels, or an eighth of the box) to be worth a split; smaller pictures
    // are not looked at.
    static constexpr int OCCLUSION_DEPTH = 3;
    static constexpr long long MIN_OCCLUDED_PIXELS = 4096;
    static constexpr int MIN_OCCLUDER_SIDE = 32;

    // Where `q` is sure to show its own opaque pixels, on the canvas (empty unless it is
    // copied at whole pixels, untinted).
    PixelBox solidOnCanvas(const Quad& q) const;
    // Draws quads from `first` on within `box`, the background too when `first` is 0,
    // leaving out what a later opaque quad hides.
    void playBackFrom(Canvas& canvas, const PixelBox& box, std::size_t first, int depth) const;

    std::vector<Quad> _quads;
    std::uint32_t _background = 0xFFFFFFFF;
    int _width = 0, _height = 0;
    // Reused from frame to frame, so comparing allocates nothing once they have grown: the
    // earlier frame's quads as (picture id, index) in order, how many of each id's run are
    // taken, and which quads found their match.
    mutable std::vector<std::pair<std::uint64_t, std::size_t>> _byId;
    mutable std::vector<std::size_t> _taken;
    mutable std::vector<char> _matched;
};

}  // namespace platform
