/*
 * Fills in one AdRequest through chained setters that each return the builder itself. The request
 * is never reset, so settings carry over into later build() copies.
 */
#include "platform/ads/AdRequestBuilder.h"

#include <algorithm>

namespace platform {

AdRequestBuilder& AdRequestBuilder::setMaxAdContentRating(std::string rating) {
    _request.maxAdContentRating = std::move(rating);
    return *this;
}

AdRequestBuilder& AdRequestBuilder::tagForUnderAgeOfConsent(bool tag) {
    _request.tagForUnderAgeOfConsent = tag;
    return *this;
}

AdRequestBuilder& AdRequestBuilder::tagForChildDirectedTreatment(bool tag) {
    _request.tagForChildDirectedTreatment = tag;
    return *this;
}

AdRequestBuilder& AdRequestBuilder::setNonPersonalisedAds(bool nonPersonalised) {
    _request.nonPersonalisedAds = nonPersonalised;
    return *this;
}

AdRequestBuilder& AdRequestBuilder::addTestDevice(std::string deviceId) {
    auto& devices = _request.testDevices;
    // The search compares deviceId before the move gives its contents away; adding "a", "b", "a"
    // leaves "a", "b".
    if (std::find(devices.begin(), devices.end(), deviceId) == devices.end())
        devices.push_back(std::move(deviceId));
    return *this;
}

}  // namespace platform
