#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/RedrawRegion.h"

namespace platform {

class Stage;

// Draws the stage onto a canvas that keeps its pixels from frame to frame, drawing again only
// the boxes where this frame's quads differ from the last frame drawn there (their old and new
// places, a filtered object's layer with the filters' reach). When most of the canvas changed,
// when its size or the background did, or after forget(), the whole frame is drawn.
class FrameDrawer {
  public:
    // Past this share of the canvas, one whole frame costs less than drawing box by box.
    static constexpr double WHOLE_FRAME_SHARE = 0.6;
    static constexpr int MAX_WIDENING_ROUNDS = 6;

    // Makes the pictures and text layouts that a frame of the stage at its window size draws,
    // drawing nothing: a start can have them made while the window opens.
    static void prepare(Stage& stage);
    // Draws the frame; false when it equals the one drawn last and nothing was drawn.
    bool draw(Stage& stage, Canvas& canvas, std::uint32_t background);
    // The canvas lost its pixels or went to another one: the next frame is drawn whole.
    void forget() { _known = false; }

    // What the last draw() did.
    bool lastWasWhole() const { return _whole; }
    // The boxes drawn last; empty when the frame was drawn whole or not at all.
    const RedrawRegion& lastRegion() const { return _region; }
    // Canvas pixels drawn last (every box's, or the whole canvas).
    long long lastPixels() const { return _pixels; }
    // The frame drawn last, as it was written down.
    const DrawList& lastFrame() const { return _last; }

  private:
    DrawList _last, _next;
    std::vector<PixelBox> _raw;
    RedrawRegion _region;
    bool _known = false;
    bool _whole = false;
    long long _pixels = 0;
};

}  // namespace platform
