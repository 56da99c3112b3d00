#pragma once

#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/core/EventDispatcher.h"

namespace platform {

// A full-screen ad of an AdNetwork. Signals (AdEvent): LOADED, ERROR (with the code), OPENED,
// CLOSED, LEFT_APPLICATION. A shown ad is used up: the next one needs a new load.
class AdInterstitial : public EventDispatcher {
  public:
    virtual void setAdUnitId(const std::string& id) = 0;
    virtual const std::string& adUnitId() const = 0;
    // Starts a load. False when the network refused the call; LOADED or ERROR follow otherwise.
    virtual bool load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Opens the loaded ad over everything the app shows; false when none is loaded.
    virtual bool show() = 0;
};

}  // namespace platform
