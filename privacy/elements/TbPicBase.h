#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/app/Application.h"
#include "platform/display/Sprite.h"
#include "platform/render/BitmapData.h"

namespace privacy {

// The built-in pictures and vector shapes of the popups. The pictures are the library's
// "BmpBgDark", "BmpBgHoney", "BmpBtnHoney", "BmpFlagUp" and "BmpFlagDown", rasterised once and
// shared by every picture element that shows them; the shapes "VecBgHoney" and "VecBgBlue" are
// made fresh for each caller. One set for each application (a service of it).
class TbPicBase : public platform::Service {
  public:
    static TbPicBase& INS();

    explicit TbPicBase(platform::Application& app) : _app(app) {}

    // Null for a name that is not one of the built-in pictures.
    std::shared_ptr<platform::BitmapData> getPic(std::string_view name);
    platform::SpritePtr getVec(std::string_view name) const;

  private:
    void fill();

    platform::Application& _app;
    std::map<std::string, std::shared_ptr<platform::BitmapData>, std::less<>> _dicPic;
    bool _filled = false;
    bool _warned = false;
};

}  // namespace privacy
