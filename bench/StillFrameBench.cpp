// What a frame costs in the desktop window when nothing on it changed, against one that did:
// the still title screen and level select of the game in an SdlBackend on SDL's off-screen
// video driver with its software renderer (so it needs no display). An unchanged frame is the
// description of the stage and its comparison with the frame drawn last; a changed one adds
// composing the whole screen and presenting it. The "drawn" counter is the share of presents
// (or of whole ticks) that drew a frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BusyLevelScene.h"
#include "bench/anchors/LayersAnchor.h"
#include "game/CareLevel.h"
#include "game/CareSettings.h"
#include "game/GameRoot.h"
#include "platform/app/Application.h"
#include "platform/backends/GpuCanvas.h"
#include "platform/backends/SdlBackend.h"
#include "platform/core/Log.h"
#include "platform/render/FrameSignature.h"
#include "platform/storage/Storage.h"

namespace {

// The game in a window. The window's clock is the real one, so the way to the title takes the
// preloader's real five seconds: one game serves every benchmark here.
class WindowedGame {
  public:
    // The game on `screen` with its entrance played out, or null when no window opens here.
    static WindowedGame* on(const std::string& screen) {
        static std::unique_ptr<WindowedGame> game;
        if (!game) {
            game.reset(new WindowedGame());
            // Before the statics the game made on its way are destroyed.
            std::atexit([] { game.reset(); });
        }
        if (!game->_root) return nullptr;
        if (game->_root->currentLabel() != screen) {
            game->_root->gotoAndStop(screen);
            game->_app->steps(90);  // past the entrance and its transitions
        }
        game->_root->setX(0);
        return game->_root->currentLabel() == screen ? game.get() : nullptr;
    }

    platform::SdlBackend& window() { return *_window; }
    platform::Application& app() { return *_app; }
    game::GameRoot& root() { return *_root; }

  private:
    WindowedGame() {
        // A window without a display or a GPU, and no sound card; with HS_BENCH_REAL_WINDOW
        // set, the display and renderer SDL picks (a real window, say under Xvfb with Mesa).
        if (!getenv("HS_BENCH_REAL_WINDOW")) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_RENDER_DRIVER", "software", 1);
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        platform::Log::setQuiet(true);
        // A first run's storage: no launches counted, nothing chosen.
        auto storage = std::filesystem::temp_directory_path() / "hs-still-frame-bench";
        std::error_code ignored;
        std::filesystem::remove_all(storage, ignored);
        platform::DeviceInfo device;
        device.storageRoot = storage;
        auto backend = std::make_unique<platform::SdlBackend>();
        _window = backend.get();
        _app = std::make_unique<platform::Application>(std::move(backend), device);
        if (!_window->opened()) return;
        _root = std::make_shared<game::GameRoot>(*_app, game::GameServices::desktop(*_app));
        _app->stage().addChild(_root);
        _root->start();
        for (int n = 0; n < 30 * 20 && _root->currentLabel() != "title"; ++n) {
            _app->step();
            _app->backend().waitForTick(_app->tickMs());
        }
        _app->steps(90);  // the title's entrance
        platform::Log::setQuiet(false);
    }

    platform::SdlBackend* _window = nullptr;
    std::unique_ptr<platform::Application> _app;
    std::shared_ptr<game::GameRoot> _root;
};

double share(std::uint64_t drawn, benchmark::State& state) {
    return state.iterations() ? double(drawn) / double(state.iterations()) : 0;
}

// One present of the screen; with `change`, the game moved by half a unit first, which the
// frame's description must catch and which redraws the whole screen as any change does.
void present(benchmark::State& state, const std::string& screen, bool change) {
    WindowedGame* game = WindowedGame::on(screen);
    if (!game) return state.SkipWithError(("no window showing " + screen + " here").c_str());
    platform::Stage& stage = game->app().stage();
    game->window().present(stage);
    std::uint64_t before = game->window().framesDrawn();
    int n = 0;
    for (auto _ : state) {
        if (change) game->root().setX((++n % 2) * 0.5);
        game->window().present(stage);
    }
    state.counters["drawn"] = share(game->window().framesDrawn() - before, state);
    platform::FrameSignature words;
    words.begin();
    stage.describeFrame(words);
    words.finish();
    state.counters["words"] = double(words.size());
    state.SetLabel(std::to_string(stage.windowWidth()) + " x " +
                   std::to_string(stage.windowHeight()));
}

// Whole ticks of the still screen: input, services, timers, the stage and the window.
void stillTicks(benchmark::State& state, const std::string& screen) {
    WindowedGame* game = WindowedGame::on(screen);
    if (!game) return state.SkipWithError(("no window showing " + screen + " here").c_str());
    std::uint64_t before = game->window().framesDrawn();
    for (auto _ : state) game->app().step();
    state.counters["drawn"] = share(game->window().framesDrawn() - before, state);
}

// Level 4 in the window while it is busy (BusyLevelScene), entered afresh so that every run
// measures the same loop. Null (with the benchmark skipped) when there is no such level here.
WindowedGame* busyLevelFour(benchmark::State& state) {
    WindowedGame::on("Levelselect");  // out of what an earlier run left of the level
    BusyLevelScene::seedChance();
    WindowedGame* game = WindowedGame::on("level4");
    if (!game) {
        state.SkipWithError("no window showing level 4 here");
        return nullptr;
    }
    game::CareLevel* care = game->root().careLevel();
    if (!care) {
        state.SkipWithError("level 4 has no care level");
        return nullptr;
    }
    BusyLevelScene::arm(*care);
    game->app().stage().pointerMove(BusyLevelScene::hand(0));
    return game;
}

// Tick `n` of the busy level's loop, the hand following the pointer round the stable.
void busyTick(WindowedGame& game, int n) {
    if (n % BusyLevelScene::LOOP_TICKS == 0)
        if (game::CareLevel* care = game.root().careLevel()) BusyLevelScene::arm(*care);
    game.app().stage().pointerMove(BusyLevelScene::hand(n));
    game.app().step();
}

// Whole ticks of the busy level 4, drawn in part (as the window does) and, to hold it against,
// drawn whole every changed frame. "pixels" is the share of the window drawn a tick, "uploads"
// the pictures sent to the renderer a tick and "uploadKB" their size.
void busyLevel(benchmark::State& state, bool inPart) {
    WindowedGame* game = busyLevelFour(state);
    if (!game) return;
    game->window().setDrawsInPart(inPart);
    platform::Stage& stage = game->app().stage();
    double pixels = 0, uploads = 0, bytes = 0;
    int n = 0;
    for (auto _ : state) {
        busyTick(*game, ++n);
        pixels += double(game->window().drawer().lastPixels());
        uploads += game->window().canvas()->frameUploads();
        bytes += double(game->window().canvas()->frameUploadBytes());
    }
    game->window().setDrawsInPart(true);
    double ticks = std::max(1.0, double(state.iterations()));
    state.counters["pixels"] =
        pixels / ticks / (double(stage.windowWidth()) * stage.windowHeight());
    state.counters["uploads"] = uploads / ticks;
    state.counters["uploadKB"] = bytes / ticks / 1024;
}

// The busy level's tick, drawn in part, against the raw-SDL anchor that redraws the same layers
// every frame: the clears and quads of one whole frame of the level as the canvas sent them,
// drawn again whole with plain SDL on the same renderer and textures. The two take turns, so
// that the machine's noise hits both alike; "ratio" is the game's tick over the anchor's frame,
// "tickMs" and "anchorMs" their wall-clock means.
void busyLevelAgainstAnchor(benchmark::State& state) {
    WindowedGame* game = busyLevelFour(state);
    if (!game) return;
    platform::GpuCanvas& canvas = *game->window().canvas();
    std::vector<platform::GpuCanvas::SentQuad> layers;
    game->window().setDrawsInPart(false);
    canvas.recordInto(&layers);
    int n = 0;
    busyTick(*game, ++n);
    canvas.recordInto(nullptr);
    game->window().setDrawsInPart(true);
    if (layers.empty()) return state.SkipWithError("the level drew no frame to record");
    LayersAnchor anchor(game->window().renderer(), std::move(layers));
    using Clock = std::chrono::steady_clock;
    Clock::duration ticks{}, frames{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        busyTick(*game, ++n);
        auto t1 = Clock::now();
        anchor.drawFrame();
        auto t2 = Clock::now();
        ticks += t1 - t0;
        frames += t2 - t1;
    }
    canvas.holdTextures(false);
    auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() /
               std::max(1.0, double(state.iterations()));
    };
    state.counters["tickMs"] = ms(ticks);
    state.counters["anchorMs"] = ms(frames);
    state.counters["ratio"] =
        frames.count() > 0 ? double(ticks.count()) / double(frames.count()) : 0;
    state.counters["layers"] = anchor.layers();
    // 1 where the game drew straight into the window's buffer at the end, 0 through its texture.
    state.counters["intoWindow"] = canvas.drawsIntoWindow() ? 1 : 0;
}

// A screen's entrance, from `from` to `to` and 31 ticks on: pictures sent to the renderer a
// tick. "uploads" and "uploadKB" are over the whole entrance; "firstKB" is its first tick, where
// every picture first shown goes up; "laterUploads" and "laterKB" the ticks from the fourth on,
// where moving, scaling and fading art should send nothing new.
void entranceUploads(benchmark::State& state, const std::string& from, const std::string& to) {
    constexpr int TICKS = 31, LATER_FROM = 3;
    WindowedGame* game = WindowedGame::on(from);
    if (!game) return state.SkipWithError("no window here");
    double uploads = 0, bytes = 0, first = 0, laterUploads = 0, laterBytes = 0;
    for (auto _ : state) {
        game->root().gotoAndStop(from);
        game->app().steps(5);
        game->root().gotoAndStop(to);
        for (int i = 0; i < TICKS; ++i) {
            game->app().step();
            double n = game->window().canvas()->frameUploads();
            double b = double(game->window().canvas()->frameUploadBytes());
            uploads += n;
            bytes += b;
            if (i == 0) first += b;
            if (i >= LATER_FROM) {
                laterUploads += n;
                laterBytes += b;
            }
        }
    }
    double runs = std::max(1.0, double(state.iterations()));
    state.counters["uploads"] = uploads / (TICKS * runs);
    state.counters["uploadKB"] = bytes / (TICKS * runs) / 1024;
    state.counters["firstKB"] = first / runs / 1024;
    state.counters["laterUploads"] = laterUploads / ((TICKS - LATER_FROM) * runs);
    state.counters["laterKB"] = laterBytes / ((TICKS - LATER_FROM) * runs) / 1024;
}

void titleEntranceUploads(benchmark::State& state) {
    entranceUploads(state, "Levelselect", "title");
}

BENCHMARK_CAPTURE(busyLevel, LevelFourBusyTickDrawnInPart, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(busyLevel, LevelFourBusyTickDrawnWhole, false)->Unit(benchmark::kMillisecond);
BENCHMARK(busyLevelAgainstAnchor)->Unit(benchmark::kMillisecond);
BENCHMARK(titleEntranceUploads)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(entranceUploads, levelSelectEntranceUploads, std::string("title"),
                  std::string("Levelselect"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(entranceUploads, levelOneEntranceUploads, std::string("Levelselect"),
                  std::string("level1"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_CAPTURE(present, TitleUnchangedFrame, std::string("title"), false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(present, TitleChangedFrame, std::string("title"), true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(stillTicks, TitleStillTick, std::string("title"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(present, LevelSelectUnchangedFrame, std::string("Levelselect"), false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(present, LevelSelectChangedFrame, std::string("Levelselect"), true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(stillTicks, LevelSelectStillTick, std::string("Levelselect"))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
