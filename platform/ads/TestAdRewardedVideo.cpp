/*
 * Runs a rewarded test video, whose length is counted in stage frames and not on the clock. show()
 * spends the loaded ad, turns the seconds into ticks and puts up the card; its frame event then
 * drives tick(), which updates the countdown and sends REWARD at the last tick. Closing earlier
 * removes the card, so no further tick can grant anything. As with the other ads, the object must
 * be owned by a shared_ptr for its callbacks to find it.
 */
#include "platform/ads/TestAdRewardedVideo.h"

#include <cmath>

#include "platform/ads/AdEvent.h"
#include "platform/ads/TestAdArt.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/display/PointerEvent.h"

namespace platform {

TestAdRewardedVideo::TestAdRewardedVideo(std::shared_ptr<TestAdSettings> settings)
    : _settings(std::move(settings)) {}

TestAdRewardedVideo::~TestAdRewardedVideo() {
    if (_card && _card->parent() && Application::current())
        _card->parent()->removeChild(_card.get());
}

bool TestAdRewardedVideo::load(const std::string& adUnitId, const AdRequest& request) {
    _adUnitId = adUnitId;
    _settings->requests.push_back({"rewarded", adUnitId, request});
    Application* app = Application::current();
    if (!app || adUnitId.empty() || !_settings->rewardedVideoSupported) {
        Log::line("[Platform] test ads: rewarded video load refused (no unit id or unsupported)");
        return false;
    }
    int code = _settings->outcome();
    bool nonPersonalised = request.nonPersonalisedAds;
    std::weak_ptr<TestAdRewardedVideo> self = weak_from_this();
    app->delayedCall(_settings->loadDelayMs, [self, code, nonPersonalised] {
        if (auto ad = self.lock()) ad->answer(code, nonPersonalised);
    });
    return true;
}

void TestAdRewardedVideo::answer(int errorCode, bool nonPersonalised) {
    if (errorCode >= 0) {
        AdEvent e{AdEvent::ERROR, errorCode};
        dispatchEvent(e);
        return;
    }
    _loaded = true;
    _nonPersonalised = nonPersonalised;
    dispatch(AdEvent::LOADED);
}

bool TestAdRewardedVideo::show() {
    Application* app = Application::current();
    if (!_loaded || _card || !app) return false;
    _loaded = false;
    _rewarded = false;
    _ticksPlayed = 0;
    // No real countdown value is negative, so the first tick always writes the text.
    _secondsShown = -1;
    // 5 seconds at 30 frames per second make 150 ticks. The minimum of 1 lets a video of zero
    // seconds still start and grant its reward on its first tick.
    _ticksTotal =
        std::max(1, int(std::lround(_settings->rewardedSeconds * app->stage().frameRate())));
    _card = TestAdArt::rewardedVideo(_adUnitId, _nonPersonalised);
    // Points into the card without owning it, so close() clears it together with the card.
    _countdown = _card->child<TextField>("countdown_txt");
    std::weak_ptr<TestAdRewardedVideo> self = weak_from_this();
    _card->find("close_btn")->addEventListener(PointerEvent::CLICK, [self](Event&) {
        if (auto ad = self.lock()) ad->close();
    });
    _card->find("body")->addEventListener(PointerEvent::CLICK, [self](Event&) {
        if (auto ad = self.lock()) ad->tapBody();
    });
    _card->addEventListener(Event::ENTER_FRAME, [self](Event&) {
        if (auto ad = self.lock()) ad->tick();
    });
    TestAdArt::keepOnTop(*_card);
    app->stage().addChild(_card);
    dispatch(AdEvent::OPENED);
    return true;
}

// Once the reward is granted the card stays up, but ticks no longer do anything.
void TestAdRewardedVideo::tick() {
    if (_rewarded || !_card) return;
    if (_ticksPlayed == 0) dispatch(AdEvent::VIDEO_STARTED);
    ++_ticksPlayed;
    int fps = Application::current() ? Application::current()->stage().frameRate() : 30;
    // Rounds up, so a started second still counts. With 150 ticks at 30 per second, tick 1 gives
    // 178 / 30 = 5, tick 30 gives 149 / 30 = 4 and tick 150 gives 29 / 30 = 0.
    int seconds = (_ticksTotal - _ticksPlayed + fps - 1) / fps;
    if (seconds != _secondsShown && _countdown) {
        _secondsShown = seconds;
        _countdown->setText(seconds > 0 ? "Reward in " + std::to_string(seconds)
                                        : "Reward granted: close the video");
    }
    if (_ticksPlayed < _ticksTotal) return;
    // Set before the event goes out, so one show grants at most one reward.
    _rewarded = true;
    AdEvent e{AdEvent::REWARD, 0, REWARD_AMOUNT, REWARD_TYPE};
    dispatchEvent(e);
}

void TestAdRewardedVideo::close() {
    if (!_card) return;
    auto card = std::move(_card);
    _countdown = nullptr;
    if (card->parent()) card->parent()->removeChild(card.get());
    dispatch(AdEvent::CLOSED);
}

// A tap does not close the card; with the setting on, listeners hear LEFT_APPLICATION before the
// application is deactivated.
void TestAdRewardedVideo::tapBody() {
    if (!_settings->tapLeavesApplication) return;
    dispatch(AdEvent::LEFT_APPLICATION);
    if (Application* app = Application::current()) app->deactivate();
}

}  // namespace platform
