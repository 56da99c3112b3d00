#include "platform/pictures/PictureLoader.h"

#include "platform/app/Application.h"
#include "platform/pictures/Pictures.h"

namespace platform {

Application& PictureLoader::app() const {
    return _app ? *_app : Application::instance();
}

PictureLoader::~PictureLoader() = default;

void PictureLoader::load(std::vector<std::uint8_t> bytes) {
    load(std::move(bytes), Pictures::Options{});
}

void PictureLoader::load(std::vector<std::uint8_t> bytes, const Pictures::Options& options) {
    Pictures& pictures = app().service<Pictures>();
    if (_ticket) pictures.cancel(_ticket);
    _picture.reset();
    _encoded.clear();
    _error.clear();
    std::weak_ptr<PictureLoader*> self = _self;
    _ticket = pictures.decode(std::move(bytes), options, [self](Pictures::Result result) {
        auto alive = self.lock();
        if (!alive) return;
        PictureLoader& loader = **alive;
        loader._ticket = 0;
        loader._picture = std::move(result.picture);
        loader._encoded = std::move(result.encoded);
        loader._error = loader._picture ? std::string() : result.reason;
        loader.dispatch(loader._picture ? Event::COMPLETE : IO_ERROR);
    });
}

}  // namespace platform
