// The cross-promotion seam of this build, without a client.
#include "game/DesktopCrossPromotion.h"

#include "platform/core/Log.h"

namespace game {

void DesktopCrossPromotion::tallyBirdInit(GameRoot&, const std::string&) {
    platform::Log::line("[GameServices] no cross-promotion client in this build");
}

void DesktopCrossPromotion::initByEvent() {}

void DesktopCrossPromotion::showMoreGamesApp(GameRoot&) {
    platform::Log::line("[GameServices] more games: no cross-promotion client in this build");
}

void DesktopCrossPromotion::showInterstitialAds(GameRoot&, int) {}

void DesktopCrossPromotion::showBanner(platform::DisplayContainer&) {}

}  // namespace game
