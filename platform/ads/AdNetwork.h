#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdBannerView.h"
#include "platform/ads/AdInterstitial.h"
#include "platform/ads/AdRewardedVideo.h"

namespace platform {

// The advertising extension as the game sees it: which kinds of ads work here, and the ad
// objects. Objects made before initialise() load nothing.
class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    virtual bool isSupported() const = 0;
    virtual bool isInterstitialSupported() const = 0;
    virtual bool isRewardedVideoSupported() const = 0;
    virtual void initialise(const std::string& applicationId) = 0;
    virtual bool initialised() const = 0;

    virtual std::shared_ptr<AdInterstitial> createInterstitial() = 0;
    virtual std::shared_ptr<AdBannerView> createBannerView(AdBannerView::Size size) = 0;
    virtual std::shared_ptr<AdRewardedVideo> createRewardedVideo() = 0;
};

}  // namespace platform
