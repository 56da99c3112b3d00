#pragma once

#include "platform/display/Sprite.h"
#include "privacy/elements/TbEf.h"

namespace privacy {

// A built-in vector shape ("vec"); a name the registry lacks leaves the element empty. Sizes set
// before the shape is chosen are remembered and applied once it is made.
class TbVector : public TbEf {
  public:
    using TbEf::TbEf;

    void setDefPic(std::string_view name);
    void setColor(const platform::Value& color);
    void setScale(double scale);
    double shapeWidth() const { return _mc ? _mc->width() : 0; }
    double shapeHeight() const { return _mc ? _mc->height() : 0; }
    void setShapeWidth(double width);
    void setShapeHeight(double height);
    platform::Sprite* mc() const { return _mc.get(); }

    void dispose() override;
    bool setProperty(std::string_view name, const platform::Value& value) override;
    std::optional<platform::Value> getProperty(std::string_view name) const override;
    platform::DisplayObject* part(std::string_view name) const override;

  private:
    void applySize(bool zeros);

    platform::SpritePtr _mc;
    double _width = 0;
    double _height = 0;
    bool _widthSet = false;
    bool _heightSet = false;
};

}  // namespace privacy
