#pragma once

#include "services/ConsentSource.h"

namespace game {

// The consent start-up as the advertising wrapper reads it.
class BootUpConsent : public services::ConsentSource {
  public:
    bool isInit() const override;
    bool isIBA() const override;
    bool isCoppa() const override;
    bool isCoppaEU() const override;
    std::string getContentRating() const override;
    platform::EventDispatcher& consentEvents() override;
};

}  // namespace game
