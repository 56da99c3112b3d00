// The wallpaper gallery seam of this build: the gallery set up on the keepsake on every entry
// of the final screen, with the device's wallpaper service when it has one.
#pragma once

#include "game/WallpaperGallery.h"
#include "platform/app/Application.h"

namespace game {

class GalleryWallpaperAdapter : public WallpaperGallery {
  public:
    // The name under which the pictures are filed.
    static constexpr const char* GAME_TITLE = "Starmane";

    explicit GalleryWallpaperAdapter(platform::Application& app) : _app(app) {}

    void startWallpaperGallery(platform::DisplayObject& display, const SoundBoard& sounds,
                               const Keepsake& keepsake) override;

  private:
    platform::Application& _app;
};

}  // namespace game
