// Plain SDL on purpose: this is what the game's window is measured against.
#include "bench/anchors/LayersAnchor.h"

#include <SDL.h>

#include <utility>

LayersAnchor::LayersAnchor(SDL_Renderer* renderer,
                           std::vector<platform::GpuCanvas::SentQuad> layers)
    : _renderer(renderer), _layers(std::move(layers)) {}

void LayersAnchor::drawFrame() const {
    static constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
    SDL_Vertex quad[4];
    // The top row is left alone: the game's canvas marks its corner pixel now and then to see
    // whether the window's buffer keeps its pixels between presents, and a frame of another
    // drawer over the mark would make it think the buffer does not. One row of the window
    // changes nothing of the figure. The game's clip is put back after.
    SDL_Rect before{};
    SDL_RenderGetClipRect(_renderer, &before);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    const SDL_Rect below{0, 1, w, h - 1};
    SDL_RenderSetClipRect(_renderer, &below);
    for (const auto& layer : _layers) {
        const auto* v = layer.vertices;
        if (!layer.texture) {
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, v[0].r, v[0].g, v[0].b, v[0].a);
            SDL_RenderFillRect(_renderer, &below);  // a clear would ignore the clip
            continue;
        }
        for (int i = 0; i < 4; ++i)
            quad[i] = {{v[i].x, v[i].y}, {v[i].r, v[i].g, v[i].b, v[i].a}, {v[i].u, v[i].v}};
        SDL_SetTextureBlendMode(layer.texture, SDL_BlendMode(layer.blendMode));
        SDL_RenderGeometry(_renderer, layer.texture, quad, 4, INDICES, 6);
    }
    SDL_RenderSetClipRect(_renderer, SDL_RectEmpty(&before) ? nullptr : &before);
    SDL_RenderPresent(_renderer);
}
