// The cross-promotion seam of this build, over the client.
#include "game/DesktopCrossPromotion.h"

#include "game/GameRoot.h"
#include "platform/app/Application.h"
#include "tallybird/TallyBird.h"

namespace game {

// The client's display root is the stage: the screens read the visible area from it.
void DesktopCrossPromotion::tallyBirdInit(GameRoot&, const std::string& gameKey) {
    tallybird::TallyBird::init(platform::Application::instance().stage(), gameKey);
}

platform::EventDispatcher& DesktopCrossPromotion::tallyBirdDispatcher() {
    return tallybird::TallyBird::DISPACHER();
}

void DesktopCrossPromotion::initByEvent() {
    tallybird::TallyBird::initByEvent();
}

void DesktopCrossPromotion::showMoreGamesApp(GameRoot& root) {
    tallybird::TallyBird::showMoreGamesApp(root);
}

void DesktopCrossPromotion::showInterstitialAds(GameRoot& root, int delayMs) {
    tallybird::TallyBird::showInterstitialAds(root, delayMs);
}

void DesktopCrossPromotion::showBanner(platform::DisplayContainer&) {}

}  // namespace game
