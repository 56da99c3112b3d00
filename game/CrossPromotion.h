// The cross-promotion client as the game sees it: its start, its more-games screen, its house
// interstitials and banner, and the events it sends the game.
#pragma once

#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/display/DisplayContainer.h"

namespace game {

class CrossPromotion {
  public:
    // The client's events, on tallyBirdDispatcher().
    static constexpr const char* MOREAPPS_CLICKED = "moreAppsClicked";
    static constexpr const char* MOREAPPS_DISMISSED = "moreAppsDismissed";
    static constexpr const char* BANNER_CLICKED = "bannerClicked";
    static constexpr const char* INTERSTITIAL_CLICKED = "interstitialClicked";
    static constexpr const char* INTERSTITIAL_DISMISSED = "interstitialDismissed";
    static constexpr const char* INTERSTITIAL_DISPLAYED = "interstitialDisplayed";
    // A store link of a tap could not be handed to the system: the player stays in the game.
    static constexpr const char* LINK_FAILED = "linkFailed";

    virtual ~CrossPromotion() = default;

    virtual void tallyBirdInit(platform::DisplayContainer& root, const std::string& gameKey) = 0;
    // The client's `DISPACHER`: the six events above.
    virtual platform::EventDispatcher& tallyBirdDispatcher() = 0;
    // Called every preloader tick once consent is settled; the client acts on the first only.
    virtual void initByEvent() = 0;
    // `onScreen` is any object on the display; the screen goes on its display root.
    virtual void showMoreGamesApp(platform::DisplayObject& onScreen) = 0;
    // `showInterstitialAds` of the client, after `delayMs`; asked on every entry of the final
    // screen, and the client decides whether one shows.
    virtual void showInterstitialAds(platform::DisplayObject& onScreen, int delayMs) = 0;
    // The banner inside `holder` while the final screen is up.
    virtual void showBanner(platform::DisplayContainer& holder) = 0;
    // Whether one of the client's screens (more games, a house interstitial) is up over the
    // game.
    virtual bool coversGame() { return false; }
};

}  // namespace game
