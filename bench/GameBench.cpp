// The game's start and a busy screen: from an empty application to the first frame of the
// preloader (library load, services, the preloader drawn once), and one tick plus one frame of
// the level select while its buttons zoom and burst in.

#include <benchmark/benchmark.h>

#include <memory>

#include "game/DesktopGameServices.h"
#include "game/GameRoot.h"
#include "platform/Application.h"
#include "platform/HeadlessBackend.h"
#include "platform/Log.h"

namespace {

struct Game {
    platform::HeadlessBackend* headless;
    std::unique_ptr<platform::Application> app;
    std::shared_ptr<game::GameRoot> root;

    Game() {
        auto backend = std::make_unique<platform::HeadlessBackend>();
        headless = backend.get();
        app = std::make_unique<platform::Application>(std::move(backend));
        root = std::make_shared<game::GameRoot>(*app,
                                                std::make_unique<game::DesktopGameServices>(*app));
        app->stage().addChild(root);
        root->start();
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

}  // namespace
