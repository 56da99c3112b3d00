#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/Canvas.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// A canvas on an SDL_Renderer: every quad becomes one SDL_RenderGeometry call over a texture
// kept per picture, and SDL batches the calls. Pictures are uploaded when first drawn and again
// only after their version() moves on; a texture not drawn for EVICT_AFTER_FRAMES frames is
// dropped, ticks that draw nothing counted (passStillTick): a screen left behind, or a still
// one, holds no textures after a few seconds, and what is drawn next is uploaded again. A
// picture's textures go at the next tick after the picture itself. Colour and alpha multipliers
// ride in the vertex colours. Colour offsets, where the renderer blends as asked, are added (or
// taken away) by a second quad of the picture's coverage, a white mask texture kept beside its
// picture: a tint that changes every frame (a flash, a fade from white) sends nothing new to the
// GPU. Renderers that blend only as SDL's built-in modes do (SDL's software renderer) add
// positive offsets the same way, with a mask of straight white. Alpha offsets, multipliers above
// one and, on those renderers, negative offsets go through the picture's software tint cache
// first.
//
// Kept frames (setKeepsFrame): the frame is drawn into a texture the size of the output, which
// holds its pixels from one frame to the next so that a frame may draw only what changed, and
// endFrame() copies it to the window. Many drivers (Mesa's software GL among them) keep the
// window's own buffer from one present to the next; copying the frame there costs as much as
// drawing the largest picture again, so before its first presents the window gets an unseen
// mark (markBeforePresent), and once the next frames found it still there the frames are drawn
// straight into the window's buffer and the texture goes. A screen that stands still while that
// is not yet known lets the texture go after STILL_TICKS_TO_DROP_FRAME ticks (the window shows
// the frame meanwhile), and its next frame is drawn whole and checked anew. Without a kept
// frame, every frame is drawn into the window whole.
//
// Pictures are premultiplied. Renderers that can blend premultiplied sources get them as they
// are; on the others (SDL's software renderer) pictures are un-premultiplied on upload and drawn
// with ordinary alpha blending, which gives the same result.
class GpuCanvas : public Canvas {
  public:
    static constexpr std::uint64_t EVICT_AFTER_FRAMES = 150;
    // Presents in a row that must show the window's buffer kept before frames are drawn into it.
    static constexpr int BACK_BUFFER_CHECKS = 2;
    // Frames drawn into the window's buffer before it is checked again, since a driver may
    // change how it presents (a compositor unredirecting a window, say) without a resize.
    static constexpr std::uint64_t RECHECK_AFTER_FRAMES = 300;
    // Ticks without a drawn frame after which a kept frame still on trial goes (see above).
    static constexpr int STILL_TICKS_TO_DROP_FRAME = 30;
    // Textures dropped at once of at least this many bytes have the allocator hand back its
    // free pages.
    static constexpr std::uint64_t TRIM_AFTER_BYTES = 1 << 20;

    explicit GpuCanvas(SDL_Renderer* renderer);
    ~GpuCanvas() override;
    GpuCanvas(const GpuCanvas&) = delete;
    GpuCanvas& operator=(const GpuCanvas&) = delete;

    // Starts a frame; stale textures are swept here.
    void beginFrame() override;
    // A tick whose frame was not drawn: it counts towards dropping the textures it did not use.
    void passStillTick();
    void clear(std::uint32_t argb) override;
    void setClip(const PixelBox* box) override;
    // GPUs clip each pixel alone; SDL's software renderer steps across a triangle from where the
    // clip begins, so a clip may move an edge by a rounding step.
    bool clipsExactly() const override { return _clipsExactly; }
    // Puts the kept frame on the window, when there is one.
    void endFrame() override;
    void drawBitmap(const BitmapData& picture, const Matrix& toCanvas, const ColorTransform& color,
                    bool smoothing) override;
    int width() const override;
    int height() const override;

    // Textures are kept per picture id; these let callers see what the cache holds.
    int textureCount() const { return int(_textures.size()); }
    std::uint64_t uploads() const { return _uploads; }
    // Pictures uploaded, and their bytes, in the frame begun last; none after a tick that drew
    // nothing (passStillTick), so that read after every tick they count that tick's.
    int frameUploads() const { return _frameUploads; }
    std::uint64_t frameUploadBytes() const { return _frameUploadBytes; }
    // Asks for frames drawn into a texture that keeps them (see above). Returns whether the
    // renderer can: without render targets, frames go to the window whole.
    bool setKeepsFrame(bool keep);
    // Whether the frame drawn last is still held, so the next may draw only what changed.
    bool holdsFrame() const { return _frameTexture != nullptr || (_keepFrame && _backBufferKept); }
    // Called after endFrame() and before the window is presented: marks the window's buffer
    // while it is not yet known whether the buffer keeps its pixels (see above).
    void markBeforePresent();
    // Whether frames are drawn straight into the window's buffer, which keeps them.
    bool drawsIntoWindow() const { return _keepFrame && _backBufferKept; }
    bool premultipliedBlending() const { return _premultiplied; }

    // What went to the renderer, for holding the canvas against plain SDL drawing the same
    // layers: a clear (no texture, the colour in `vertices[0]`) or a textured quad of two
    // triangles (0 1 2, 0 2 3) drawn with `blendMode` (an SDL_BlendMode).
    struct SentVertex {
        float x, y;
        std::uint8_t r, g, b, a;
        float u, v;
    };
    struct SentQuad {
        SDL_Texture* texture;
        int blendMode;
        SentVertex vertices[4];
    };
    // Writes down every clear and quad sent from now on into `quads` (null: no longer). While
    // recording, and until holdTextures(false), no texture is dropped, so the quads' textures
    // stay valid for drawing them again.
    void recordInto(std::vector<SentQuad>* quads);
    void holdTextures(bool hold) { _holdTextures = hold; }
    // Drops every texture (before the renderer goes away, or when it was reset), the kept
    // frame's too.
    void releaseTextures();

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::uint64_t lastFrame = 0;
        int scaleMode = -1;
        int opaqueInset = -1;  // see opaqueInset() in the source
        bool white = false;    // every pixel white, at whatever cover (see drawBitmap)
    };
    Entry* textureFor(const BitmapData& picture, bool smoothing);
    // The picture's coverage as premultiplied white, for colour offsets.
    SDL_Texture* maskFor(const BitmapData& picture, bool smoothing);
    bool upload(Entry& entry, const BitmapData& picture);
    bool offsetsOnGpu(const ColorTransform& color) const;
    void releaseScratch();
    // The textures of pictures that no longer exist go with them.
    void dropGone();
    void sweep();
    // Destroys a texture, giving the bytes of its pixels.
    static std::uint64_t destroyTexture(SDL_Texture* texture);
    static void returnFreedMemory(std::uint64_t bytes);
    void dropFrameTexture();
    void flushClear();
    // Whether the part (x0, y0)-(x1, y1) of a picture placed by `m` covers every pixel of the
    // clip (or of the output).
    bool hidesClip(const Matrix& m, double x0, double y0, double x1, double y1) const;

    SDL_Renderer* _renderer;
    std::unordered_map<std::uint64_t, Entry> _textures;
    std::unordered_map<std::uint64_t, Entry> _masks;
    std::vector<std::uint32_t> _straight;
    std::vector<std::uint64_t> _stale;
    std::vector<std::uint64_t> _gone;
    std::uint64_t _frame = 0;
    std::uint64_t _uploads = 0;
    int _frameUploads = 0;
    std::uint64_t _frameUploadBytes = 0;
    SDL_Texture* _frameTexture = nullptr;
    int _frameW = 0, _frameH = 0;
    bool _keepFrame = false;
    bool _backBufferKept = false;
    std::uint32_t _marker = 0;     // the mark the window's buffer should show, 0: none
    int _markChecks = 0;           // above BACK_BUFFER_CHECKS: the buffer does not keep its pixels
    std::uint64_t _keptSince = 0;  // the frame from which frames went into the window's buffer
    int _stillTicks = 0;           // ticks since the last drawn frame
    bool _clipped = false;
    PixelBox _clip;
    bool _clearPending = false;
    std::uint32_t _clearColour = 0;
    bool _clipsExactly = true;
    int _blendMode = 0;
    int _addBlend = 0, _subtractBlend = 0;
    bool _premultiplied = true;
    bool _blendChecked = false;
    bool _holdTextures = false;
    std::vector<SentQuad>* _record = nullptr;
};

}  // namespace platform
