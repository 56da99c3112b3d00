#pragma once

#include <memory>
#include <string>

#include "platform/display/Bitmap.h"
#include "privacy/elements/TbEf.h"

namespace privacy {

// A built-in picture ("pic"). A width or height set before the picture is chosen is remembered
// and applied once it is shown.
class TbPicture : public TbEf {
  public:
    explicit TbPicture(CtrlEU* interpreter);

    void setDefPic(std::string_view name);
    // Tints the element: "#RRGGBB", "0x..." or a decimal number.
    void setColor(const platform::Value& color);
    void setScale(double scale);
    double pictureWidth() const { return _bmp->width(); }
    double pictureHeight() const { return _bmp->height(); }
    void setPictureWidth(double width);
    void setPictureHeight(double height);
    platform::Bitmap& bmp() const { return *_bmp; }

    void dispose() override;
    bool setProperty(std::string_view name, const platform::Value& value) override;
    std::optional<platform::Value> getProperty(std::string_view name) const override;
    platform::DisplayObject* part(std::string_view name) const override;

  private:
    void applySize(bool zeros);

    std::shared_ptr<platform::Bitmap> _bmp;
    double _width = 0;
    double _height = 0;
    bool _widthSet = false;
    bool _heightSet = false;
};

}  // namespace privacy
