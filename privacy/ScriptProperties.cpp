/*
 * Turns script text and values into changes on display objects. A write first offers the name to
 * the object's own IScriptTarget table and reaches the shared display properties when that table
 * declines it; reads and part lookups follow the same order. Values are converted through
 * ScriptValue, and the numeric display properties then pass through displayNumber before they
 * touch the object. There is no state here, so calls may come in any order.
 */
#include "privacy/ScriptProperties.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayContainer.h"
#include "platform/text/TextField.h"
#include "privacy/IScriptTarget.h"
#include "privacy/ScriptValue.h"

namespace privacy {
using platform::DisplayObject;
using platform::Value;

namespace {
constexpr double POSITION_LIMIT = 100000;
constexpr double SCALE_LIMIT = 100;
constexpr double SIZE_LIMIT = 10000;
}  // namespace

double ScriptProperties::asNumber(const Value& value) {
    return ScriptValue::number(value);
}

int ScriptProperties::asInt(const Value& value) {
    return ScriptValue::toInt32(ScriptValue::number(value));
}

bool ScriptProperties::asBool(const Value& value) {
    return ScriptValue::truth(value);
}

std::string ScriptProperties::asText(const Value& value) {
    return ScriptValue::text(value);
}

// A leading "#" is rewritten to "0x" so that one parser serves both forms: "#FF9715" becomes
// "0xFF9715", which is 16750357. Negative, infinite and unparsable input ends as 0.
std::uint32_t ScriptProperties::asColor(const Value& value) {
    std::string text =
        value.kind() == Value::Kind::Text ? value.asText() : ScriptValue::text(value);
    if (!text.empty() && text[0] == '#') text = "0x" + text.substr(1);
    double n = ScriptValue::parseNumber(text);
    if (!std::isfinite(n) || n < 0) return 0;
    // The remainder by 2^32 comes before the cast, because converting a double beyond the range of
    // uint32 is undefined. The mask then keeps the low 24 bits, so 0x1FF9715 gives 0xFF9715.
    return std::uint32_t(std::fmod(std::trunc(n), 4294967296.0)) & 0xFFFFFFu;
}

// Changes `number` in place. The finite check has to come first, since std::clamp hands NaN back
// unchanged. With a limit of 100000, 250000 becomes 100000.
bool ScriptProperties::displayNumber(double& number, double limit) {
    if (!std::isfinite(number)) return false;
    number = std::clamp(number, -limit, limit);
    return true;
}

// The result tells whether the name is known, not whether anything changed: setting x to NaN
// leaves the object alone and still returns true. False means that neither the object's table nor
// the shared properties have the name.
bool ScriptProperties::set(DisplayObject& object, std::string_view name, const Value& value) {
    if (auto* target = dynamic_cast<IScriptTarget*>(&object)) {
        if (target->setProperty(name, value)) return true;
    }
    if (name == "visible") {
        object.setVisible(asBool(value));
        return true;
    }
    auto* field = dynamic_cast<platform::TextField*>(&object);
    if (field && name == "text") {
        field->setText(asText(value));
        return true;
    }
    if (field && name == "textColor") {
        field->setTextColor(asColor(value));
        return true;
    }
    // From here on the properties are numeric. An empty value or an unparsable text converts to
    // NaN and so changes nothing, while an empty text converts to 0 and is applied.
    double n = asNumber(value);
    if (name == "x" || name == "y") {
        if (displayNumber(n, POSITION_LIMIT)) name == "x" ? object.setX(n) : object.setY(n);
        return true;
    }
    if (name == "scaleX" || name == "scaleY") {
        if (displayNumber(n, SCALE_LIMIT))
            name == "scaleX" ? object.setScaleX(n) : object.setScaleY(n);
        return true;
    }
    if (name == "rotation") {
        if (displayNumber(n, 360000)) object.setRotation(n);
        return true;
    }
    if (name == "alpha") {
        if (displayNumber(n, SCALE_LIMIT)) object.setAlpha(n);
        return true;
    }
    if (name == "width" || name == "height") {
        if (displayNumber(n, SIZE_LIMIT)) {
            name == "width" ? object.setWidth(std::max(0.0, n))
                            : object.setHeight(std::max(0.0, n));
            // A size asked of an object with no extent gives an unbounded scale: undo it.
            if (!std::isfinite(object.scaleX())) object.setScaleX(1);
            if (!std::isfinite(object.scaleY())) object.setScaleY(1);
            // The size limit alone does not bound the scale. Where a size is reached by scaling, a
            // width of 10000 asked of an object 1 unit wide would need a scale of 10000; it is cut
            // to 100 here, so the object ends up smaller than asked.
            object.setScaleX(std::clamp(object.scaleX(), -SCALE_LIMIT, SCALE_LIMIT));
            object.setScaleY(std::clamp(object.scaleY(), -SCALE_LIMIT, SCALE_LIMIT));
        }
        return true;
    }
    return false;
}

// The object's table can shadow a shared property by answering for its name. An empty optional
// means the name is unknown, which differs from a property whose value is empty.
std::optional<Value> ScriptProperties::get(const DisplayObject& object, std::string_view name) {
    if (auto* target = dynamic_cast<const IScriptTarget*>(&object)) {
        if (auto v = target->getProperty(name)) return v;
    }
    if (name == "x") return Value(object.x());
    if (name == "y") return Value(object.y());
    if (name == "scaleX") return Value(object.scaleX());
    if (name == "scaleY") return Value(object.scaleY());
    if (name == "rotation") return Value(object.rotation());
    if (name == "alpha") return Value(object.alpha());
    if (name == "visible") return Value(object.visible());
    if (name == "width") return Value(object.width());
    if (name == "height") return Value(object.height());
    if (name == "name") return Value(object.name());
    if (auto* field = dynamic_cast<const platform::TextField*>(&object)) {
        if (name == "text") return Value(field->text());
        if (name == "textColor") return Value(std::int64_t(field->textColor()));
    }
    return std::nullopt;
}

// The returned pointer is borrowed, and is null when the object has no such part and is no
// container.
DisplayObject* ScriptProperties::child(DisplayObject& object, std::string_view name) {
    if (auto* target = dynamic_cast<IScriptTarget*>(&object)) {
        if (DisplayObject* part = target->part(name)) return part;
    }
    if (auto* container = dynamic_cast<platform::DisplayContainer*>(&object)) {
        return container->getChildByName(name);
    }
    return nullptr;
}

}  // namespace privacy
