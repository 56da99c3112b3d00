// The game's start and busy screens: from an empty application to the first frame of the
// preloader (library load, services, the preloader drawn once); one tick plus one frame of the
// level select while its buttons zoom and burst in; one tick plus one frame of level 4 with its
// four horses mid-reaction and four bubbles counting down (BusyLevelScene's loop, the same on
// every run), against an empty stage.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "bench/BusyLevelScene.h"
#include "game/CareLevel.h"
#include "game/CareSettings.h"
#include "game/GameRoot.h"
#include "platform/app/Application.h"
#include "platform/backends/HeadlessBackend.h"
#include "platform/core/Log.h"
#include "platform/render/SoftwareCanvas.h"
#include "platform/storage/Storage.h"

namespace {

struct Game {
    platform::HeadlessBackend* headless;
    std::unique_ptr<platform::Application> app;
    std::shared_ptr<game::GameRoot> root;

    // The game keeps its language choice and counts its starts; a benchmark must not write into
    // the user's home, and every game it measures starts as on a new machine (with a kept
    // folder, enough starts bring up the rating prompt over whatever is measured).
    std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("hs-game-bench-" + std::to_string(::getpid()));

    Game() {
        std::filesystem::remove_all(home);
        platform::DeviceInfo device;
        device.storageRoot = home;
        auto backend = std::make_unique<platform::HeadlessBackend>();
        headless = backend.get();
        app = std::make_unique<platform::Application>(std::move(backend), device);
        root = std::make_shared<game::GameRoot>(*app, game::GameServices::desktop(*app));
        app->stage().addChild(root);
        root->start();
    }
    ~Game() {
        root.reset();
        app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }
};

void BM_StartToFirstPreloaderFrame(benchmark::State& state) {
    platform::Log::setQuiet(true);
    for (auto _ : state) {
        Game game;
        game.app->step();
        benchmark::DoNotOptimize(game.headless->frame().width());
    }
    platform::Log::setQuiet(false);
}
BENCHMARK(BM_StartToFirstPreloaderFrame)->Unit(benchmark::kMillisecond);

void BM_LevelSelectEntranceTickAndFrame(benchmark::State& state) {
    platform::Log::setQuiet(true);
    Game game;
    for (auto _ : state) {
        state.PauseTiming();
        game.root->gotoAndStop("title");
        game.root->gotoAndStop("Levelselect");
        state.ResumeTiming();
        // The transitions last a second (30 ticks); these are the first ten.
        for (int i = 0; i < 10; ++i) {
            game.app->step();
            benchmark::DoNotOptimize(game.headless->frame().width());
        }
    }
    state.SetItemsProcessed(state.iterations() * 10);
    platform::Log::setQuiet(false);
}
BENCHMARK(BM_LevelSelectEntranceTickAndFrame)->Unit(benchmark::kMillisecond);

// With `whole`, every frame is drawn whole into a canvas of its own, as the headless backend
// drew before it drew only what changed: the measure to hold the partial frames against.
void levelFourBusy(benchmark::State& state, bool whole) {
    platform::Log::setQuiet(true);
    Game game;
    for (int n = 0; n < 600 && game.root->currentLabel() != "title"; ++n) game.app->step();
    BusyLevelScene::seedChance();
    game.root->gotoAndStop("level4");
    game.app->steps(40);  // past the entrance
    game::CareLevel* care = game.root->careLevel();
    if (!care) return state.SkipWithError("level 4 has no care level");
    BusyLevelScene::arm(*care);
    platform::BitmapData frame(1280, 768, false);
    platform::SoftwareCanvas canvas(frame);
    double pixels = 0;
    int n = 0;
    for (auto _ : state) {
        if (++n % BusyLevelScene::LOOP_TICKS == 0) BusyLevelScene::arm(*care);
        game.app->step();
        if (whole) {
            game.app->stage().render(canvas);
        } else {
            benchmark::DoNotOptimize(game.headless->frame().width());
            pixels += double(game.headless->drawer().lastPixels());
        }
    }
    if (!whole)
        state.counters["pixels"] =
            pixels / std::max(1.0, double(state.iterations())) / (1280.0 * 768.0);
    platform::Log::setQuiet(false);
}
BENCHMARK_CAPTURE(levelFourBusy, LevelFourBusyTickAndFrame, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(levelFourBusy, LevelFourBusyTickAndWholeFrame, true)
    ->Unit(benchmark::kMillisecond);

void BM_EmptyStageTickAndFrame(benchmark::State& state) {
    auto backend = std::make_unique<platform::HeadlessBackend>();
    platform::HeadlessBackend* headless = backend.get();
    platform::Application app(std::move(backend));
    for (auto _ : state) {
        app.step();
        benchmark::DoNotOptimize(headless->frame().width());
    }
}
BENCHMARK(BM_EmptyStageTickAndFrame)->Unit(benchmark::kMillisecond);

}  // namespace
