#pragma once

#include "game/GameServices.h"
#include "platform/Application.h"

namespace game {

// The services as far as they exist on this build: none of them does yet. Each call answers
// what is true without the service: consent is taken as settled (there is no consent layer to
// ask), there is no advertising and so no rating prompt, more-games only logs, there is no
// dictionary (keys come back as they are) and no leave dialog (the background is what the
// application reports). Each missing service says so once in the log.
class DesktopGameServices : public GameServices {
  public:
    explicit DesktopGameServices(platform::Application& app) : _app(app) {}

    platform::DisplayObjectPtr initBootUp(GameRoot& root) override;
    bool isInit() override;
    void addConfigBtn(platform::DisplayContainer& holder) override;

    void createDictionary() override;
    std::string locText(const std::string& key) override { return key; }

    void createAdMob(platform::Stage& stage, const AdMobSettings& settings) override;
    bool isSupported() override { return false; }
    void showInterstitialAd(bool withCurtain) override;
    platform::EventDispatcher& adEvents() override { return _adEvents; }
    void setVisibility(bool) override {}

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
    bool resumeOn() override { return false; }
    bool backgroundMode() override { return !_app.active(); }

  private:
    platform::Application& _app;
    GameRoot* _root = nullptr;
    bool _barShown = false;
    bool _configLogged = false;
    platform::EventDispatcher _adEvents;
    platform::EventDispatcher _tallyBird;
};

}  // namespace game
