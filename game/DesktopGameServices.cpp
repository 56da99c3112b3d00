/*
 * Connects the game's service calls to the privacy start-up, the texts, the ad wrapper and the
 * leave dialog. The wrapper and the dialog can be created in either order, because whichever comes
 * second hands the wrapper to the leave host. Until the wrapper exists, an ad request is answered
 * by a failure event on this object's own dispatcher, and a visibility change does nothing. The
 * cross-promotion calls here only write to the log.
 */
#include "game/DesktopGameServices.h"

#include "game/GameRoot.h"
#include "localization/LocalizationGAMETITLE.h"
#include "platform/core/Log.h"
#include "privacy/BootUp.h"

namespace game {

DesktopGameServices::~DesktopGameServices() {
    // The dialog may still be on the display; it must go while the wrapper and the root it
    // talks to are still here.
    if (_leaveUi && _leaveUi->parent()) _leaveUi->parent()->removeChild(_leaveUi.get());
    // Removes the source only if it is still this object's own, so one installed later stays in
    // place and no pointer to the dying _consent is left behind.
    if (services::ConsentSource::installed() == &_consent)
        services::ConsentSource::install(nullptr);
}

platform::DisplayObjectPtr DesktopGameServices::initBootUp(GameRoot& root) {
    _root = &root;
    std::shared_ptr<privacy::BootUp> boot = privacy::BootUp::init();
    services::ConsentSource::install(&_consent);
    return boot;
}

bool DesktopGameServices::isInit() {
    return privacy::BootUp::instance().isInit();
}

void DesktopGameServices::addConfigBtn(platform::DisplayContainer& holder) {
    // A holder that is not a Sprite gets no button and no message.
    if (auto* sprite = dynamic_cast<platform::Sprite*>(&holder))
        privacy::BootUp::instance().addConfigBtn(*sprite);
}

void DesktopGameServices::createDictionary() {
    LocalizationGAMETITLE::INS();
}

std::string DesktopGameServices::locText(const std::string& key) {
    return LocalizationGAMETITLE::INS().getTxt(key).value_or(key);
}

void DesktopGameServices::createAdMob(platform::Stage& stage, const AdMobSettings& s) {
    _adMob = std::make_unique<services::AdMobAsV3>(
        stage, s.androidBanner, s.androidInterstitial, s.iosBanner, s.iosInterstitial, int(s.width),
        int(s.height), s.childDirected, s.testMode, s.preloadInterstitial);
    // A dialog made earlier was given a null wrapper or the one just replaced, so its host has to
    // be told of the new one.
    if (_leaveHost) _leaveHost->setAdMob(_adMob.get());
}

void DesktopGameServices::showInterstitialAd(bool withCurtain) {
    if (_adMob) return _adMob->showInterstitialAd(withCurtain);
    // Without a wrapper the request fails as a missing ad does, on the next tick.
    _app.delayedCall(0, [this] { _adEvents.dispatch(FAILED_LOAD); });
}

void DesktopGameServices::setVisibility(bool visible) {
    if (_adMob) _adMob->setVisibility(visible);
}

void DesktopGameServices::tallyBirdInit(GameRoot&, const std::string&) {
    platform::Log::line("[GameServices] no cross-promotion client in this build");
}

void DesktopGameServices::showMoreGamesApp(GameRoot&) {
    platform::Log::line("[GameServices] more games: no cross-promotion client in this build");
}

void DesktopGameServices::createLeaveUi(platform::Stage& stage, GameRoot& root) {
    if (_leaveUi) return;
    _leaveHost = std::make_unique<GameLeaveHost>(root);
    _leaveHost->setAdMob(_adMob.get());
    _leaveUi = std::make_shared<services::LeaveUi>(stage, *_leaveHost);
}

}  // namespace game
