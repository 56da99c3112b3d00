// A version-1 banner background: the server's picture for a horizontal (780 x 300) or vertical
// (300 x 780) banner, with an invisible outline that gives it its size before the picture comes.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/display/Sprite.h"
#include "tallybird/utils/LoadThumb.h"

namespace tallybird {

class Background : public platform::Sprite {
  public:
    // "horizontal", or anything else for vertical; the picture is the answer's `image_h` or
    // `image_v`.
    Background(const std::string& type, const nlohmann::json& authAnswer);

    bool horizontal() const { return _horizontal; }
    platform::Bitmap* picture() const { return _loader.bitmap().get(); }

  private:
    bool _horizontal;
    std::shared_ptr<platform::DisplayContainer> _holder;
    LoadThumb _loader;
};

}  // namespace tallybird
