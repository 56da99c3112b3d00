// The wallpaper gallery as the game sees it: set up on every entry of the final screen with the
// keepsake picture and its two buttons.
#pragma once

#include "game/SoundBoard.h"
#include "platform/display/DisplayObject.h"

namespace game {

class WallpaperGallery {
  public:
    // The parts of the final screen that the gallery works with: the picture that is saved, its
    // two buttons, and what it hides while it takes the picture.
    struct Keepsake {
        platform::DisplayObjectPtr saveMc, btnSave, btnWall, tallybirdMc;
    };

    virtual ~WallpaperGallery() = default;

    // The gallery's set-up (title, display, print and hide lists, buttons, the device's
    // wallpaper service). `display` is any object on the display; the success sound follows
    // the effects switch of `sounds`.
    virtual void startWallpaperGallery(platform::DisplayObject& display, const SoundBoard& sounds,
                                       const Keepsake& keepsake) = 0;
};

}  // namespace game
