#include "platform/ads/AdvertisingIdentifier.h"

#include <memory>

namespace platform {
namespace {
std::optional<AdvertisingIdentifier::Device>& testDevice() {
    static std::optional<AdvertisingIdentifier::Device> device;
    return device;
}
}  // namespace

AdvertisingIdentifier::AdvertisingIdentifier(Application& app) : _app(app), _device(testDevice()) {}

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

void AdvertisingIdentifier::setDeviceForTests(std::optional<Device> device) {
    testDevice() = std::move(device);
}

}  // namespace platform
