#pragma once

#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/core/EventDispatcher.h"

namespace platform {

// A strip ad of an AdNetwork, drawn by the network over the app. Signals (AdEvent): LOADED,
// ERROR (with the code), OPENED, CLOSED, LEFT_APPLICATION. Sizes are in device pixels and known
// once LOADED has come.
class AdBannerView : public EventDispatcher {
  public:
    // The network's smart size: the full width of the screen, a height the network picks.
    enum class Size { SmartBanner };
    enum class HorizontalAlign { Left, Center, Right };
    enum class VerticalAlign { Top, Bottom };

    virtual void setAdUnitId(const std::string& id) = 0;
    virtual const std::string& adUnitId() const = 0;
    // False when the network refused the call.
    virtual bool load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void setAlignment(HorizontalAlign horizontal, VerticalAlign vertical) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool visible() const = 0;
    // Takes the banner off the screen; a later load brings a new one.
    virtual void destroy() = 0;
    virtual int widthInPixels() const = 0;
    virtual int heightInPixels() const = 0;
};

}  // namespace platform
