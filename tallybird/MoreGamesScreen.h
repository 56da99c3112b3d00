#pragma once

#include <nlohmann/json_fwd.hpp>

namespace platform {
class DisplayObject;
}

namespace tallybird {

// What the client asks of its more-games screen (the list, its storage and its view): the
// controller made at start-up with the game key and the click callback.
class MoreGamesScreen {
  public:
    virtual ~MoreGamesScreen() = default;

    // A more-games list from the server (`total` and `games`), merged into the stored one.
    virtual void newGamesListFromServer(const nlohmann::json& list) = 0;
    // Shows the screen on the display root of `onScreen`.
    virtual void show(platform::DisplayObject& onScreen) = 0;
    // Dispatches "moreAppsDismissed" if the screen was shown, then hides it; whether it was.
    virtual bool hide() = 0;
};

}  // namespace tallybird
