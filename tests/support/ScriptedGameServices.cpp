// Services a test scripts, in place of the real ones around the game.
#include "tests/support/ScriptedGameServices.h"

#include <algorithm>

#include "platform/display/Sprite.h"

namespace game_tests {

ScriptedGameServices::ScriptedGameServices(platform::Application& app) : _app(app) {}

// Both listeners capture this object, so they must go before it does; the application has to
// outlive it.
ScriptedGameServices::~ScriptedGameServices() {
    _app.removeEventListener(_deactivate);
    _app.removeEventListener(_activate);
}

game::GameServices ScriptedGameServices::set(
    const std::shared_ptr<ScriptedGameServices>& services) {
    return {services, services, services, services, services, services, services};
}

// Matches the whole recorded text, arguments included: "showInterstitialAd(true)" is found where
// "showInterstitialAd" alone is not.
bool ScriptedGameServices::called(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Keeps the root for isInit, which looks for the preloader's bar under it.
platform::DisplayObjectPtr ScriptedGameServices::initBootUp(platform::DisplayContainer& root) {
    _display = &root;
    calls.push_back("initBootUp");
    return nullptr;
}

bool ScriptedGameServices::isInit() {
    if (consentSettled && !_barShown && _display) {
        // Set before the search, so the bar is sent to frame 1 at most once, even if it was not
        // found.
        _barShown = true;
        if (auto* bar = dynamic_cast<platform::Sprite*>(_display->find("preloader.bar_content")))
            bar->gotoAndStop(1);
    }
    return consentSettled;
}

void ScriptedGameServices::createAdMob(platform::Stage&, const AdMobSettings& settings) {
    calls.push_back("createAdMob(" + settings.androidBanner + ")");
}

void ScriptedGameServices::showInterstitialAd(bool withCurtain) {
    calls.push_back(withCurtain ? "showInterstitialAd(true)" : "showInterstitialAd(false)");
    // A pending request is left for the test to end through finishAd.
    if (adOutcome == AdOutcome::Pending) return;
    // Copied now, so a test that changes adOutcome during the delay does not alter this request's
    // answer.
    AdOutcome outcome = adOutcome;
    // The wrapper answers on a later tick, after its curtain.
    _app.delayedCall(100, [this, outcome] { finishAd(outcome); });
}

// Any outcome but Failed is announced as a dismissed screen.
void ScriptedGameServices::finishAd(AdOutcome outcome) {
    _ads.dispatch(outcome == AdOutcome::Failed ? FAILED_LOAD : SCREEN_DISMISSED);
}

void ScriptedGameServices::initByEvent() {
    // Recorded once however often the game calls it, unlike the other calls.
    if (!called("initByEvent")) calls.push_back("initByEvent");
}

void ScriptedGameServices::createRateBox(const std::optional<std::string>& argument) {
    calls.push_back(argument ? "createRateBox(\"" + *argument + "\")" : "createRateBox()");
}

void ScriptedGameServices::createLeaveUi(platform::Stage&, services::LeaveHost& host) {
    calls.push_back("createLeaveUi");
    _leaveHost = &host;
    // A trip raises the resume panel unless the preloader is active or the host has flagged an
    // interstitial. Returning clears that flag, so the next trip raises the panel unless it is set
    // again; the panel itself stays up until the test taps it.
    _deactivate = _app.addEventListener(platform::Event::DEACTIVATE, [this](platform::Event&) {
        inBackground = true;
        if (!_leaveHost->preloaderActive() && !_leaveHost->tallybirdInterstitial())
            resumePanel = true;
    });
    _activate = _app.addEventListener(platform::Event::ACTIVATE, [this](platform::Event&) {
        inBackground = false;
        _leaveHost->setTallybirdInterstitial(false);
    });
}

}  // namespace game_tests
