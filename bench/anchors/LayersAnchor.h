#pragma once

#include <vector>

#include "platform/backends/GpuCanvas.h"

struct SDL_Renderer;

// The raw-SDL anchor a busy screen is held against: the clears and textured quads one whole
// frame of the game sent to the renderer, drawn again with plain SDL calls on the same renderer
// and its textures, whole and straight into the window every frame, as an engine that redraws
// its layers each frame does.
class LayersAnchor {
  public:
    LayersAnchor(SDL_Renderer* renderer, std::vector<platform::GpuCanvas::SentQuad> layers);

    // One frame: every layer drawn, then presented.
    void drawFrame() const;
    int layers() const { return int(_layers.size()); }

  private:
    SDL_Renderer* _renderer;
    std::vector<platform::GpuCanvas::SentQuad> _layers;
};
