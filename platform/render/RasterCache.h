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
    // Art that other objects show too names itself: painters of one name paint the same pixels
    // for the same bounds and scale, so the caches that show it share one picture (and so one
    // texture and one upload). 0, the default: the art is this painter's alone. A name is never
    // given to other art (freshArtName), so art that changes takes a new one.
    virtual std::uint64_t artName() const { return 0; }
    // A painter of the named art that stands on its own and never changes: a shared picture
    // keeps it to paint its pixels again, whichever of the objects that showed it are gone.
    // Null: the art is not shared after all.
    virtual std::shared_ptr<const Painter> keepArt() const { return nullptr; }
    static std::uint64_t freshArtName();
};

// Keeps vector art or text rasterised at the resolution it is shown at. The picture is made again
// only when the art changes (invalidate) or its on-screen scale moves to another quarter-octave
// step, so a frame in which nothing changed rasterises nothing. Caches of art with the same name
// (Painter::artName) at the same bounds and step share one picture: the instances of a symbol,
// or the same background on the next screen. A shared picture no cache shows any more is kept
// for ORPHAN_TICKS presented ticks, for the next screen's instances to take up, then let go.
//
// Art left out of the frames composed for a while lets go of its picture (frameComposed): a
// screen left behind, a pose's child not shown, a text no longer up; a picture of a quarter of
// a megapixel or more (an overlay that flashed over the screen as it came) after a second, any
// other after five. Ticks whose frame stood still count too (frameStill), the art of the frame
// that stands still counting as shown. Drawn again, it is made again at the scale it had, pixel
// for pixel the same. A picture the renderer keeps a copy of
// (a GPU texture) and that nothing read for as long lets go of its pixels but not of its id and
// version, so the copy stays in use; read again (a hit test, an upload after the copy went, a
// software tint), its pixels are painted again from the art as they were. A shared picture no
// cache shows lets go of its pixels at once when the renderer holds a copy.
class RasterCache {
  public:
    static constexpr std::uint64_t FORGET_AFTER_FRAMES = 150;
    static constexpr std::uint64_t FORGET_LARGE_AFTER_FRAMES = 30;
    static constexpr std::uint64_t LARGE_PIXELS = 512 * 512;
    // How often the caches are looked over for what to let go.
    static constexpr std::uint64_t FORGET_EVERY_FRAMES = 15;
    static constexpr std::uint64_t ORPHAN_TICKS = 30;

    RasterCache() = default;
    ~RasterCache();
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    // A frame of the stage has been composed; every half second the pictures of art left out
    // of the last FORGET_AFTER_FRAMES ticks are let go.
    static void frameComposed();
    // A tick passed whose frame was not composed, being the same as the last one: it counts
    // towards letting go of what that frame does not show, so a still screen does not keep the
    // last one's pictures.
    static void frameStill();

    void invalidate();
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
    // Shared pictures the process knows of (for tests): shown, waiting for a next screen's
    // instances, or let go until drawn again.
    static int sharedPictures();

    // A picture and the caches that show it (only the source sees inside).
    struct Raster;

  private:
    static void passTick();
    static void forgetUnused();
    void adopt(Raster* raster);
    void release();
    const BitmapData* sharedPicture(std::uint64_t name, double scale, const Rect& bounds,
                                    const Painter& painter);

    Raster* _raster = nullptr;
    Rect _bounds;       // of the picture last made, kept when it is let go
    double _scale = 0;  // likewise
    bool _valid = false;
};

}  // namespace platform
