/*
 * Shows one of the shared popup pictures at a size and tint chosen by script. setDefPic fetches
 * the bitmap, while setPictureWidth and setPictureHeight store a wanted size; all three end in
 * applySize, so picture and size may come in either order. The size is held by the inner bitmap,
 * while scale and colour act on the whole element.
 */
#include "privacy/elements/TbPicture.h"

#include "privacy/GM.h"
#include "privacy/ScriptProperties.h"
#include "privacy/elements/TbPicBase.h"

namespace privacy {
using platform::Value;

TbPicture::TbPicture(CtrlEU* interpreter)
    : TbEf(interpreter), _bmp(std::make_shared<platform::Bitmap>()) {
    _bmp->setName("bmp");
    addChild(_bmp);
}

void TbPicture::setDefPic(std::string_view name) {
    _bmp->setBitmapData(TbPicBase::INS().getPic(name));
    // Undoes the stretch of an earlier picture, so a side with no written size shows at the new
    // picture's own size.
    _bmp->setScale(1);
    applySize(false);
}

// A written size always applies, 0 included; a new picture takes only the sizes that are not 0,
// so a zero written before it was chosen does not make it vanish.
void TbPicture::applySize(bool zeros) {
    if (!_bmp->bitmapData()) return;
    if (_widthSet && (zeros || _width != 0)) _bmp->setWidth(_width);
    if (_heightSet && (zeros || _height != 0)) _bmp->setHeight(_height);
}

void TbPicture::setPictureWidth(double width) {
    // A refused or unchanged number is dropped. The _widthSet test lets a first write of 0
    // through, although _width already starts at 0.
    if (!ScriptProperties::displayNumber(width, 10000) || (_widthSet && width == _width)) return;
    _widthSet = true;
    _width = width;
    applySize(true);
}

void TbPicture::setPictureHeight(double height) {
    if (!ScriptProperties::displayNumber(height, 10000) || (_heightSet && height == _height))
        return;
    _heightSet = true;
    _height = height;
    applySize(true);
}

void TbPicture::setScale(double scale) {
    if (!ScriptProperties::displayNumber(scale, 100)) return;
    Sprite::setScale(scale);
}

void TbPicture::setColor(const Value& color) {
    GM::setColorHex(*this, ScriptProperties::asColor(color));
}

void TbPicture::dispose() {
    // Gives up this element's share of the bitmap; the store in TbPicBase keeps its own.
    _bmp->setBitmapData(nullptr);
    TbEf::dispose();
}

bool TbPicture::setProperty(std::string_view name, const Value& value) {
    if (name == "defPic") {
        setDefPic(ScriptProperties::asText(value));
    } else if (name == "color") {
        setColor(value);
    } else if (name == "scale") {
        setScale(ScriptProperties::asNumber(value));
    } else if (name == "width") {
        setPictureWidth(ScriptProperties::asNumber(value));
    } else if (name == "height") {
        setPictureHeight(ScriptProperties::asNumber(value));
    } else {
        return TbEf::setProperty(name, value);
    }
    return true;
}

std::optional<Value> TbPicture::getProperty(std::string_view name) const {
    // The bitmap's own width, without the element's scale: a bitmap 100 wide in an element scaled
    // by 2 still reads 100.
    if (name == "width") return Value(pictureWidth());
    if (name == "height") return Value(pictureHeight());
    return TbEf::getProperty(name);
}

platform::DisplayObject* TbPicture::part(std::string_view name) const {
    return name == "bmp" ? _bmp.get() : nullptr;
}

}  // namespace privacy
