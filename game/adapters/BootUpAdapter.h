// The consent start-up of this build: privacy::BootUp, the consent and privacy layer. It is also
// what the advertising wrapper reads the player's answers from.
#pragma once

#include "game/ConsentStartUp.h"
#include "services/ConsentSource.h"

namespace game {

class BootUpAdapter : public ConsentStartUp, public services::ConsentSource {
  public:
    platform::DisplayObjectPtr initBootUp(platform::DisplayContainer& root) override;
    // Consent is settled (both seams ask the same).
    bool isInit() override;
    bool isInit() const override;
    void addConfigBtn(platform::DisplayContainer& holder) override;

    // What the advertising wrapper reads; null until initBootUp has made the consent start-up.
    services::ConsentSource* adConsent() { return _started ? this : nullptr; }

    bool isIBA() const override;
    bool isCoppa() const override;
    bool isCoppaEU() const override;
    std::string getContentRating() const override;
    platform::EventDispatcher& consentEvents() override;

  private:
    bool _started = false;
};

}  // namespace game
