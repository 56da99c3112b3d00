/*
 * Fixes the identifying values at construction and sets the desktop flag from the shortened code,
 * so later text in the version is ignored.
 */
#include "privacy/PlatformPrivacy.h"

#include "platform/core/DeviceInfo.h"

namespace privacy {

PlatformPrivacy::PlatformPrivacy(const platform::DeviceInfo& device)
    : _platformOS(device.version.substr(0, 3)),
      _applicationID(device.applicationId.empty() ? "none" : device.applicationId) {
    for (const char* desktop : {"WIN", "MAC", "LNX"})
        if (_platformOS.find(desktop) != std::string::npos) _isDesktop = true;
}

}  // namespace privacy
