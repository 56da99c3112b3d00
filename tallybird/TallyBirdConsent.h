#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace tallybird {

// The consent values the client reads: whether interest-based advertising is allowed, the
// advertising identifier and the value "int_age". By default they come from the game's consent
// start-up and privacy controller; tests hand the client other answers.
class TallyBirdConsent {
  public:
    virtual ~TallyBirdConsent() = default;

    // Whether the application carries the consent layer (this game does).
    virtual bool hasConsentLayer() const { return true; }
    // False before the consent start-up exists.
    virtual bool isIBA() const;
    // None when there is no identifier (a desktop has none).
    virtual std::optional<std::string> advertiserId() const;
    // Empty before the privacy controller exists.
    virtual platform::Value intAge() const;
};

}  // namespace tallybird
