// The cross-promotion seam of this build, which has no cross-promotion client: it says so in
// the log, its dispatcher never sends, and the final screen keeps its banner holder empty.
#pragma once

#include "game/CrossPromotion.h"

namespace game {

class DesktopCrossPromotion : public CrossPromotion {
  public:
    void tallyBirdInit(GameRoot& root, const std::string& gameKey) override;
    platform::EventDispatcher& tallyBirdDispatcher() override { return _tallyBird; }
    void initByEvent() override;
    void showMoreGamesApp(GameRoot& root) override;
    void showInterstitialAds(GameRoot& root, int delayMs) override;
    void showBanner(platform::DisplayContainer& holder) override;

  private:
    platform::EventDispatcher _tallyBird;
};

}  // namespace game
