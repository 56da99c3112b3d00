#pragma once

#include <string>

#include "platform/ads/AdRequest.h"

namespace platform {

// Collects the settings of one ad request; build() may be called more than once.
class AdRequestBuilder {
  public:
    AdRequestBuilder& setMaxAdContentRating(std::string rating);
    AdRequestBuilder& tagForUnderAgeOfConsent(bool tag);
    AdRequestBuilder& tagForChildDirectedTreatment(bool tag);
    AdRequestBuilder& setNonPersonalisedAds(bool nonPersonalised);
    // A device already named is not added twice.
    AdRequestBuilder& addTestDevice(std::string deviceId);
    AdRequest build() const { return _request; }

  private:
    AdRequest _request;
};

}  // namespace platform
