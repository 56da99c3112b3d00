#pragma once

#include <string>
#include <vector>

namespace platform {

// What one ad request asks of the network: the highest content rating the app accepts, the
// treatment tags for young users, and the devices that must be served test ads. Made by an
// AdRequestBuilder; the network keeps it as it was sent.
struct AdRequest {
    // "G", "PG", "T", "MA"; empty leaves the network's default in force.
    std::string maxAdContentRating;
    // The user is below the age of consent of their country.
    bool tagForUnderAgeOfConsent = false;
    // The app is to be treated as directed at children.
    bool tagForChildDirectedTreatment = false;
    // Only non-personalised ads: the user has not allowed interest-based advertising. Networks
    // take this as the "npa=1" extra of the request.
    bool nonPersonalisedAds = false;
    std::vector<std::string> testDevices;

    // One line for logs: rating, tags, the non-personalised choice and the number of test
    // devices.
    std::string describe() const;

    bool operator==(const AdRequest&) const = default;
};

}  // namespace platform
