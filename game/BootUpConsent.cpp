/*
 * Forwards each consent question to the shared privacy::BootUp instance at the moment of the call,
 * keeping no copy of the answers here.
 */
#include "game/BootUpConsent.h"

#include "privacy/BootUp.h"

namespace game {

bool BootUpConsent::isInit() const {
    return privacy::BootUp::instance().isInit();
}
bool BootUpConsent::isIBA() const {
    return privacy::BootUp::instance().isIBA();
}
bool BootUpConsent::isCoppa() const {
    return privacy::BootUp::instance().isCoppa();
}
bool BootUpConsent::isCoppaEU() const {
    return privacy::BootUp::instance().isCoppaEU();
}
std::string BootUpConsent::getContentRating() const {
    return privacy::BootUp::instance().getContentRating();
}
// The instance itself is the dispatcher, so listeners added through this reference sit on it, not
// on this object.
platform::EventDispatcher& BootUpConsent::consentEvents() {
    return privacy::BootUp::instance();
}

}  // namespace game
