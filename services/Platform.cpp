// Reading the device facts once.
#include "services/Platform.h"

#include "platform/core/Log.h"

namespace services {

Platform::Platform(const platform::Application& app) {
    const platform::DeviceInfo& device = app.device();
    // Keeps at most three characters, so "WIN 10" gives "WIN"; a shorter or empty version is taken
    // whole without an exception.
    _platformOS = device.version.substr(0, 3);
    _standalone = device.nativeApplication;
    // Mobile means none of the three desktop codes, so an unknown or empty code counts as mobile
    // too.
    _mobile = _platformOS.find("WIN") == std::string::npos &&
              _platformOS.find("MAC") == std::string::npos &&
              _platformOS.find("LNX") == std::string::npos;
    platform::Log::line("[Platform] platformOS: " + _platformOS +
                        " standalone: " + (_standalone ? "true" : "false") +
                        " mobile: " + (_mobile ? "true" : "false"));
}

}  // namespace services
