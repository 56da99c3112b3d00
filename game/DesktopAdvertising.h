// The advertising wrapper of this build: services::AdMobAsV3 over the platform's ad layer, on
// the desktop the local test-ad network.
#pragma once

#include <memory>

#include "game/Advertising.h"
#include "platform/app/Application.h"
#include "services/AdMobAsV3.h"

namespace game {

class DesktopAdvertising : public Advertising {
  public:
    explicit DesktopAdvertising(platform::Application& app) : _app(app) {}

    void createAdMob(platform::Stage& stage, const AdMobSettings& settings) override;
    bool isSupported() override { return _adMob && _adMob->isSupported(); }
    void showInterstitialAd(bool withCurtain) override;
    platform::EventDispatcher& adEvents() override {
        return _adMob ? static_cast<platform::EventDispatcher&>(*_adMob) : _adEvents;
    }
    void setVisibility(bool visible) override;

  private:
    platform::Application& _app;
    // Where a request made before the wrapper exists fails.
    platform::EventDispatcher _adEvents;
    std::unique_ptr<services::AdMobAsV3> _adMob;
};

}  // namespace game
