// The banner's one-shot picture loads.
#include "tallybird/utils/LoadThumb.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/web/WebEvent.h"
#include "tallybird/TallyBird.h"

namespace tallybird {

// Fetches one picture over the network, decodes it and puts it into a display holder. load()
// stores the request's settings in members, the download's completion hands the body to the
// decoder with the limits from fit(), and the decoder's completion calls placed(). Those members
// are read when the events arrive, so a later load() on the same object changes what fit() and
// placed() use. The holder and the icon are held weakly, and a failed download or decode is only
// logged.
void LoadThumb::load(const std::string& address,
                     const std::shared_ptr<platform::DisplayContainer>& holder, bool background,
                     bool horizontal, double size,
                     const std::shared_ptr<platform::DisplayObject>& bannerIcon) {
    _holder = holder;
    _icon = bannerIcon;
    _hasIcon = bannerIcon != nullptr;
    _background = background;
    _horizontal = horizontal;
    _size = size;
    // Both loaders are members that outlive a single load, so a second round of listeners would
    // place the picture twice.
    if (!_listening) {
        _listening = true;
        _download.addEventListener(platform::WebEvent::COMPLETE, [this](platform::Event& e) {
            const std::string& body = static_cast<platform::WebEvent&>(e).body();
            _decode.load(std::vector<std::uint8_t>(body.begin(), body.end()), fit());
        });
        _download.addEventListener(platform::WebEvent::IO_ERROR, [](platform::Event& e) {
            TallyBird::log("Error: " + static_cast<platform::WebEvent&>(e).reason());
        });
        _decode.addEventListener(platform::Event::COMPLETE,
                                 [this](platform::Event&) { placed(_decode.picture()); });
        _decode.addEventListener(platform::PictureLoader::IO_ERROR, [this](platform::Event&) {
            TallyBird::log("Error: not a picture: " + _decode.error());
        });
    }
    platform::WebRequest request = platform::WebRequest::get(address);
    request.maxBodyBytes = MAX_PICTURE_BYTES;
    _download.load(request);
}

platform::Pictures::Options LoadThumb::fit() const {
    // The picture is kept no larger than it is shown: its size in the holder, stretched over a
    // device screen larger than the 1280 x 960 design.
    const platform::DeviceInfo& device = platform::Application::instance().device();
    // The floor of 1.0 keeps small screens at design size. A 2560 x 1440 screen gives max(1, 2,
    // 1.5) = 2.
    double scale = std::max({1.0, device.screenWidth / 1280.0, device.screenHeight / 960.0});
    double w = _background ? (_horizontal ? BACKGROUND_LONG : BACKGROUND_SHORT) : _size;
    double h = _background ? (_horizontal ? BACKGROUND_SHORT : BACKGROUND_LONG) : _size;
    platform::Pictures::Options options;
    // One square limit from the longer side: a 780 x 300 background at scale 2 may be up to 1560
    // on either side.
    options.maxWidth = std::max(1, int(std::ceil(std::max(w, h) * scale)));
    options.maxHeight = options.maxWidth;
    return options;
}

void LoadThumb::placed(std::shared_ptr<platform::BitmapData> picture) {
    if (!picture) return;
    if (_hasIcon) {
        std::shared_ptr<platform::DisplayObject> icon = _icon.lock();
        // A banner icon that is gone ends the delivery here, even if the holder still exists.
        if (!icon) return;
        TallyBird::iconLoadedUpdBanner(icon);
    }
    std::shared_ptr<platform::DisplayContainer> holder = _holder.lock();
    if (!holder) return;
    _bitmap = std::make_shared<platform::Bitmap>(std::move(picture), true);
    if (_background) {
        _bitmap->setWidth(_horizontal ? BACKGROUND_LONG : BACKGROUND_SHORT);
        _bitmap->setHeight(_horizontal ? BACKGROUND_SHORT : BACKGROUND_LONG);
    } else {
        _bitmap->setWidth(_size);
        _bitmap->setHeight(_size);
    }
    holder->addChild(_bitmap);
}

}  // namespace tallybird
