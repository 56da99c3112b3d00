#include "platform/ads/AdvertisingIdentifier.h"

#include <memory>

namespace platform {
AdvertisingIdentifier::AdvertisingIdentifier(Application& app)
    : _app(app), _device(app.device().advertisingId) {}

void AdvertisingIdentifier::init(std::string_view applicationKey) {
    _key = applicationKey;
}

std::string AdvertisingIdentifier::version() const {
    return _device ? "1.0.0" : "none";
}

void AdvertisingIdentifier::requestIdentifier() {
    if (!_device) return;
    Device answer = *_device;
    // A zero delay falls due in the next tick's timer phase: never inside the request itself.
    _app.delayedCall(0, [this, answer] {
        Completed event(answer.id, answer.limitAdTracking);
        dispatchEvent(event);
    });
}

}  // namespace platform
