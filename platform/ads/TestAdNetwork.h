#pragma once

// The advertising network on desktop and in tests: local test ads, no traffic.
//   [x] interstitial: a full-screen card marked as a test ad, with a close control
//   [x] banner: a strip of the network's smart height across the full width, top or bottom
//   [x] rewarded video: a card that counts the video down in ticks and grants its reward
//   [x] every request kept with its unit id, content rating and tags
//   [x] answers set by tests: unsupported, no fill, an error code, a load delay, taps that
//       leave the application
//   [ ] real ads, real fill rates, the network's own frequency caps and mediation

#include <memory>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/TestAdSettings.h"
#include "platform/app/Application.h"

namespace platform {

class TestAdNetwork : public Service, public AdNetwork {
  public:
    explicit TestAdNetwork(Application& app);

    TestAdSettings& settings() { return *_settings; }
    const std::vector<TestAdSettings::Sent>& requests() const { return _settings->requests; }

    bool isSupported() const override { return _settings->supported; }
    bool isInterstitialSupported() const override {
        return _settings->supported && _settings->interstitialSupported;
    }
    bool isRewardedVideoSupported() const override {
        return _settings->supported && _settings->rewardedVideoSupported;
    }
    void initialise(const std::string& applicationId) override;
    bool initialised() const override { return _initialised; }

    std::shared_ptr<AdInterstitial> createInterstitial() override;
    std::shared_ptr<AdBannerView> createBannerView(AdBannerView::Size size) override;
    std::shared_ptr<AdRewardedVideo> createRewardedVideo() override;

  private:
    std::shared_ptr<TestAdSettings> _settings;
    bool _initialised = false;
};

}  // namespace platform
