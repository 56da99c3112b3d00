// The set of services of this build.
#include "game/GameServices.h"

#include "game/adapters/AdMobAdapter.h"
#include "game/adapters/BootUpAdapter.h"
#include "game/adapters/GalleryWallpaperAdapter.h"
#include "game/adapters/LeaveUiAdapter.h"
#include "game/adapters/LocalizationAdapter.h"
#include "game/adapters/RateBoxAdapter.h"
#include "game/adapters/TallyBirdAdapter.h"

namespace game {

// Only tests that each pointer is set, so a service that is present but not yet initialised still
// counts. One object filling several seams passes as well.
bool GameServices::complete() const {
    return consent && dictionary && advertising && crossPromotion && ratingPrompt &&
           wallpaperGallery && leaveDialog;
}

GameServices GameServices::desktop(platform::Application& app) {
    GameServices s;
    // Held in a local because the same object goes to two places, the consent seam and the
    // advertising wrapper. With two separate adapters, the wrapper could read a consent state that
    // the start-up never touched.
    auto consent = std::make_shared<BootUpAdapter>();
    s.consent = consent;
    s.dictionary = std::make_shared<LocalizationAdapter>();
    // The advertising wrapper builds its requests from the player's consent.
    s.advertising = std::make_shared<AdMobAdapter>(app, consent);
    s.crossPromotion = std::make_shared<TallyBirdAdapter>();
    s.ratingPrompt = std::make_shared<RateBoxAdapter>(app);
    s.wallpaperGallery = std::make_shared<GalleryWallpaperAdapter>(app);
    s.leaveDialog = std::make_shared<LeaveUiAdapter>(app);
    return s;
}

}  // namespace game
