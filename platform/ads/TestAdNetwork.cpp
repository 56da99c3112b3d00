/*
 * Makes the test ads and hands each the same settings object, so a change made through settings()
 * reaches ads that already exist and their requests collect in one list.
 */
#include "platform/ads/TestAdNetwork.h"

#include "platform/ads/TestAdBannerView.h"
#include "platform/ads/TestAdInterstitial.h"
#include "platform/ads/TestAdRewardedVideo.h"
#include "platform/core/Log.h"

namespace platform {

TestAdNetwork::TestAdNetwork(Application&) : _settings(std::make_shared<TestAdSettings>()) {}

void TestAdNetwork::initialise(const std::string& applicationId) {
    if (_initialised) return;
    // Later calls return above, so the first application id is the one logged.
    _initialised = true;
    Log::line("[Platform] test ads: network initialised" +
              (applicationId.empty() ? std::string() : " for " + applicationId));
}

std::shared_ptr<AdInterstitial> TestAdNetwork::createInterstitial() {
    return std::make_shared<TestAdInterstitial>(_settings);
}

// The requested size is ignored, as the strip takes its height from the window.
std::shared_ptr<AdBannerView> TestAdNetwork::createBannerView(AdBannerView::Size) {
    return std::make_shared<TestAdBannerView>(_settings);
}

std::shared_ptr<AdRewardedVideo> TestAdNetwork::createRewardedVideo() {
    return std::make_shared<TestAdRewardedVideo>(_settings);
}

}  // namespace platform
