// The wallpaper gallery seam of this build, which has no gallery: the final screen stays as it
// is, with the keepsake and its two buttons on show.
#pragma once

#include "game/WallpaperGallery.h"

namespace game {

class DesktopWallpaperGallery : public WallpaperGallery {
  public:
    void startWallpaperGallery(GameRoot& root, const Keepsake& keepsake) override;
};

}  // namespace game
