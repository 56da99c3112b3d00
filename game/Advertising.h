// The advertising wrapper as the game sees it: full-screen ads at the play button and at level
// 3, and the banner it hides and shows again.
#pragma once

#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Stage.h"

namespace game {

class Advertising {
  public:
    // The two ends of a full-screen ad request, on adEvents().
    static constexpr const char* SCREEN_DISMISSED = "SCREEN_DISMISSED";
    static constexpr const char* FAILED_LOAD = "FAILED_LOAD";

    // What the advertising wrapper is built with.
    struct AdMobSettings {
        std::string androidBanner, androidInterstitial, iosBanner, iosInterstitial;
        double width = 0, height = 0;
        bool childDirected = false;
        bool testMode = false;
        bool preloadInterstitial = true;
    };

    virtual ~Advertising() = default;

    virtual void createAdMob(platform::Stage& stage, const AdMobSettings& settings) = 0;
    virtual bool isSupported() = 0;
    // Ends with SCREEN_DISMISSED or FAILED_LOAD on adEvents(); `withCurtain` shows the loading
    // curtain first.
    virtual void showInterstitialAd(bool withCurtain) = 0;
    virtual platform::EventDispatcher& adEvents() = 0;
    // Shows or hides the ad banner.
    virtual void setVisibility(bool visible) = 0;
};

}  // namespace game
