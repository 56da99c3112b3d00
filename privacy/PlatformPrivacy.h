#pragma once

#include <string>

namespace platform {
struct DeviceInfo;
}

namespace privacy {

// The two identifying values of the consent requests, read once from the runtime.
class PlatformPrivacy {
  public:
    explicit PlatformPrivacy(const platform::DeviceInfo& device);

    // The platform code: the first three characters of the runtime's version ("AND", "LNX").
    const std::string& platformOS() const { return _platformOS; }
    // "none" when the runtime reports no application.
    const std::string& applicationID() const { return _applicationID; }
    bool isDesktop() const { return _isDesktop; }

  private:
    std::string _platformOS;
    std::string _applicationID;
    bool _isDesktop = false;
};

}  // namespace privacy
