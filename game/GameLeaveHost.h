// The game root as the leave dialog sees it.
#pragma once

#include "game/Advertising.h"
#include "services/LeaveHost.h"

namespace game {

class GameRoot;

// The game root as the leave dialog sees it: its sound switch, its two flags, and the ad
// wrapper's banner.
class GameLeaveHost : public services::LeaveHost {
  public:
    explicit GameLeaveHost(GameRoot& root) : _root(root) {}

    // The root's `adMob`, once the start-up has made the wrapper.
    AdMob* adMob() override;
    void activateSound(bool on) override;
    bool preloaderActive() const override;
    bool tallybirdInterstitial() const override;
    void setTallybirdInterstitial(bool value) override;

  private:
    struct Banner : AdMob {
        Advertising* adMob = nullptr;
        bool isSupported() const override { return adMob->isSupported(); }
        void setVisibility(bool visible) override { adMob->setVisibility(visible); }
    };
    GameRoot& _root;
    Banner _banner;
};

}  // namespace game
