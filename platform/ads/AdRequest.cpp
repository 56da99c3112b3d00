/*
 * Renders a request as one log line; a default request gives "rating=- testDevices=0".
 */
#include "platform/ads/AdRequest.h"

namespace platform {

std::string AdRequest::describe() const {
    std::string s = "rating=" + (maxAdContentRating.empty() ? "-" : maxAdContentRating);
    if (tagForUnderAgeOfConsent) s += " underAgeOfConsent";
    if (tagForChildDirectedTreatment) s += " childDirected";
    if (nonPersonalisedAds) s += " npa=1";
    // Only the count is written, so the line carries no device identifiers.
    s += " testDevices=" + std::to_string(testDevices.size());
    return s;
}

}  // namespace platform
