// The final screen's calls on the wallpaper gallery, in the order the gallery needs them.
#include "game/adapters/GalleryWallpaperAdapter.h"

#include "localization/LocalizationGAMETITLE.h"
#include "platform/audio/SoundSystem.h"
#include "platform/extensions/WallpaperService.h"
#include "services/GalleryWallpaper.h"

namespace game {

void GalleryWallpaperAdapter::startWallpaperGallery(platform::DisplayObject& display,
                                                    const SoundBoard& sounds,
                                                    const Keepsake& keepsake) {
    services::GalleryWallpaper& wp = services::GalleryWallpaper::instance();
    wp.e_gameTitle(GAME_TITLE);
    wp.start(nullptr, &display);
    platform::WallpaperService* wpMng = platform::WallpaperService::find(_app);
    wp.e_printMcArr({keepsake.saveMc, {65, 300, 300, 1}, keepsake.saveMc});
    wp.e_hideMcArr({keepsake.saveMc, keepsake.btnSave, keepsake.btnWall, keepsake.tallybirdMc});
    wp.e_btnGallary(keepsake.btnSave);
    wp.e_btnWallpaper(keepsake.btnWall);
    wp.e_dictionary(&LocalizationGAMETITLE::INS());
    // The success sound is an effect like any other: the player's effects switch holds for it.
    wp.e_funSfxOnLoadingComplete([&sounds, app = &_app] {
        if (sounds.effectsOn())
            app->service<platform::SoundSystem>().play(services::GalleryWallpaper::SOUND_DONE);
    });
    wp.start(wpMng);
}

}  // namespace game
