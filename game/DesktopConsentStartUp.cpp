// The consent start-up of this build over privacy::BootUp.
#include "game/DesktopConsentStartUp.h"

#include "platform/display/Sprite.h"
#include "privacy/BootUp.h"

namespace game {

DesktopConsentStartUp::~DesktopConsentStartUp() {
    // Withdraws the source only if it is still this object's, so a later replacement stays
    // installed and no pointer to the dying _consent remains.
    if (services::ConsentSource::installed() == &_consent)
        services::ConsentSource::install(nullptr);
}

platform::DisplayObjectPtr DesktopConsentStartUp::initBootUp(GameRoot&) {
    std::shared_ptr<privacy::BootUp> boot = privacy::BootUp::init();
    services::ConsentSource::install(&_consent);
    return boot;
}

bool DesktopConsentStartUp::isInit() {
    return privacy::BootUp::instance().isInit();
}

void DesktopConsentStartUp::addConfigBtn(platform::DisplayContainer& holder) {
    // The settings button needs a Sprite to sit in; a holder of another container type is left
    // unchanged.
    if (auto* sprite = dynamic_cast<platform::Sprite*>(&holder))
        privacy::BootUp::instance().addConfigBtn(*sprite);
}

}  // namespace game
