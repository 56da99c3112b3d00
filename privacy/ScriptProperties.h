#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Value.h"
#include "platform/display/DisplayObject.h"

namespace privacy {

// Property access by name for the consent script: first the object's own table (IScriptTarget),
// then the display properties every object has (x, y, scaleX, scaleY, rotation, alpha, visible,
// width, height; text and textColor of text fields). Numbers that would break the display
// (NaN, infinities) are ignored and extreme ones are held within sane bounds, so no script can
// make the renderer allocate without limit.
class ScriptProperties {
  public:
    static bool set(platform::DisplayObject& object, std::string_view name,
                    const platform::Value& value);
    static std::optional<platform::Value> get(const platform::DisplayObject& object,
                                              std::string_view name);
    // A part of the object by name: the object's own parts first, then its children.
    static platform::DisplayObject* child(platform::DisplayObject& object, std::string_view name);

    // Conversions of a script value to a property's type, shared by every property table.
    static double asNumber(const platform::Value& value);
    static int asInt(const platform::Value& value);
    static bool asBool(const platform::Value& value);
    static std::string asText(const platform::Value& value);
    // A colour given as "#RRGGBB", "0x..." or a decimal number; anything else is 0 (black).
    static std::uint32_t asColor(const platform::Value& value);
    // A position, scale or size held within what the display can show; false for NaN/infinity.
    static bool displayNumber(double& number, double limit);
};

}  // namespace privacy
