// The wallpaper gallery seam of this build, without a gallery.
#include "game/DesktopWallpaperGallery.h"

namespace game {

void DesktopWallpaperGallery::startWallpaperGallery(GameRoot&, const Keepsake&) {}

}  // namespace game
