// What a frame costs in the desktop window when nothing on it changed, against one that did:
// the still title screen and level select of the game in an SdlBackend on SDL's off-screen
// video driver with its software renderer (so it needs no display). An unchanged frame is the
// description of the stage and its comparison with the frame drawn last; a changed one adds
// composing the whole screen and presenting it. The "drawn" counter is the share of presents
// (or of whole ticks) that drew a frame.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/GameRoot.h"
#include "platform/app/Application.h"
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
        // A window without a display or a GPU, and no sound card.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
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
