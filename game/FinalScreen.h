// The final screen: the dressed horse on the keepsake background and its buttons.
#pragma once

#include "game/DressUpLevel.h"
#include "game/ScreenHost.h"
#include "platform/display/Sprite.h"

namespace game {

// The final screen ("final"): the horse as the player dressed it, standing on the keepsake
// background, with the way back to the level select, the replay and more games. The services
// of the screen (house interstitial, gallery, banner) are the root's to call, after enter().
//
// The keepsake container `saveMc` holds the background and the horse and nothing else, so a
// picture taken of it shows no control.
class FinalScreen {
  public:
    static constexpr const char* LOG_TAG = "[Game] ";
    // The delay of the house interstitial the root asks for on every entry.
    static constexpr int INTERSTITIAL_DELAY_MS = 100;

    explicit FinalScreen(ScreenHost& host) : _host(host) {}

    // Runs the entry of a fresh final screen, the horse wearing `outfit`.
    void enter(platform::Sprite& screen, const DressUpLevel::Outfit& outfit);

  private:
    void wireButton(platform::Sprite& screen, const char* name,
                    void (ScreenHost::*handler)(platform::Event&));

    ScreenHost& _host;
};

}  // namespace game
