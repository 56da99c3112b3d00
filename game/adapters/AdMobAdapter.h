// The advertising wrapper of this build: services::AdMobAsV3 over the platform's ad layer, on
// the desktop the local test-ad network, reading consent from the consent start-up.
#pragma once

#include <memory>

#include "game/Advertising.h"
#include "game/adapters/BootUpAdapter.h"
#include "platform/app/Application.h"
#include "services/AdMobAsV3.h"

namespace game {

class AdMobAdapter : public Advertising {
  public:
    AdMobAdapter(platform::Application& app, std::shared_ptr<BootUpAdapter> consent)
        : _app(app), _consent(std::move(consent)) {}

    // The wrapper reads the consent start-up made by then; made before it, ads stay off.
    void createAdMob(platform::Stage& stage, const AdMobSettings& settings) override;
    bool isSupported() override { return _adMob && _adMob->isSupported(); }
    void showInterstitialAd(bool withCurtain) override;
    platform::EventDispatcher& adEvents() override {
        return _adMob ? static_cast<platform::EventDispatcher&>(*_adMob) : _adEvents;
    }
    void setVisibility(bool visible) override;

  private:
    platform::Application& _app;
    // Held so that it outlives the wrapper, which stops listening to it as it goes.
    std::shared_ptr<BootUpAdapter> _consent;
    // Where a request made before the wrapper exists fails.
    platform::EventDispatcher _adEvents;
    std::unique_ptr<services::AdMobAsV3> _adMob;
};

}  // namespace game
