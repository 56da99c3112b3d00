#include "game/DesktopGameServices.h"

#include "game/GameRoot.h"
#include "platform/Log.h"

namespace game {

platform::DisplayObjectPtr DesktopGameServices::initBootUp(GameRoot& root) {
    _root = &root;
    platform::Log::line(
        "[GameServices] no consent start-up in this build: consent is taken as "
        "settled");
    return nullptr;
}

bool DesktopGameServices::isInit() {
    // The consent start-up shows the preloader's progress face once consent is settled; with
    // none to run, that happens at the first question.
    if (!_barShown && _root) {
        _barShown = true;
        if (platform::Sprite* bar = _root->bar_content()) bar->gotoAndStop(1);
    }
    return true;
}

void DesktopGameServices::addConfigBtn(platform::DisplayContainer&) {
    if (_configLogged) return;
    _configLogged = true;
    platform::Log::line("[GameServices] no consent settings button in this build");
}

void DesktopGameServices::createDictionary() {
    platform::Log::line("[GameServices] no game dictionary in this build: texts show their keys");
}

void DesktopGameServices::createAdMob(platform::Stage&, const AdMobSettings&) {
    platform::Log::line("[GameServices] no advertising in this build: ads not supported");
}

void DesktopGameServices::showInterstitialAd(bool) {
    // Not supported, so the game never asks; should it, the request fails as a missing ad does.
    _app.delayedCall(0, [this] { _adEvents.dispatch(FAILED_LOAD); });
}

void DesktopGameServices::tallyBirdInit(GameRoot&, const std::string&) {
    platform::Log::line("[GameServices] no cross-promotion client in this build");
}

void DesktopGameServices::showMoreGamesApp(GameRoot&) {
    platform::Log::line("[GameServices] more games: no cross-promotion client in this build");
}

void DesktopGameServices::createLeaveUi(platform::Stage&, GameRoot&) {
    platform::Log::line("[GameServices] no leave dialog in this build: no resume panel");
}

}  // namespace game
