// The consent start-up as the game sees it: what it shows at launch, when consent is settled,
// and the settings button it puts on the screens.
#pragma once

#include "platform/display/DisplayContainer.h"

namespace game {

class ConsentStartUp {
  public:
    virtual ~ConsentStartUp() = default;

    // `init` of the consent start-up. Returns the object the root adds as its child (null when
    // there is nothing to show). The start-up may show and hide the preloader bar
    // `bar_content`, which sits on the screen named "preloader" inside `root`.
    virtual platform::DisplayObjectPtr initBootUp(platform::DisplayContainer& root) = 0;
    // True once consent is settled. The game polls it every preloader tick; the event that
    // says so (CONSENT_ACQUIRE) is the advertising wrapper's, on services::ConsentSource.
    virtual bool isInit() = 0;
    // Puts the consent settings button inside `holder`.
    virtual void addConfigBtn(platform::DisplayContainer& holder) = 0;
};

}  // namespace game
