// The device's wallpaper setter, which only some phones offer: it sets the home screen from a
// picture file. A desktop has none, so find() answers null there; tests make one available
// through the device facts (DeviceInfo::wallpaper), which completes, fails or stays silent.
//
// Implemented: [x] availability from the device facts; [x] the request and its answer on a
// later tick; [x] the last file set, for the host to check. [ ] No real home screen here.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/app/Application.h"
#include "platform/core/LaterTickQueue.h"

namespace platform {

class WallpaperService : public Service {
  public:
    // "" when the wallpaper was set, else why not.
    using Done = std::function<void(const std::string& error)>;

    explicit WallpaperService(Application& app) : _app(app) {}

    // The device's wallpaper setter, or null when it has none.
    static WallpaperService* find(Application& app);

    void setWallpaper(const std::filesystem::path& picture, Done done = {});
    const std::filesystem::path& wallpaper() const { return _wallpaper; }

    void pump() override;

  private:
    struct Pending {
        std::filesystem::path picture;
        Done done;
    };
    Application& _app;
    LaterTickQueue<Pending> _pending;
    std::filesystem::path _wallpaper;
};

}  // namespace platform
