// The game root as the leave dialog sees it.
#include "game/GameLeaveHost.h"

#include "game/GameRoot.h"

namespace game {

services::LeaveHost::AdMob* GameLeaveHost::adMob() {
    // The pointer is copied from the root on every call, so a wrapper made after this host was
    // built is picked up. Until then null keeps callers off banner methods that dereference it.
    _banner.adMob = _root.adMob;
    return _banner.adMob ? &_banner : nullptr;
}

void GameLeaveHost::activateSound(bool on) {
    _root.activateSound(on);
}

bool GameLeaveHost::preloaderActive() const {
    return _root.preloaderActive != 0;
}

bool GameLeaveHost::tallybirdInterstitial() const {
    return _root.tallybirdInterstitial;
}

void GameLeaveHost::setTallybirdInterstitial(bool value) {
    _root.tallybirdInterstitial = value;
}

}  // namespace game
