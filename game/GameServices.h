#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/display/DisplayContainer.h"
#include "platform/display/Stage.h"

namespace game {

class GameRoot;

// Everything the game asks of the services that sit around it: the consent start-up, the
// game's dictionary, the advertising wrapper, the cross-promotion client, the rating prompt and
// the leave dialog. The game root reaches them through this one interface only, so each call
// can be handed to the real service as it arrives. The root owns the implementation it is
// given; the fields `LOC`, `adMob`, `rateBox` and `leaveui` of the root point at it once the
// start-up has created the service behind them.
class GameServices {
  public:
    // Dispatched by the consent start-up to the advertising wrapper once consent is final. The
    // game itself does not wait for it: it polls isInit() every preloader tick.
    static constexpr const char* CONSENT_ACQUIRE = "CONSENT_ACQUIRE";
    // The advertising wrapper's two ends of a full-screen ad request, on adEvents().
    static constexpr const char* SCREEN_DISMISSED = "SCREEN_DISMISSED";
    static constexpr const char* FAILED_LOAD = "FAILED_LOAD";
    // The cross-promotion client's events, on tallyBirdDispatcher().
    static constexpr const char* MOREAPPS_CLICKED = "moreAppsClicked";
    static constexpr const char* MOREAPPS_DISMISSED = "moreAppsDismissed";
    static constexpr const char* BANNER_CLICKED = "bannerClicked";
    static constexpr const char* INTERSTITIAL_CLICKED = "interstitialClicked";
    static constexpr const char* INTERSTITIAL_DISMISSED = "interstitialDismissed";
    static constexpr const char* INTERSTITIAL_DISPLAYED = "interstitialDisplayed";

    // What the advertising wrapper is built with.
    struct AdMobSettings {
        std::string androidBanner, androidInterstitial, iosBanner, iosInterstitial;
        double width = 0, height = 0;
        bool childDirected = false;
        bool testMode = false;
        bool preloadInterstitial = true;
    };

    virtual ~GameServices() = default;

    // ---- Consent start-up ---------------------------------------------------------------
    // `init` of the consent start-up. Returns the object the root adds as its child (null when
    // there is nothing to show). The start-up may show and hide the root's `bar_content`.
    virtual platform::DisplayObjectPtr initBootUp(GameRoot& root) = 0;
    // True once consent is settled.
    virtual bool isInit() = 0;
    // Puts the consent settings button inside `holder`.
    virtual void addConfigBtn(platform::DisplayContainer& holder) = 0;

    // ---- Dictionary ---------------------------------------------------------------------
    virtual void createDictionary() = 0;
    virtual std::string locText(const std::string& key) = 0;

    // ---- Advertising wrapper ------------------------------------------------------------
    virtual void createAdMob(platform::Stage& stage, const AdMobSettings& settings) = 0;
    virtual bool isSupported() = 0;
    // Ends with SCREEN_DISMISSED or FAILED_LOAD on adEvents(); `withCurtain` shows the loading
    // curtain first.
    virtual void showInterstitialAd(bool withCurtain) = 0;
    virtual platform::EventDispatcher& adEvents() = 0;
    // Shows or hides the ad banner.
    virtual void setVisibility(bool visible) = 0;

    // ---- Cross-promotion client ---------------------------------------------------------
    virtual void tallyBirdInit(GameRoot& root, const std::string& gameKey) = 0;
    // The client's `DISPACHER`: the six events above.
    virtual platform::EventDispatcher& tallyBirdDispatcher() = 0;
    // Called every preloader tick once consent is settled; the client acts on the first only.
    virtual void initByEvent() = 0;
    virtual void showMoreGamesApp(GameRoot& root) = 0;

    // ---- Rating prompt ------------------------------------------------------------------
    // Android builds it without an argument; other systems pass an empty string.
    virtual void createRateBox(const std::optional<std::string>& argument) = 0;
    virtual void enableInlineStoreView() = 0;
    virtual bool areRatingConditionsMet() = 0;
    virtual bool didRateCurrentVersion() = 0;
    virtual void showRatingDialog() = 0;
    virtual void incrementEventCounter() = 0;

    // ---- Leave dialog -------------------------------------------------------------------
    virtual void createLeaveUi(platform::Stage& stage, GameRoot& root) = 0;
    // The resume panel is up.
    virtual bool resumeOn() = 0;
    // The application is in the background as the dialog knows it.
    virtual bool backgroundMode() = 0;

    // ---- Final screen: house interstitial, banner, wallpaper gallery ---------------------
    // The parts of the final screen that the wallpaper gallery works with: the picture that is
    // saved, its two buttons, and what it hides while it takes the picture.
    struct Keepsake {
        platform::DisplayObjectPtr saveMc, btnSave, btnWall, tallybirdMc;
    };
    // These services come later than the rest; a build without them leaves the final screen
    // as it is, with the keepsake and its buttons on show.
    // `showInterstitialAds` of the cross-promotion client, after `delayMs`.
    virtual void showInterstitialAds(GameRoot& /*root*/, int /*delayMs*/) {}
    // The cross-promotion banner inside `holder` while the final screen is up.
    virtual void showBanner(platform::DisplayContainer& /*holder*/) {}
    // The gallery's set-up on every entry of the final screen (title, display, print and hide
    // lists, buttons, the device's wallpaper service).
    virtual void startWallpaperGallery(GameRoot& /*root*/, const Keepsake& /*keepsake*/) {}
};

}  // namespace game
