// The cross-promotion seam of this build: the maker's cross-promotion client (TallyBird) with
// its more-games screen and house interstitials against the promotion server of the settings.
#pragma once

#include "game/CrossPromotion.h"

namespace game {

class TallyBirdAdapter : public CrossPromotion {
  public:
    void tallyBirdInit(platform::DisplayContainer& root, const std::string& gameKey) override;
    platform::EventDispatcher& tallyBirdDispatcher() override;
    void initByEvent() override;
    void showMoreGamesApp(platform::DisplayObject& onScreen) override;
    void showInterstitialAds(platform::DisplayObject& onScreen, int delayMs) override;
    // The banner is placed by its holder on the screen; nothing to do here yet.
    void showBanner(platform::DisplayContainer& holder) override;
    bool coversGame() override;
};

}  // namespace game
