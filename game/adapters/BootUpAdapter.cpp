// The consent start-up of this build over privacy::BootUp.
#include "game/adapters/BootUpAdapter.h"

#include "platform/display/Sprite.h"
#include "privacy/BootUp.h"

namespace game {

// The root passed in is not used; the caller gets the consent object itself. The flag is set only
// after init returns, so adConsent stays null if it throws.
platform::DisplayObjectPtr BootUpAdapter::initBootUp(platform::DisplayContainer&) {
    std::shared_ptr<privacy::BootUp> boot = privacy::BootUp::init();
    _started = true;
    return boot;
}

bool BootUpAdapter::isInit() {
    return privacy::BootUp::instance().isInit();
}

bool BootUpAdapter::isInit() const {
    return privacy::BootUp::instance().isInit();
}

void BootUpAdapter::addConfigBtn(platform::DisplayContainer& holder) {
    // A holder that is not a sprite gets no button, without any report.
    if (auto* sprite = dynamic_cast<platform::Sprite*>(&holder))
        privacy::BootUp::instance().addConfigBtn(*sprite);
}

// The answers are read afresh at each call and not kept here.
bool BootUpAdapter::isIBA() const {
    return privacy::BootUp::instance().isIBA();
}

bool BootUpAdapter::isCoppa() const {
    return privacy::BootUp::instance().isCoppa();
}

bool BootUpAdapter::isCoppaEU() const {
    return privacy::BootUp::instance().isCoppaEU();
}

std::string BootUpAdapter::getContentRating() const {
    return privacy::BootUp::instance().getContentRating();
}

// Listeners attach to the shared consent instance, not to this adapter.
platform::EventDispatcher& BootUpAdapter::consentEvents() {
    return privacy::BootUp::instance();
}

}  // namespace game
