#pragma once

#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/core/EventDispatcher.h"

namespace platform {

// A video ad that grants a reward once watched. Signals (AdEvent): LOADED, ERROR (with the
// code), OPENED, VIDEO_STARTED, REWARD (amount and type), CLOSED, LEFT_APPLICATION.
class AdRewardedVideo : public EventDispatcher {
  public:
    // False when the network refused the call.
    virtual bool load(const std::string& adUnitId, const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // False when none is loaded.
    virtual bool show() = 0;
};

}  // namespace platform
