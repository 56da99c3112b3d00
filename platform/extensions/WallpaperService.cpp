// The wallpaper setter's answers, one tick after each request.
#include "platform/extensions/WallpaperService.h"

#include <system_error>

#include "platform/core/Log.h"

namespace platform {

// Reads the device facts on each call, so the answer follows them when they change.
WallpaperService* WallpaperService::find(Application& app) {
    if (app.device().wallpaper == DeviceInfo::Reply::Absent) return nullptr;
    return &app.service<WallpaperService>();
}

// The path is only stored here; whether the picture exists is checked when the answer falls due.
void WallpaperService::setWallpaper(const std::filesystem::path& picture, Done done) {
    _pending.push(_app.tickCount(), {picture, std::move(done)});
}

void WallpaperService::pump() {
    if (_pending.empty()) return;
    const DeviceInfo::Reply reply = _app.device().wallpaper;
    // Requests stay queued while the device is silent and are answered if its reply changes later.
    if (reply == DeviceInfo::Reply::Silent) return;
    for (Pending& p : _pending.takeDue(_app.tickCount())) {
        std::error_code ec;
        std::string error;
        if (reply != DeviceInfo::Reply::Completes)
            error = "the device refused the wallpaper";
        else if (!std::filesystem::is_regular_file(p.picture, ec))
            error = "no picture at " + p.picture.string();
        // Set before `done` runs, so the callback already sees the new wallpaper(); a failure
        // keeps the previous one.
        if (error.empty())
            _wallpaper = p.picture;
        else
            Log::line("[Platform] WallpaperService: " + error);
        if (p.done) p.done(error);
    }
}

}  // namespace platform
