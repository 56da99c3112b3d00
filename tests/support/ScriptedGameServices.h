// Services a test scripts, in place of the real ones around the game.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/GameServices.h"
#include "platform/app/Application.h"
#include "services/LeaveHost.h"

namespace game_tests {

// The services as a test scripts them: whether consent is settled, whether ads are supported
// and how an ad request ends, and a leave dialog that sets its flags on trips to the
// background the way the real one does (a resume panel only when the game does not say it
// expects the trip). Every call the game makes is written to `calls`. One object serves all
// seven seams; set() hands it to a root.
class ScriptedGameServices : public game::ConsentStartUp,
                             public game::Dictionary,
                             public game::Advertising,
                             public game::CrossPromotion,
                             public game::RatingPrompt,
                             public game::LeaveDialog,
                             public game::WallpaperGallery {
  public:
    enum class AdOutcome { Dismissed, Failed, Pending };

    explicit ScriptedGameServices(platform::Application& app);
    ~ScriptedGameServices() override;

    bool consentSettled = true;
    bool adSupported = false;
    AdOutcome adOutcome = AdOutcome::Dismissed;
    bool ratingConditionsMet = false;
    bool resumePanel = false;
    // The leave question is up (the back key was pressed and neither Yes nor No yet).
    bool leaveQuestion = false;
    bool inBackground = false;
    std::vector<std::string> calls;

    // The player taps the resume panel.
    void tapResume() { resumePanel = false; }
    // The wrapper answers a pending ad request now.
    void finishAd(AdOutcome outcome);
    bool called(const std::string& call) const;

    // `services` in every seam.
    static game::GameServices set(const std::shared_ptr<ScriptedGameServices>& services);

    platform::DisplayObjectPtr initBootUp(platform::DisplayContainer& root) override;
    bool isInit() override;
    void addConfigBtn(platform::DisplayContainer&) override { calls.push_back("addConfigBtn"); }
    void createDictionary() override { calls.push_back("createDictionary"); }
    std::string locText(const std::string& key) override { return key; }
    void createAdMob(platform::Stage&, const AdMobSettings& settings) override;
    bool isSupported() override { return adSupported; }
    void showInterstitialAd(bool withCurtain) override;
    platform::EventDispatcher& adEvents() override { return _ads; }
    void setVisibility(bool visible) override {
        calls.push_back(visible ? "setVisibility(true)" : "setVisibility(false)");
    }
    void tallyBirdInit(platform::DisplayContainer&, const std::string& key) override {
        calls.push_back("tallyBirdInit(" + key + ")");
    }
    platform::EventDispatcher& tallyBirdDispatcher() override { return _tallyBird; }
    void initByEvent() override;
    void showMoreGamesApp(platform::DisplayObject&) override {
        calls.push_back("showMoreGamesApp");
    }
    void showInterstitialAds(platform::DisplayObject&, int) override {}
    void showBanner(platform::DisplayContainer&) override {}
    void createRateBox(const std::optional<std::string>& argument) override;
    void enableInlineStoreView() override { calls.push_back("enableInlineStoreView"); }
    bool areRatingConditionsMet() override { return ratingConditionsMet; }
    bool didRateCurrentVersion() override { return false; }
    void showRatingDialog() override { calls.push_back("showRatingDialog"); }
    void incrementEventCounter() override { calls.push_back("incrementEventCounter"); }
    void createLeaveUi(platform::Stage&, services::LeaveHost& host) override;
    bool resumeOn() override { return resumePanel; }
    bool shown() override { return resumePanel || leaveQuestion; }
    bool backgroundMode() override { return inBackground; }
    void startWallpaperGallery(platform::DisplayObject&, const game::SoundBoard&,
                               const Keepsake&) override {}

  private:
    platform::Application& _app;
    platform::EventDispatcher _ads;
    platform::EventDispatcher _tallyBird;
    // What initBootUp and createLeaveUi were given.
    platform::DisplayContainer* _display = nullptr;
    services::LeaveHost* _leaveHost = nullptr;
    platform::ListenerId _deactivate = 0, _activate = 0;
    bool _barShown = false;
};

}  // namespace game_tests
