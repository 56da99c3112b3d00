#pragma once

#include <memory>

#include "game/BootUpConsent.h"
#include "game/GameLeaveHost.h"
#include "game/GameServices.h"
#include "platform/app/Application.h"
#include "services/AdMobAsV3.h"
#include "services/LeaveUi.h"

namespace game {

// The services of this build: the consent start-up, the game's dictionary, the advertising
// wrapper (on the desktop over the local test-ad network) and the leave dialog are the real
// ones. Services this build does not have yet answer what is true without them, and each says
// so once in the log: there is no rating prompt and no cross-promotion client (more-games only
// logs).
class DesktopGameServices : public GameServices {
  public:
    explicit DesktopGameServices(platform::Application& app) : _app(app) {}
    ~DesktopGameServices() override;

    platform::DisplayObjectPtr initBootUp(GameRoot& root) override;
    bool isInit() override;
    void addConfigBtn(platform::DisplayContainer& holder) override;

    void createDictionary() override;
    std::string locText(const std::string& key) override;

    void createAdMob(platform::Stage& stage, const AdMobSettings& settings) override;
    bool isSupported() override { return _adMob && _adMob->isSupported(); }
    void showInterstitialAd(bool withCurtain) override;
    platform::EventDispatcher& adEvents() override {
        return _adMob ? static_cast<platform::EventDispatcher&>(*_adMob) : _adEvents;
    }
    void setVisibility(bool visible) override;

    void tallyBirdInit(GameRoot& root, const std::string& gameKey) override;
    platform::EventDispatcher& tallyBirdDispatcher() override { return _tallyBird; }
    void initByEvent() override {}
    void showMoreGamesApp(GameRoot& root) override;

    void createRateBox(const std::optional<std::string>&) override {}
    void enableInlineStoreView() override {}
    bool areRatingConditionsMet() override { return false; }
    bool didRateCurrentVersion() override { return false; }
    void showRatingDialog() override {}
    void incrementEventCounter() override {}

    void createLeaveUi(platform::Stage& stage, GameRoot& root) override;
    bool resumeOn() override { return _leaveUi && _leaveUi->resumeOn(); }
    bool backgroundMode() override {
        return _leaveUi ? _leaveUi->backgroundMode() : !_app.active();
    }

  private:
    platform::Application& _app;
    GameRoot* _root = nullptr;
    BootUpConsent _consent;
    platform::EventDispatcher _adEvents;
    std::unique_ptr<services::AdMobAsV3> _adMob;
    std::unique_ptr<GameLeaveHost> _leaveHost;
    std::shared_ptr<services::LeaveUi> _leaveUi;
    platform::EventDispatcher _tallyBird;
};

}  // namespace game
