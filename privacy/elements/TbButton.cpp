/*
 * Joins a picture and a text into one button and routes script properties to whichever of the two
 * they concern. The text is laid out from the picture's size, so the picture is set first.
 */
#include "privacy/elements/TbButton.h"

#include "privacy/ScriptProperties.h"

namespace privacy {
using platform::Value;

TbButton::TbButton(CtrlEU* interpreter)
    : TbEf(interpreter),
      _bg(std::make_shared<TbPicture>(interpreter)),
      _txt(std::make_shared<TbText>(interpreter)) {
    _bg->setName("bg");
    _txt->setName("txt");
    addChild(_bg);
    addChild(_txt);
    _bg->setDefPic("BmpBtnHoney");
    _txt->setText("Accept");
    _txt->setTextSize(DFL_SIZE);
    // The box takes 90% of the picture's width; with the defaults its height is 36 + 10 = 46.
    _txt->tf().setBoxSize(_bg->pictureWidth() * 0.9, DFL_SIZE + _adt);
    _txt->setPosition((_bg->pictureWidth() - _txt->tf().width()) / 2,
                      (_bg->pictureHeight() - _txt->tf().height()) / 2);
    _txt->setColor(Value(0));
    _txt->setAlign("center");
}

// Uses the size read back from the text part. For a picture 100 high and a field 46 high with adt
// 10, y is 3 + (100 - 46 - 10) / 2 = 25.
void TbButton::setTextSize(int size) {
    _txt->setTextSize(size);
    ScriptProperties::set(_txt->tf(), "height", Value(_txt->textSize() + _adt));
    _txt->setY(3 + (_bg->pictureHeight() - _txt->tf().height() - _adt) / 2);
}

void TbButton::dispose() {
    _txt->dispose();
    _bg->dispose();
    TbEf::dispose();
}

bool TbButton::setProperty(std::string_view name, const Value& value) {
    if (name == "text") {
        setText(ScriptProperties::asText(value));
    } else if (name == "textSize") {
        setTextSize(ScriptProperties::asInt(value));
    } else if (name == "textColor") {
        setTextColor(value);
    } else if (name == "color") {
        setColor(value);
    } else if (name == "adt") {
        // This only stores the number; the layout uses it at the next textSize, so a script sets
        // adt first.
        setAdt(ScriptProperties::asInt(value));
    } else {
        return TbEf::setProperty(name, value);
    }
    return true;
}

std::optional<Value> TbButton::getProperty(std::string_view name) const {
    if (name == "text") return Value(_txt->text());
    if (name == "textSize") return Value(_txt->textSize());
    if (name == "textColor") return Value(std::int64_t(_txt->color()));
    if (name == "adt") return Value(_adt);
    return TbEf::getProperty(name);
}

// The button keeps ownership of the returned part.
platform::DisplayObject* TbButton::part(std::string_view name) const {
    if (name == "txt") return _txt.get();
    if (name == "bg") return _bg.get();
    return nullptr;
}

}  // namespace privacy
