// The photo album's answers, one tick after each picture.
#include "platform/extensions/PhotoAlbum.h"

#include "platform/core/Log.h"

namespace platform {

// Queues copies of pictures and reports on them from pump(), according to the device's photoAlbum
// reply. addBitmapData() stamps each entry with the current tick, and pump() takes the entries
// that are due, keeps the picture on Completes and passes "ioError" to the callback on any other
// reply that gets that far.
bool PhotoAlbum::isSupported(const Application& app) {
    return app.device().photoAlbum != DeviceInfo::Reply::Absent;
}

void PhotoAlbum::addBitmapData(const BitmapData& picture, Done done) {
    if (!supportsAddBitmapData()) {
        Log::line("[Platform] PhotoAlbum: this device has no photo album");
        return;
    }
    _pending.push(_app.tickCount(), {picture.clone(), std::move(done)});
}

void PhotoAlbum::pump() {
    if (_pending.empty()) return;
    const DeviceInfo::Reply reply = _app.device().photoAlbum;
    // Returning before takeDue() leaves the entries queued, so no picture is lost and no callback
    // runs.
    if (reply == DeviceInfo::Reply::Silent) return;
    for (Pending& p : _pending.takeDue(_app.tickCount())) {
        if (reply == DeviceInfo::Reply::Completes) {
            _pictures.push_back(std::move(p.picture));
            if (p.done) p.done("");
        } else if (p.done) {
            p.done("ioError");
        }
    }
}

}  // namespace platform
