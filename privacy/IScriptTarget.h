#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Value.h"
#include "platform/display/DisplayObject.h"

namespace privacy {

// An object whose properties the consent script addresses by name. Each class answers only for
// its own table; the display properties every object shares are handled by ScriptProperties.
class IScriptTarget {
  public:
    virtual ~IScriptTarget() = default;
    // False when the object has no such writable property; the value is converted to the
    // property's type.
    virtual bool setProperty(std::string_view name, const platform::Value& value) = 0;
    virtual std::optional<platform::Value> getProperty(std::string_view name) const = 0;
    // A named part that paths may pass through (a picture's bitmap, a keypad's art); null if none.
    virtual platform::DisplayObject* part(std::string_view name) const = 0;
};

}  // namespace privacy
