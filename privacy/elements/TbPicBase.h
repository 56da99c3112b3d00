#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Sprite.h"
#include "platform/render/BitmapData.h"

namespace privacy {

// The built-in pictures and vector shapes of the popups. The pictures are the library's
// "BmpBgDark", "BmpBgHoney", "BmpBtnHoney", "BmpFlagUp" and "BmpFlagDown", rasterised once and
// shared by every picture element that shows them; the shapes "VecBgHoney" and "VecBgBlue" are
// made fresh for each caller.
class TbPicBase {
  public:
    static TbPicBase& INS();

    // Null for a name that is not one of the built-in pictures.
    std::shared_ptr<platform::BitmapData> getPic(std::string_view name);
    platform::SpritePtr getVec(std::string_view name) const;

  private:
    TbPicBase() = default;
    void fill();

    std::map<std::string, std::shared_ptr<platform::BitmapData>, std::less<>> _dicPic;
    bool _filled = false;
    bool _warned = false;
};

}  // namespace privacy
