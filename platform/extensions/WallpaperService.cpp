// The wallpaper setter's answers, one tick after each request.
#include "platform/extensions/WallpaperService.h"

#include <system_error>

#include "platform/core/Log.h"

namespace platform {

WallpaperService* WallpaperService::find(Application& app) {
    if (app.device().wallpaper == DeviceInfo::Reply::Absent) return nullptr;
    return &app.service<WallpaperService>();
}

void WallpaperService::setWallpaper(const std::filesystem::path& picture, Done done) {
    _pending.push_back({_app.tickCount(), picture, std::move(done)});
}

void WallpaperService::pump() {
    if (_pending.empty()) return;
    const DeviceInfo::Reply reply = _app.device().wallpaper;
    if (reply == DeviceInfo::Reply::Silent) return;
    std::vector<Pending> due;
    std::erase_if(_pending, [&](Pending& p) {
        if (p.madeInTick >= _app.tickCount()) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (Pending& p : due) {
        std::error_code ec;
        std::string error;
        if (reply != DeviceInfo::Reply::Completes)
            error = "the device refused the wallpaper";
        else if (!std::filesystem::is_regular_file(p.picture, ec))
            error = "no picture at " + p.picture.string();
        if (error.empty())
            _wallpaper = p.picture;
        else
            Log::line("[Platform] WallpaperService: " + error);
        if (p.done) p.done(error);
    }
}

}  // namespace platform
