#pragma once

#include <nlohmann/json_fwd.hpp>

namespace platform {
class DisplayObject;
}

namespace tallybird {

// What the client asks of its house-interstitial controller: the data it holds and stores,
// and the view it shows over the game.
class InterstitialScreen {
  public:
    virtual ~InterstitialScreen() = default;

    // New interstitial data (`games` and `frame_template`); a cleared `redraw` keeps the view
    // on screen as it is until it is next hidden.
    virtual void newGamesListFromServer(const nlohmann::json& data, bool redraw = true) = 0;
    // Shows the interstitial on the display root of `onScreen` after `delayMs`.
    virtual void show(platform::DisplayObject& onScreen, int delayMs) = 0;
    // Hides at once; whether it was shown.
    virtual bool hide() = 0;
    // The current data, or null when there is none.
    virtual const nlohmann::json* data() const = 0;
};

}  // namespace tallybird
