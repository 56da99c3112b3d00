// The services around the game, one seam each, as the game root is given them.
#pragma once

#include <memory>

#include "game/Advertising.h"
#include "game/ConsentStartUp.h"
#include "game/CrossPromotion.h"
#include "game/Dictionary.h"
#include "game/LeaveDialog.h"
#include "game/RatingPrompt.h"
#include "game/WallpaperGallery.h"
#include "platform/app/Application.h"

namespace game {

// The root owns the set it is given and needs every seam filled. Shared, so that one object
// may serve several seams (the tests' scripted services do). The fields `LOC`, `adMob`,
// `rateBox` and `leaveui` of the root point at the seams once the start-up has created the
// service behind them.
struct GameServices {
    std::shared_ptr<ConsentStartUp> consent;
    std::shared_ptr<Dictionary> dictionary;
    std::shared_ptr<Advertising> advertising;
    std::shared_ptr<CrossPromotion> crossPromotion;
    std::shared_ptr<RatingPrompt> ratingPrompt;
    std::shared_ptr<WallpaperGallery> wallpaperGallery;
    // Last, so that it goes first: the dialog talks to the root and its banner while it is up.
    std::shared_ptr<LeaveDialog> leaveDialog;

    // True when every seam is filled.
    bool complete() const;

    // The services this build has (see game/adapters/).
    static GameServices desktop(platform::Application& app);
};

}  // namespace game
