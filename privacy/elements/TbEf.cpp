/*
 * Runs a popup element's command texts through its interpreter and gives scripts access to its
 * properties by name. A start text is parsed as soon as it is written, a press text waits for the
 * pointer to go down, and the onEf text is just stored for its reader. After disposal the
 * interpreter pointer is null, so neither start nor press texts run.
 */
#include "privacy/elements/TbEf.h"

#include "platform/display/PointerEvent.h"
#include "privacy/CtrlEU.h"
#include "privacy/ScriptProperties.h"

namespace privacy {
using platform::Value;

TbEf::TbEf(CtrlEU* interpreter) : _interpreter(interpreter) {
    // Elements are script-made sprites with no timeline of their own: they rest on their pose.
    stop();
    _downListener = addEventListener(platform::PointerEvent::MOUSE_DOWN,
                                     [this](platform::Event&) { pressed(); });
}

TbEf::~TbEf() = default;

void TbEf::dispose() {
    if (_disposed) return;
    _disposed = true;
    _interpreter = nullptr;
    removeEventListener(_downListener);
    _downListener = 0;
}

void TbEf::pressed() {
    // Recorded before the early return, so a script can read a click from an element that has no
    // press text.
    _clicked = true;
    if (_pressFun.empty() || !_interpreter) return;
    // The text is copied: the commands may replace the popup and dispose this element.
    std::string commands = _pressFun;
    _interpreter->parseCmdList(commands);
}

void TbEf::setOnStart(const std::string& commands) {
    if (_interpreter) _interpreter->parseCmdList(commands);
}

bool TbEf::setProperty(std::string_view name, const Value& value) {
    if (name == "onStart") {
        setOnStart(ScriptProperties::asText(value));
    } else if (name == "onPress") {
        setOnPress(ScriptProperties::asText(value));
    } else if (name == "onEf") {
        setOnEf(ScriptProperties::asText(value));
    } else if (name == "clicked") {
        setClicked(ScriptProperties::asBool(value));
    } else {
        // Tells the caller that the name is unknown; derived elements try their own names first
        // and fall back to this method.
        return false;
    }
    return true;
}

std::optional<Value> TbEf::getProperty(std::string_view name) const {
    if (name == "onEf") return Value(_onEf);
    if (name == "clicked") return Value(_clicked);
    return std::nullopt;
}

}  // namespace privacy
