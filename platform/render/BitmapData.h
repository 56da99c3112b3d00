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

class BitmapData;
class Drawable;

// Paints a picture's pixels again, exactly as they were, after the picture let go of them.
class PixelSource {
  public:
    virtual void remakePixels(BitmapData& picture) = 0;

  protected:
    ~PixelSource() = default;
};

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
    std::uint32_t* pixels() {
        holdPixels();
        return _pixels.data();
    }
    const std::uint32_t* pixels() const {
        holdPixels();
        return _pixels.data();
    }
    void markChanged();
    std::uint64_t version() const { return _version; }
    std::uint64_t id() const { return _id; }

    // A picture whose pixels a renderer keeps a copy of (a GPU texture) may let go of its own
    // and have `source` paint them again when they are next read; its id and version stay, so
    // the copy stays good. `source` must outlive the picture or take its pixels back first.
    void noteCopied() const { _copiedVersion = _version; }
    bool copied() const { return _copiedVersion == _version; }
    void letGoOfPixels(PixelSource& source);
    bool holdsPixels() const { return !_source; }
    // Takes back storage for the pixels, transparent, without painting them again: for a
    // picture about to be painted afresh.
    void holdBlankPixels();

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
    void holdPixels() const {
        if (_source) remake();
    }
    void remake() const;

    int _width;
    int _height;
    bool _transparent;
    mutable std::vector<std::uint32_t> _pixels;
    mutable PixelSource* _source = nullptr;  // set while the pixels are let go
    mutable std::uint64_t _copiedVersion = 0;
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
