// The set of services of this build.
#include "game/GameServices.h"

#include "game/DesktopAdvertising.h"
#include "game/DesktopConsentStartUp.h"
#include "game/DesktopCrossPromotion.h"
#include "game/DesktopDictionary.h"
#include "game/DesktopLeaveDialog.h"
#include "game/DesktopRatingPrompt.h"
#include "game/DesktopWallpaperGallery.h"

namespace game {

bool GameServices::complete() const {
    return consent && dictionary && advertising && crossPromotion && ratingPrompt &&
           wallpaperGallery && leaveDialog;
}

GameServices GameServices::desktop(platform::Application& app) {
    GameServices s;
    s.consent = std::make_shared<DesktopConsentStartUp>();
    s.dictionary = std::make_shared<DesktopDictionary>();
    s.advertising = std::make_shared<DesktopAdvertising>(app);
    s.crossPromotion = std::make_shared<DesktopCrossPromotion>();
    s.ratingPrompt = std::make_shared<DesktopRatingPrompt>(app);
    s.wallpaperGallery = std::make_shared<DesktopWallpaperGallery>(app);
    s.leaveDialog = std::make_shared<DesktopLeaveDialog>(app);
    return s;
}

}  // namespace game
