// The cross-promotion seam of this build, over the client.
#include "game/adapters/TallyBirdAdapter.h"

#include "platform/app/Application.h"
#include "tallybird/TallyBird.h"
#include "tallybird/TallyBirdState.h"

namespace game {

// The client's display root is the stage: the screens read the visible area from it.
void TallyBirdAdapter::tallyBirdInit(platform::DisplayContainer&, const std::string& gameKey) {
    tallybird::TallyBird::init(platform::Application::instance().stage(), gameKey);
}

platform::EventDispatcher& TallyBirdAdapter::tallyBirdDispatcher() {
    return tallybird::TallyBird::DISPACHER();
}

void TallyBirdAdapter::initByEvent() {
    tallybird::TallyBird::initByEvent();
}

void TallyBirdAdapter::showMoreGamesApp(platform::DisplayObject& onScreen) {
    tallybird::TallyBird::showMoreGamesApp(onScreen);
}

void TallyBirdAdapter::showInterstitialAds(platform::DisplayObject& onScreen, int delayMs) {
    tallybird::TallyBird::showInterstitialAds(onScreen, delayMs);
}

void TallyBirdAdapter::showBanner(platform::DisplayContainer&) {}

bool TallyBirdAdapter::coversGame() {
    tallybird::TallyBirdState& s = tallybird::TallyBird::state();
    return (s.moreGames && s.moreGames->shown()) ||
           (s.interstitials && s.interstitials->view().onScreen());
}

}  // namespace game
