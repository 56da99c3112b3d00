#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Rect.h"
#include "platform/render/BitmapData.h"
#include "platform/render/Canvas.h"

typedef struct _cairo cairo_t;

namespace platform {

// Something that can paint itself with cairo in its own units.
class Painter {
  public:
    virtual ~Painter() = default;
    virtual void paint(cairo_t* cr) const = 0;
};

// Keeps vector art or text rasterised at the resolution it is shown at. The picture is made again
// only when the art changes (invalidate) or its on-screen scale moves to another quarter-octave
// step, so a frame in which nothing changed rasterises nothing.
//
// Art left out of the frames composed for a while lets go of its picture (frameComposed): a
// screen left behind, a pose's child not shown, a text no longer up; a picture of a quarter of
// a megapixel or more (an overlay that flashed over the screen as it came) after a second, any
// other after five. Ticks whose frame stood still count too (frameStill), the art of the frame
// that stands still counting as shown. Drawn again, it is made again at the scale it had, pixel
// for pixel the same. A picture the renderer keeps a copy of
// (a GPU texture) and that nothing read for as long lets go of its pixels but not of its id and
// version, so the copy stays in use; read again (a hit test, an upload after the copy went, a
// software tint), its pixels are painted again from the art as they were.
class RasterCache : private PixelSource {
  public:
    static constexpr std::uint64_t FORGET_AFTER_FRAMES = 150;
    static constexpr std::uint64_t FORGET_LARGE_AFTER_FRAMES = 30;
    static constexpr std::uint64_t LARGE_PIXELS = 512 * 512;
    // How often the caches are looked over for what to let go.
    static constexpr std::uint64_t FORGET_EVERY_FRAMES = 15;

    RasterCache();
    virtual ~RasterCache();
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    // A frame of the stage has been composed; every second or so the pictures of art left out
    // of the last FORGET_AFTER_FRAMES are let go.
    static void frameComposed();
    // A tick passed whose frame was not composed, being the same as the last one.
    static void frameStill();

    void invalidate() { _valid = false; }
    void draw(Canvas& canvas, const Matrix& toCanvas, const ColorTransform& color, bool smoothing,
              const Rect& bounds, const Painter& painter);
    // Whether the art covers this point of its own space (alpha above zero); uses the cached
    // picture, making one at scale 1 if nothing is cached yet.
    bool covers(Point local, const Rect& bounds, const Painter& painter);
    // The rasterised picture and its scale (pixels per unit), making it if needed. The painter
    // must stay, unchanged, until the cache is next called or invalidated: it paints the
    // picture's pixels again should they have been let go.
    const BitmapData* picture(double scale, const Rect& bounds, const Painter& painter);
    double pictureScale() const { return _scale; }

    static double quantize(double scale);

  private:
    static void forgetUnused();
    void paintInto(BitmapData& bitmap, const Painter& painter) const;
    void remakePixels(BitmapData& picture) override;

    // Every cache of the process, so that the unused can be let go.
    RasterCache* _before = nullptr;
    RasterCache* _after = nullptr;
    std::uint64_t _usedInFrame = 0;
    std::uint64_t _readAt = 0;  // the frame (plus one) its pixels were last read in, 0: never
    const Painter* _painter = nullptr;
    std::unique_ptr<BitmapData> _bitmap;
    Rect _bounds;
    Rect _area;  // the bounds with a pixel of room for anti-aliased edges
    double _scale = 0;
    bool _valid = false;
};

}  // namespace platform
