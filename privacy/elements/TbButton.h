#pragma once

#include <algorithm>
#include <memory>

#include "privacy/elements/TbEf.h"
#include "privacy/elements/TbPicture.h"
#include "privacy/elements/TbText.h"

namespace privacy {

// A button ("btn"): a background picture with a text on top, "Accept" on "BmpBtnHoney" until
// the script says otherwise. The text box is `adt` taller than the text size.
class TbButton : public TbEf {
  public:
    static constexpr int DFL_SIZE = 36;

    explicit TbButton(CtrlEU* interpreter);

    void setText(std::string text) { _txt->setText(std::move(text)); }
    void setTextSize(int size);
    void setTextColor(const platform::Value& color) { _txt->setColor(color); }
    void setColor(const platform::Value& color) { _bg->setColor(color); }
    int adt() const { return _adt; }
    void setAdt(int adt) { _adt = std::clamp(adt, -1000, 1000); }
    TbText& txt() const { return *_txt; }
    TbPicture& bg() const { return *_bg; }

    void dispose() override;
    bool setProperty(std::string_view name, const platform::Value& value) override;
    std::optional<platform::Value> getProperty(std::string_view name) const override;
    platform::DisplayObject* part(std::string_view name) const override;

  private:
    std::shared_ptr<TbPicture> _bg;
    std::shared_ptr<TbText> _txt;
    int _adt = 10;
};

}  // namespace privacy
