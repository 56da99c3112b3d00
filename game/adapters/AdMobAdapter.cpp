// The advertising wrapper of this build over services::AdMobAsV3.
#include "game/adapters/AdMobAdapter.h"

namespace game {

void AdMobAdapter::createAdMob(platform::Stage& stage, const AdMobSettings& s) {
    _adMob = std::make_unique<services::AdMobAsV3>(
        stage, s.androidBanner, s.androidInterstitial, s.iosBanner, s.iosInterstitial, int(s.width),
        int(s.height), s.childDirected, s.testMode, s.preloadInterstitial, "", "", "",
        _consent->adConsent());
}

void AdMobAdapter::showInterstitialAd(bool withCurtain) {
    if (_adMob) return _adMob->showInterstitialAd(withCurtain);
    // Without a wrapper the request fails as a missing ad does, on the next tick.
    _app.delayedCall(0, [this] { _adEvents.dispatch(FAILED_LOAD); });
}

void AdMobAdapter::setVisibility(bool visible) {
    if (_adMob) _adMob->setVisibility(visible);
}

}  // namespace game
