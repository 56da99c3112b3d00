/*
 * Keeps at most one decode pending per loader: load() cancels the old ticket, clears the last
 * result and queues the bytes, and the callback stores the outcome.
 */
#include "platform/pictures/PictureLoader.h"

#include "platform/app/Application.h"
#include "platform/pictures/Pictures.h"

namespace platform {

PictureLoader::~PictureLoader() = default;

Application& PictureLoader::app() const {
    return _app ? *_app : Application::instance();
}

void PictureLoader::load(std::vector<std::uint8_t> bytes) {
    Pictures& pictures = app().service<Pictures>();
    // Tickets start at 1, so 0 can mean that nothing is pending.
    if (_ticket) pictures.cancel(_ticket);
    _picture.reset();
    _error.clear();
    std::weak_ptr<PictureLoader*> self = _self;
    _ticket = pictures.decode(
        std::move(bytes), [self](std::shared_ptr<BitmapData> picture, const std::string& reason) {
            auto alive = self.lock();
            if (!alive) return;
            PictureLoader& loader = **alive;
            // State is settled before dispatch(), so a listener sees loading() false and can start
            // another load().
            loader._ticket = 0;
            loader._picture = std::move(picture);
            loader._error = loader._picture ? std::string() : reason;
            loader.dispatch(loader._picture ? Event::COMPLETE : IO_ERROR);
        });
}

}  // namespace platform
