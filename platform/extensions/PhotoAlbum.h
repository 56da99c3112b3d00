// The device's photo album as the game reaches it. A desktop has none (the game saves through
// SaveDialog there); on a phone the album takes a picture and answers on a later tick. Tests act
// out an album that completes, one that fails and one that never answers through the device
// facts (DeviceInfo::photoAlbum).
//
// Implemented: [x] availability from the device facts; [x] completion or error on a later tick,
// on the main thread; [x] the pictures an album kept, for the host to look at. [ ] No real phone
// album on this runtime.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/core/LaterTickQueue.h"
#include "platform/render/BitmapData.h"

namespace platform {

class PhotoAlbum : public Service {
  public:
    // The album's answer: "" on success, else the kind of error ("error", "ioError").
    using Done = std::function<void(const std::string& errorKind)>;

    explicit PhotoAlbum(Application& app) : _app(app) {}

    // Whether this device has an album at all, and whether it takes pictures from the game.
    static bool isSupported(const Application& app);
    bool supportsAddBitmapData() const { return isSupported(_app); }

    // The album keeps a copy, so the caller may draw over its picture afterwards.
    void addBitmapData(const BitmapData& picture, Done done);
    const std::vector<std::shared_ptr<BitmapData>>& pictures() const { return _pictures; }

    void pump() override;

  private:
    struct Pending {
        std::unique_ptr<BitmapData> picture;
        Done done;
    };
    Application& _app;
    LaterTickQueue<Pending> _pending;
    std::vector<std::shared_ptr<BitmapData>> _pictures;
};

}  // namespace platform
