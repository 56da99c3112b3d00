#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Matrix.h"
#include "platform/core/Rect.h"
#include "platform/render/ColorTransform.h"
#include "platform/render/PixelBox.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class Drawable;

// A picture in memory: premultiplied ARGB, 32 bits a pixel, row after row. Shared between the
// display objects that show it (hold it by shared_ptr). Every change bumps version(), which is
// how renderers know when a cached texture must be refreshed.
class BitmapData {
  public:
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillArgb = 0);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    bool transparent() const { return _transparent; }
    Rect rect() const { return {0, 0, double(_width), double(_height)}; }

    // Straight (not premultiplied) ARGB of one pixel; 0 outside the picture.
    std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t argb);
    void fillRect(const Rect& area, std::uint32_t argb);
    std::unique_ptr<BitmapData> clone() const;

    // Renders `source` (and its children) into this picture. `matrix` maps the source's own
    // space into this picture; smoothing filters scaled art.
    void draw(Drawable& source, const Matrix& matrix = {}, const ColorTransform& color = {},
              bool smoothing = true);

    // Raw premultiplied pixels, for renderers, codecs and filters. Call markChanged() after
    // writing through it.
    std::uint32_t* pixels() { return _pixels.data(); }
    const std::uint32_t* pixels() const { return _pixels.data(); }
    void markChanged();
    std::uint64_t version() const { return _version; }
    std::uint64_t id() const { return _id; }

    // The smallest box of pixels outside which every pixel is fully transparent (empty for a
    // blank picture), so that compositing can leave out what adds nothing. Worked out once a
    // version.
    PixelBox inkBounds() const;
    // A box of pixels that are all fully opaque (empty when none is found): what a picture
    // copied at whole pixels hides of what lies beneath it. Not always the largest such box.
    // Worked out once a version.
    PixelBox solidBounds() const;
    // Ids of the pictures destroyed since the last call, added to `into`; recorded only while
    // a cache of copies made elsewhere (a GPU canvas's textures) watches, so that it lets go of
    // a picture's copies with the picture instead of waiting for them to go stale.
    static void watchGone(bool watch);
    static void takeGone(std::vector<std::uint64_t>& into);

    // A cairo view of the pixels, made on first use and kept.
    cairo_surface_t* cairoSurface() const;

    // A copy of this picture with a colour transform applied, kept until the picture or the
    // transform changes: the software path for tints that a GPU colour-modulate cannot express.
    const BitmapData& transformed(const ColorTransform& color) const;

  private:
    int _width;
    int _height;
    bool _transparent;
    std::vector<std::uint32_t> _pixels;
    std::uint64_t _version = 1;
    std::uint64_t _id;
    mutable cairo_surface_t* _surface = nullptr;
    mutable std::unique_ptr<BitmapData> _tinted;
    mutable ColorTransform _tintedWith;
    mutable std::uint64_t _tintedVersion = 0;
    mutable PixelBox _ink;
    mutable std::uint64_t _inkVersion = 0;
    mutable PixelBox _solid;
    mutable std::uint64_t _solidVersion = 0;
};

}  // namespace platform
