#pragma once

#include <string>
#include <vector>

#include "platform/ads/AdRequest.h"

namespace platform {

// How the desktop test-ad network answers, and what it was asked. Shared by the network and
// every ad object it made, so a test can change the answers between two loads.
struct TestAdSettings {
    // One request as the network received it.
    struct Sent {
        std::string kind;  // "interstitial", "banner", "rewarded"
        std::string adUnitId;
        AdRequest request;
    };

    bool supported = true;
    bool interstitialSupported = true;
    bool rewardedVideoSupported = true;
    // Every load ends in an error with ERROR_NO_FILL.
    bool noFill = false;
    // Every load ends in an error with this code; negative for none. Wins over noFill.
    int loadErrorCode = -1;
    // A loaded interstitial refuses to show, as an expired ad or a missing activity does.
    bool showFails = false;
    // Time between a load and its answer, on the application clock.
    double loadDelayMs = 500;
    // A tap on the body of an ad leaves the application (the system then deactivates it).
    bool tapLeavesApplication = false;
    // Seconds of video before the reward is granted.
    double rewardedSeconds = 5;

    std::vector<Sent> requests;

    // The error code a load started now will end with; negative when it will fill.
    int outcome() const { return loadErrorCode >= 0 ? loadErrorCode : noFill ? 3 : -1; }
};

}  // namespace platform
