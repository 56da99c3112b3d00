// The runtime's cost per frame over drawing the same quads straight through SDL: one tick and
// one frame of 200 moving objects through GpuCanvas, against a raw SDL_RenderGeometry loop on the
// same renderer, and the same scene through the software canvas for reference. Runs on SDL's
// software renderer drawing into a surface, so it needs no display.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/backends/GpuCanvas.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render/SoftwareCanvas.h"
#include "platform/text/TextField.h"

using namespace platform;

namespace {

// The grid in xOf and yOf puts 20 objects in a row, so 200 make ten rows. The furthest position is
// x = 19 * 60 + 39 = 1179 and y = 9 * 70 + 20 = 650, which keeps art of SIDE 24 inside W by H.
constexpr int OBJECTS = 200;
constexpr int W = 1280, H = 768;
constexpr int SIDE = 24;

struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::vector<std::shared_ptr<BitmapData>> pictures;
    std::shared_ptr<BitmapData> ballPicture;  // the circle as the shapes rasterise it
    // Plain pointers to the stage's children, valid as long as the stage holds them. Entry i is
    // object i, which move() relies on.
    std::vector<DisplayObject*> movers;

    // With labels, every object is a sprite holding its art and a short text field.
    explicit Scene(bool labels = false) {
        // The same size as the SDL surface and the software target, so all loops cover an equal
        // area.
        stage->setWindowSize(W, H);
        // The last colour has alpha 0xC0, so a quarter of the bitmaps need real blending.
        for (std::uint32_t argb : {0xFF8B5A2Bu, 0xFF9CCB86u, 0xFF9ED4F0u, 0xC0FFF4DCu})
            pictures.push_back(std::make_shared<BitmapData>(SIDE, SIDE, true, argb));
        for (int i = 0; i < OBJECTS; ++i) {
            DisplayObjectPtr o;
            if (i % 2) {
                // Odd objects take the four pictures in turn: 1, 3, 5 and 7 get pictures 0 to 3,
                // and 9 starts again at 0. RawQuads::draw repeats this choice and must change with
                // it.
                o = std::make_shared<Bitmap>(pictures[size_t(i / 2) % pictures.size()]);
            } else {
                auto s = std::make_shared<Shape>();
                s->graphics().beginFill(0xFFD36E);
                s->graphics().drawCircle(SIDE / 2.0, SIDE / 2.0, SIDE / 2.0 - 2);
                o = s;
            }
            if (labels) {
                auto holder = std::make_shared<Sprite>();
                holder->addChild(o);
                auto text = std::make_shared<TextField>();
                text->setText(std::to_string(i + 1));
                text->setY(SIDE);
                holder->addChild(text);
                // The holder replaces the art as the object on the stage, so one setPosition moves
                // art and label together.
                o = holder;
            }
            movers.push_back(stage->addChild(o));
        }
        auto probe = std::make_shared<Shape>();
        probe->graphics().beginFill(0xFFD36E);
        probe->graphics().drawCircle(SIDE / 2.0, SIDE / 2.0, SIDE / 2.0 - 2);
        Rect b = probe->graphics().bounds();
        ballPicture = std::make_shared<BitmapData>(int(b.width), int(b.height), true);
        // The circle does not start at the shape's origin, so its bounds are shifted to the
        // bitmap's top left corner before drawing.
        ballPicture->draw(*probe, Matrix::translation(-b.x, -b.y));
    }

    // Columns are 60 apart and the drift restarts every 40 frames. Object 45 at frame 50 is at x =
    // 5 * 60 + 10 = 310 and y = 2 * 70 + 20 = 160. Both loops take their positions from here, so
    // they draw the same layout.
    static double xOf(int i, int frame) { return (i % 20) * 60.0 + (frame % 40); }
    static double yOf(int i) { return (i / 20) * 70.0 + 20; }

    void move(int frame) {
        for (int i = 0; i < OBJECTS; ++i) movers[size_t(i)]->setPosition(xOf(i, frame), yOf(i));
    }
};

struct SdlTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    // Stays null when the surface could not be made; the benchmarks test only the renderer before
    // they go on.
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    ~SdlTarget() {
        // The renderer draws into the surface, so it has to go first.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

// The raw loop's own textures: the same pictures, uploaded once, straight alpha as the software
// renderer blends.
struct RawQuads {
    std::vector<SDL_Texture*> textures;
    std::vector<int> sizes;
    explicit RawQuads(SDL_Renderer* r, const Scene& scene) {
        auto add = [&](const BitmapData& pic) {
            SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STATIC, pic.width(), pic.height());
            std::vector<std::uint32_t> px;
            // Row by row without padding, which is what the pitch of width * 4 bytes below
            // expects.
            for (int y = 0; y < pic.height(); ++y)
                for (int x = 0; x < pic.width(); ++x) px.push_back(pic.getPixel32(x, y));
            SDL_UpdateTexture(t, nullptr, px.data(), pic.width() * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            textures.push_back(t);
            sizes.push_back(pic.width());
        };
        for (const auto& p : scene.pictures) add(*p);
        // Added last so that it gets index 4, the one draw() uses for circles.
        add(*scene.ballPicture);
    }
    ~RawQuads() {
        // Needs the renderer still alive. The benchmarks declare RawQuads after SdlTarget, so it
        // is destroyed before it.
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    }
    void draw(SDL_Renderer* r, int frame) const {
        SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
        SDL_RenderClear(r);
        static constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
        for (int i = 0; i < OBJECTS; ++i) {
            // Object 7 gets texture 7 / 2 % 4 = 3, while object 8, being even, gets the circle at
            // 4.
            size_t k = i % 2 ? size_t(i / 2) % 4 : 4;
            float x = float(Scene::xOf(i, frame)), y = float(Scene::yOf(i));
            float s = float(sizes[k]);
            // Opaque white leaves the texture's own colours and alpha unchanged.
            SDL_Color c{255, 255, 255, 255};
            const SDL_Vertex quad[4] = {{{x, y}, c, {0, 0}},
                                        {{x + s, y}, c, {1, 0}},
                                        {{x + s, y + s}, c, {1, 1}},
                                        {{x, y + s}, c, {0, 1}}};
            SDL_RenderGeometry(r, textures[k], quad, 4, INDICES, 6);
        }
        // SDL queues draw calls, so without the flush their work could fall outside the time
        // measured for this frame.
        SDL_RenderFlush(r);
    }
};

// One whole frame of the runtime: positions, tick, drawing, then the same flush as the raw loop,
// so both times include the finished pixels.
void runtimeFrame(Scene& scene, GpuCanvas& canvas, SDL_Renderer* r, int frame) {
    scene.move(frame);
    scene.stage->tick();
    scene.stage->render(canvas);
    SDL_RenderFlush(r);
}

void BM_GpuCanvasScene(benchmark::State& state) {
    Scene scene;
    SdlTarget target;
    if (!target.renderer) return state.SkipWithError(SDL_GetError());
    GpuCanvas canvas(target.renderer);
    int frame = 0;
    for (auto _ : state) runtimeFrame(scene, canvas, target.renderer, frame++);
}
BENCHMARK(BM_GpuCanvasScene);

// The same 200 objects, each a sprite with a text label under its art.
void BM_GpuCanvasSceneWithText(benchmark::State& state) {
    Scene scene(true);
    SdlTarget target;
    if (!target.renderer) return state.SkipWithError(SDL_GetError());
    GpuCanvas canvas(target.renderer);
    int frame = 0;
    for (auto _ : state) runtimeFrame(scene, canvas, target.renderer, frame++);
}
BENCHMARK(BM_GpuCanvasSceneWithText);

void BM_RawSdlQuads(benchmark::State& state) {
    Scene scene;
    SdlTarget target;
    if (!target.renderer) return state.SkipWithError(SDL_GetError());
    RawQuads raw(target.renderer, scene);
    int frame = 0;
    for (auto _ : state) raw.draw(target.renderer, frame++);
}
BENCHMARK(BM_RawSdlQuads);

// Both loops on one renderer, interleaved so that machine noise hits them alike; "ratio" is the
// runtime's time over the raw loop's.
void BM_GpuCanvasOverRaw(benchmark::State& state) {
    Scene scene;
    SdlTarget target;
    if (!target.renderer) return state.SkipWithError(SDL_GetError());
    GpuCanvas canvas(target.renderer);
    RawQuads raw(target.renderer, scene);
    using Clock = std::chrono::steady_clock;
    Clock::duration runtime{}, direct{};
    int frame = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        // Both loops get the same frame number and so the same positions; it advances only after
        // both have drawn.
        runtimeFrame(scene, canvas, target.renderer, frame);
        auto t1 = Clock::now();
        raw.draw(target.renderer, frame);
        auto t2 = Clock::now();
        runtime += t1 - t0;
        direct += t2 - t1;
        ++frame;
    }
    // The totals run over all iterations, so 6 ms against 2 ms gives 3. A zero raw time reports 0
    // instead of dividing by it.
    state.counters["ratio"] = direct.count() > 0 ? double(runtime.count()) / direct.count() : 0;
}
BENCHMARK(BM_GpuCanvasOverRaw);

// Pictures sent to the renderer a frame while every object moves, scales, fades and, half the
// time, is tinted towards white (as an entrance does): near zero, since only changed pixels
// are uploaded. The shapes' scale stays within one step of their rasters (the art is drawn
// again, and uploaded, when its scale crosses to another quarter octave, to stay crisp).
void BM_UploadsOfMovingScalingFadingObjects(benchmark::State& state) {
    Scene scene;
    SdlTarget target;
    if (!target.renderer) return state.SkipWithError(SDL_GetError());
    GpuCanvas canvas(target.renderer);
    int frame = 0;
    double uploads = 0, bytes = 0;
    for (auto _ : state) {
        scene.move(frame);
        for (int i = 0; i < OBJECTS; ++i) {
            DisplayObject* o = scene.movers[size_t(i)];
            double wave = 0.5 + 0.5 * std::sin((frame + i) * 0.2);
            o->setScale(i % 2 ? 0.5 + wave : 1.02 + 0.15 * wave);
            o->setAlpha(0.3 + 0.7 * wave);
            if ((frame / 20) % 2)
                o->setColorTransform(ColorTransform::tint(0xFFFFFF, wave * 0.8));
            else
                o->setColorTransform({});
        }
        scene.stage->tick();
        scene.stage->render(canvas);
        SDL_RenderFlush(target.renderer);
        // The first frames upload every picture once (and each tinted one's mask).
        if (frame++ >= 40) {
            uploads += canvas.frameUploads();
            bytes += double(canvas.frameUploadBytes());
        }
    }
    double frames = std::max(1.0, double(frame - 40));
    state.counters["uploads"] = uploads / frames;
    state.counters["uploadKB"] = bytes / frames / 1024;
}
BENCHMARK(BM_UploadsOfMovingScalingFadingObjects)->Iterations(200);

void BM_SoftwareCanvasScene(benchmark::State& state) {
    Scene scene;
    BitmapData target(W, H, false);
    int frame = 0;
    for (auto _ : state) {
        scene.move(frame++);
        scene.stage->tick();
        // A new canvas for each frame over the one bitmap, so its construction is part of the
        // measured time.
        SoftwareCanvas canvas(target);
        scene.stage->render(canvas);
    }
}
BENCHMARK(BM_SoftwareCanvasScene);

}  // namespace
