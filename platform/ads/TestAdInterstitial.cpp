/*
 * Runs a full-screen test ad: a load is answered after a delay, show() spends the loaded ad and
 * puts its card on the stage, and the close control and the back key both end in close(). While
 * the card is up, a key listener sits on the stage as well, and it has to go whenever the card
 * goes. The object must be owned by a shared_ptr, because its callbacks hold weak pointers to it.
 */
#include "platform/ads/TestAdInterstitial.h"

#include "platform/ads/AdEvent.h"
#include "platform/ads/TestAdArt.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/display/KeyEvent.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Stage.h"

namespace platform {

TestAdInterstitial::TestAdInterstitial(std::shared_ptr<TestAdSettings> settings)
    : _settings(std::move(settings)) {}

TestAdInterstitial::~TestAdInterstitial() {
    Application* app = Application::current();
    // The stage can outlive the ad, and the listener swallows the back key before it checks
    // whether the ad still exists. Left in place, it would keep the key from the game.
    if (_backKey && app) app->stage().removeEventListener(_backKey);
    if (_card && _card->parent() && app) _card->parent()->removeChild(_card.get());
}

bool TestAdInterstitial::load(const AdRequest& request) {
    _settings->requests.push_back({"interstitial", _adUnitId, request});
    Application* app = Application::current();
    if (!app || _adUnitId.empty() || !_settings->interstitialSupported) {
        Log::line("[Platform] test ads: interstitial load refused (no unit id or unsupported)");
        return false;
    }
    int code = _settings->outcome();
    bool nonPersonalised = request.nonPersonalisedAds;
    std::weak_ptr<TestAdInterstitial> self = weak_from_this();
    app->delayedCall(_settings->loadDelayMs, [self, code, nonPersonalised] {
        if (auto ad = self.lock()) ad->answer(code, nonPersonalised);
    });
    return true;
}

// An error leaves an ad loaded earlier untouched.
void TestAdInterstitial::answer(int errorCode, bool nonPersonalised) {
    if (errorCode >= 0) {
        AdEvent e{AdEvent::ERROR, errorCode};
        dispatchEvent(e);
        return;
    }
    _loaded = true;
    _nonPersonalised = nonPersonalised;
    dispatch(AdEvent::LOADED);
}

bool TestAdInterstitial::show() {
    Application* app = Application::current();
    if (!_loaded || _card || !app) return false;
    // Spent even when the show fails below, so each attempt from here on needs a new load.
    _loaded = false;
    if (_settings->showFails) {
        Log::line("[Platform] test ads: the loaded interstitial refused to show");
        return false;
    }
    _card = TestAdArt::interstitial(_adUnitId, _nonPersonalised);
    // The card's listeners are owned by the card, which this object owns; strong pointers in them
    // would form a cycle.
    std::weak_ptr<TestAdInterstitial> self = weak_from_this();
    _card->find("close_btn")->addEventListener(PointerEvent::CLICK, [self](Event&) {
        if (auto ad = self.lock()) ad->close();
    });
    _card->find("body")->addEventListener(PointerEvent::CLICK, [self](Event&) {
        if (auto ad = self.lock()) ad->tapBody();
    });
    TestAdArt::keepOnTop(*_card);
    // As on a phone, the back key closes the full-screen ad and goes no further: the game
    // underneath never hears it.
    _backKey = app->stage().addEventListener(
        KeyEvent::KEY_DOWN,
        [self](Event& e) {
            auto* key = dynamic_cast<KeyEvent*>(&e);
            if (!key || key->keyCode() != Keyboard::BACK) return;
            // Stops the default action, which in Application::handle is to exit. Other keys have
            // already returned and travel on to the game.
            e.preventDefault();
            e.stopImmediatePropagation();
            if (auto ad = self.lock()) ad->close();
        },
        false, BACK_KEY_PRIORITY);
    app->stage().addChild(_card);
    dispatch(AdEvent::OPENED);
    // The app may have put its own things on top while it heard the opening.
    if (_card && _card->parent()) _card->parent()->bringToFront(_card.get());
    return true;
}

// Does nothing without a card, so CLOSED is sent once per card. The member is emptied before the
// event, which lets a listener show another loaded ad at once.
void TestAdInterstitial::close() {
    if (!_card) return;
    if (Application* app = Application::current()) app->stage().removeEventListener(_backKey);
    _backKey = 0;
    auto card = std::move(_card);
    if (card->parent()) card->parent()->removeChild(card.get());
    dispatch(AdEvent::CLOSED);
}

void TestAdInterstitial::tapBody() {
    if (!_settings->tapLeavesApplication) return;
    dispatch(AdEvent::LEFT_APPLICATION);
    if (Application* app = Application::current()) app->deactivate();
}

}  // namespace platform
