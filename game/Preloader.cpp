/*
 * Runs the loading bar and decides when the game may leave it. Two clocks start from one delay: a
 * one-shot timer that raises a skip flag, and a frame count that drives the bar but advances only
 * once consent is initialised. A full bar starts a one-second poll, which hands over when the flag
 * is up and the leave dialog reports neither its resume panel nor background mode.
 */
#include "game/Preloader.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/text/TextField.h"

namespace game {

using platform::Event;

Preloader::Preloader(platform::Application& app, platform::EventDispatcher& ticks,
                     GameServices& services, std::function<platform::Sprite*()> bar,
                     int& preloaderActive, std::function<void()> handOver)
    : _app(app),
      _ticks(ticks),
      _services(services),
      _bar(std::move(bar)),
      _preloaderActive(preloaderActive),
      _handOver(std::move(handOver)) {}

// The tick listener captures this object, so it must not outlast it.
Preloader::~Preloader() {
    stopProgressing();
}

void Preloader::start() {
    stopProgressing();
    _progressing =
        _ticks.addEventListener(Event::ENTER_FRAME, [this](Event& e) { progressing(e); });
    totalFrameToLoad = 0;
    frameLoaded = 0;
    percentage = 0;
    delaycount = 5;
    if (platform::Sprite* bar = _bar()) {
        if (auto* text = dynamic_cast<platform::TextField*>(bar->getChildByName("Loader_txt")))
            text->setText("");
        if (platform::DisplayObject* fill = bar->find("loadbar.bar")) fill->setScaleX(0);
    }
    interstitialSkip = 0;
    _preloaderActive = 1;

    timerPreloader = std::make_unique<platform::Timer>(delaycount * 1000.0, 1);
    timerPreloader->addEventListener(platform::Timer::TIMER_COMPLETE,
                                     [this](Event& e) { startGamePreloader(e); });
    timerPreloader->start();
}

void Preloader::progressing(Event&) {
    try {
        if (!_services.consent->isInit()) return;
        // Called on each tick from consent until the bar is full. A throw here leaves the tick
        // uncounted, as the count rises below.
        _services.crossPromotion->initByEvent();
        // At 30 frames a second and a delay of 5 the total is 150, so tick 75 shows 50%. Rounding
        // down keeps tick 149 at 99%.
        totalFrameToLoad = double(_app.stage().frameRate()) * delaycount;
        frameLoaded += 1;
        percentage = frameLoaded / totalFrameToLoad;
        int shown = int(std::floor(percentage * 100));
        if (platform::Sprite* bar = _bar()) {
            if (auto* text = dynamic_cast<platform::TextField*>(bar->find("Loader_txt")))
                text->setText(std::to_string(shown) + "%");
            if (platform::DisplayObject* fill = bar->find("loadbar.bar"))
                fill->setScaleX(percentage);
        }
        if (shown >= 100) {
            // Without this, each later frame would replace the poll timer before its second was
            // up.
            stopProgressing();
            intervalWaitLoadGame = std::make_unique<platform::Timer>(1000, 0);
            intervalWaitLoadGame->addEventListener(platform::Timer::TIMER,
                                                   [this](Event&) { doLoadGame(); });
            intervalWaitLoadGame->start();
        }
    } catch (const std::exception& e) {
        // A bad tick costs that tick only; the bar goes on with the next.
        platform::Log::line(std::string(LOG_TAG) + "preloader tick skipped: " + e.what());
    }
}

void Preloader::startGamePreloader(Event&) {
    _preloaderActive = 0;
    if (timerPreloader) timerPreloader->removeEventListeners(platform::Timer::TIMER_COMPLETE);
    interstitialSkip = 1;
}

void Preloader::doLoadGame() {
    // An early return leaves the poll running, so the same test repeats a second later.
    if (!interstitialSkip || _services.leaveDialog->resumeOn() ||
        _services.leaveDialog->backgroundMode())
        return;
    _preloaderActive = 0;
    // Stopped before the hand-over, so that it happens once.
    if (intervalWaitLoadGame) intervalWaitLoadGame->stop();
    _handOver();
}

void Preloader::stopProgressing() {
    if (_progressing) _ticks.removeEventListener(_progressing);
    _progressing = 0;
}

}  // namespace game
