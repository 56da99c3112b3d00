// What kind of device and runtime the game runs on, as the wallpaper gallery needs to know it:
// the system's code, whether the runtime offers application services (a file system), and
// whether it is a phone or tablet rather than a desktop computer. Decided once, at construction.
#pragma once

#include <string>

#include "platform/app/Application.h"

namespace services {

class Platform {
  public:
    explicit Platform(const platform::Application& app);

    // "AND" on Android, "IOS", "WIN", "MAC" or "LNX".
    const std::string& platformOS() const { return _platformOS; }
    bool standalone() const { return _standalone; }
    bool mobile() const { return _mobile; }

  private:
    std::string _platformOS;
    bool _standalone = false;
    bool _mobile = false;
};

}  // namespace services
