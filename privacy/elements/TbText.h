#pragma once

#include <memory>
#include <string>

#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "privacy/elements/TbEf.h"

namespace privacy {

class TbButton;

// A text ("txt") in the element's own format: bold sans-serif, size and colour left to the
// field until the script sets them. Every format change is applied again to the whole text.
//
// A text may hold one inline link, <a ...>words</a>, whose attributes color=, underline=,
// textSize= and onPress=[commands] are looked for anywhere in the text. A link with commands
// gets an invisible button laid over its words that runs them.
class TbText : public TbEf {
  public:
    explicit TbText(CtrlEU* interpreter);
    ~TbText() override;

    const std::string& text() const { return _text; }
    void setText(std::string text);
    int textSize() const { return _format.size ? int(*_format.size) : 0; }
    void setTextSize(int size);
    void setFont(std::string font);
    void setAlign(std::string_view align);
    // A decimal or "0x" number text.
    void setColor(const platform::Value& color);
    std::uint32_t color() const { return _format.color.value_or(0); }
    platform::TextField& tf() const { return *_tf; }
    // The hidden button of the link, null until a link with commands has been shown.
    TbButton* btn() const { return _btn.get(); }

    void dispose() override;
    bool setProperty(std::string_view name, const platform::Value& value) override;
    std::optional<platform::Value> getProperty(std::string_view name) const override;
    platform::DisplayObject* part(std::string_view name) const override;

  private:
    void apply();
    void applyLink(size_t open);
    void placeButton(int first, int length, const std::string& commands);

    std::shared_ptr<platform::TextField> _tf;
    std::shared_ptr<TbButton> _btn;
    platform::TextFormat _format;
    std::string _text;
};

}  // namespace privacy
