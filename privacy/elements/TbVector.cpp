/*
 * Shows one named shape from the TbPicBase registry as a child called "mc" and passes script
 * properties on to it. Width and height are kept in the element, each with a flag saying it was
 * set, so they outlast a change of shape and applySize() puts them on the next one. Colour and
 * scale go to the element itself, and property names not handled here fall through to TbEf.
 */
#include "privacy/elements/TbVector.h"

#include "privacy/GM.h"
#include "privacy/ScriptProperties.h"
#include "privacy/elements/TbPicBase.h"

namespace privacy {
using platform::Value;

void TbVector::setDefPic(std::string_view name) {
    if (_mc) removeChild(_mc.get());
    _mc = TbPicBase::INS().getVec(name);
    if (!_mc) return;
    _mc->setName("mc");
    addChild(_mc);
    applySize(false);
}

// As for pictures: a written size always applies, a new shape takes only the sizes that are
// not 0.
void TbVector::applySize(bool zeros) {
    if (!_mc) return;
    if (_widthSet && (zeros || _width != 0)) ScriptProperties::set(*_mc, "width", Value(_width));
    if (_heightSet && (zeros || _height != 0))
        ScriptProperties::set(*_mc, "height", Value(_height));
}

void TbVector::setShapeWidth(double width) {
    // A width equal to the stored one is skipped. The flag keeps a first width of 0 from being
    // taken for a repeat of the initial 0.
    if (!ScriptProperties::displayNumber(width, 10000) || (_widthSet && width == _width)) return;
    _widthSet = true;
    _width = width;
    applySize(true);
}

void TbVector::setShapeHeight(double height) {
    if (!ScriptProperties::displayNumber(height, 10000) || (_heightSet && height == _height))
        return;
    _heightSet = true;
    _height = height;
    applySize(true);
}

void TbVector::setScale(double scale) {
    if (!ScriptProperties::displayNumber(scale, 100)) return;
    Sprite::setScale(scale);
}

void TbVector::setColor(const Value& color) {
    GM::setColorHex(*this, ScriptProperties::asColor(color));
}

void TbVector::dispose() {
    if (_mc) removeChild(_mc.get());
    _mc.reset();
    TbEf::dispose();
}

bool TbVector::setProperty(std::string_view name, const Value& value) {
    if (name == "defPic") {
        setDefPic(ScriptProperties::asText(value));
    } else if (name == "color") {
        setColor(value);
    } else if (name == "scale") {
        setScale(ScriptProperties::asNumber(value));
    } else if (name == "width") {
        setShapeWidth(ScriptProperties::asNumber(value));
    } else if (name == "height") {
        setShapeHeight(ScriptProperties::asNumber(value));
    } else {
        return TbEf::setProperty(name, value);
    }
    return true;
}

std::optional<Value> TbVector::getProperty(std::string_view name) const {
    // Read from the live shape, so without one the answer is 0 even when a width has been stored.
    if (name == "width") return Value(shapeWidth());
    if (name == "height") return Value(shapeHeight());
    return TbEf::getProperty(name);
}

platform::DisplayObject* TbVector::part(std::string_view name) const {
    return name == "mc" ? _mc.get() : nullptr;
}

}  // namespace privacy
