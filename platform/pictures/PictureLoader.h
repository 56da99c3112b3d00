#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/pictures/Pictures.h"
#include "platform/render/BitmapData.h"

namespace platform {

class Application;

// Loads one picture from bytes through the Pictures service of the running application and
// dispatches "complete" (picture() is set) or "ioError" (error() says why) on a later tick.
// A new load() replaces one still pending; destroying the loader drops its pending answer.
class PictureLoader : public EventDispatcher {
  public:
    static constexpr const char* IO_ERROR = "ioError";

    PictureLoader() = default;
    explicit PictureLoader(Application& app) : _app(&app) {}
    ~PictureLoader() override;

    void load(std::vector<std::uint8_t> bytes);
    // The same, shrunk and encoded again as `options` ask (off the main thread).
    void load(std::vector<std::uint8_t> bytes, const Pictures::Options& options);
    bool loading() const { return _ticket != 0; }
    const std::shared_ptr<BitmapData>& picture() const { return _picture; }
    // The picture encoded as the load asked; empty otherwise.
    const std::vector<std::uint8_t>& encoded() const { return _encoded; }
    const std::string& error() const { return _error; }

  private:
    Application& app() const;

    Application* _app = nullptr;
    std::uint64_t _ticket = 0;
    // Lets a queued answer find out that its loader is gone without reaching into it.
    std::shared_ptr<PictureLoader*> _self = std::make_shared<PictureLoader*>(this);
    std::shared_ptr<BitmapData> _picture;
    std::vector<std::uint8_t> _encoded;
    std::string _error;
};

}  // namespace platform
