#pragma once

#include <functional>
#include <memory>

#include "game/GameServices.h"
#include "platform/app/Application.h"
#include "platform/app/Timer.h"
#include "platform/core/Event.h"
#include "platform/core/EventDispatcher.h"
#include "platform/display/Sprite.h"

namespace game {

// Screen 1's progress: the bar that fills over five seconds' worth of ticks once consent is
// settled, the five-second start timer, and the one-second hand-over check that waits for both,
// for the resume panel to be gone and for the application to be in the foreground.
class Preloader {
  public:
    static constexpr const char* LOG_TAG = "[Game] ";

    // `ticks` is where the per-tick signal arrives (the game root); `bar` finds `bar_content`
    // while screen 1 shows; `preloaderActive` is the root's flag; `handOver` shows the title.
    Preloader(platform::Application& app, platform::EventDispatcher& ticks, GameServices& services,
              std::function<platform::Sprite*()> bar, int& preloaderActive,
              std::function<void()> handOver);
    ~Preloader();
    Preloader(const Preloader&) = delete;
    Preloader& operator=(const Preloader&) = delete;

    // The preloader's part of the start-up: the per-tick handler, the counters, an empty bar,
    // and the five-second timer started.
    void start();

    void progressing(platform::Event& event);
    void startGamePreloader(platform::Event& event);
    void doLoadGame();

    double totalFrameToLoad = 0;
    double frameLoaded = 0;
    double percentage = 0;
    int delaycount = 5;
    int interstitialSkip = 0;
    std::unique_ptr<platform::Timer> timerPreloader;
    // The repeating one-second hand-over check, while it runs.
    std::unique_ptr<platform::Timer> intervalWaitLoadGame;

  private:
    void stopProgressing();

    platform::Application& _app;
    platform::EventDispatcher& _ticks;
    GameServices& _services;
    std::function<platform::Sprite*()> _bar;
    int& _preloaderActive;
    std::function<void()> _handOver;
    platform::ListenerId _progressing = 0;
};

}  // namespace game
