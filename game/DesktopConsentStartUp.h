// The consent start-up of this build: the consent and privacy layer, which also tells the
// advertising wrapper what the player agreed to.
#pragma once

#include "game/BootUpConsent.h"
#include "game/ConsentStartUp.h"

namespace game {

class DesktopConsentStartUp : public ConsentStartUp {
  public:
    DesktopConsentStartUp() = default;
    ~DesktopConsentStartUp() override;
    DesktopConsentStartUp(const DesktopConsentStartUp&) = delete;
    DesktopConsentStartUp& operator=(const DesktopConsentStartUp&) = delete;

    platform::DisplayObjectPtr initBootUp(GameRoot& root) override;
    bool isInit() override;
    void addConfigBtn(platform::DisplayContainer& holder) override;

  private:
    BootUpConsent _consent;
};

}  // namespace game
