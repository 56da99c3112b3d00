#pragma once

#include <memory>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayContainer.h"
#include "platform/pictures/PictureLoader.h"
#include "platform/web/WebLoader.h"

namespace tallybird {

// One picture of the banner, fetched once from the network (no cache, no retry), sized and put
// into its holder. The owner keeps the loader; destroying it drops a load still on its way, and
// a holder that is gone by then is simply not filled.
class LoadThumb {
  public:
    static constexpr double BACKGROUND_LONG = 780;
    static constexpr double BACKGROUND_SHORT = 300;
    static constexpr std::size_t MAX_PICTURE_BYTES = 8u * 1024u * 1024u;

    LoadThumb() = default;
    LoadThumb(const LoadThumb&) = delete;
    LoadThumb& operator=(const LoadThumb&) = delete;

    // `background`: 780 x 300 (`horizontal`) or 300 x 780; otherwise `size` x `size`. When the
    // picture belongs to a banner icon, TallyBird hears of it before the picture is placed.
    void load(const std::string& address, const std::shared_ptr<platform::DisplayContainer>& holder,
              bool background = false, bool horizontal = false, double size = 192,
              const std::shared_ptr<platform::DisplayObject>& bannerIcon = nullptr);

    bool loading() const { return _download.loading() || _decode.loading(); }
    // The bitmap put into the holder, once there is one.
    const std::shared_ptr<platform::Bitmap>& bitmap() const { return _bitmap; }

  private:
    void placed(std::shared_ptr<platform::BitmapData> picture);
    platform::Pictures::Options fit() const;

    platform::WebLoader _download;
    platform::PictureLoader _decode;
    std::weak_ptr<platform::DisplayContainer> _holder;
    std::weak_ptr<platform::DisplayObject> _icon;
    bool _hasIcon = false;
    bool _background = false;
    bool _horizontal = false;
    double _size = 192;
    std::shared_ptr<platform::Bitmap> _bitmap;
    bool _listening = false;
};

}  // namespace tallybird
