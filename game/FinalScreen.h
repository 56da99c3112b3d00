#pragma once

#include "game/DressUpLevel.h"
#include "platform/display/Sprite.h"

namespace game {

class GameRoot;

// The final screen ("final"): the horse as the player dressed it, standing on the keepsake
// background, with the way back to the level select, the replay and more games.
//
// The keepsake container `saveMc` holds the background and the horse and nothing else, so a
// picture taken of it shows no control.
class FinalScreen {
  public:
    static constexpr int INTERSTITIAL_DELAY_MS = 100;

    explicit FinalScreen(GameRoot& root) : _root(root) {}

    // Runs the entry of a fresh final screen, the horse wearing `outfit`.
    void enter(platform::Sprite& screen, const DressUpLevel::Outfit& outfit);

  private:
    void wireButton(platform::Sprite& screen, const char* name,
                    void (GameRoot::*handler)(platform::Event&));

    GameRoot& _root;
};

}  // namespace game
