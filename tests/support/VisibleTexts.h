#pragma once

#include <string>
#include <vector>

#include "platform/display/DisplayContainer.h"
#include "platform/text/TextField.h"

namespace testing_support {

// The text with every space, tab and line break taken out: what a reader sees of a label
// whatever lines it was broken into.
inline std::string withoutSpace(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') out += c;
    return out;
}

// Every text field with text that shows under `object`, in tree order; a hidden or fully
// transparent object hides everything beneath it.
inline void visibleFields(platform::DisplayObject& object, std::vector<platform::TextField*>& out) {
    if (!object.visible() || object.alpha() <= 0) return;
    if (auto* field = dynamic_cast<platform::TextField*>(&object)) {
        if (!field->text().empty()) out.push_back(field);
        return;
    }
    if (auto* container = dynamic_cast<platform::DisplayContainer*>(&object))
        for (const auto& child : container->children()) visibleFields(*child, out);
}

}  // namespace testing_support
