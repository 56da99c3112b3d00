/*
 * Combines partly filled text formats property by property: one operation lays a format over
 * another, the other reduces two formats to what they share. Both start from a copy of the format
 * they are called on and pass its properties one at a time through a small template helper, so
 * neither input changes. The rest supplies a fully set base format and converts alignments to and
 * from their names.
 */
#include "platform/text/TextFormat.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

// Only presence is tested, so a set `from` wins even when it holds false, 0 or an empty string.
template <class T>
void take(std::optional<T>& into, const std::optional<T>& from) {
    if (from) into = from;
}

// Optionals are equal when both are unset or both hold equal values: a size of 12 against 14, or
// against an unset size, ends unset.
template <class T>
void keepCommon(std::optional<T>& into, const std::optional<T>& other) {
    if (into != other) into.reset();
}

}  // namespace

TextFormat TextFormat::mergedWith(const TextFormat& over) const {
    // A property left out of this list would keep this format's value whatever `over` says;
    // commonWith depends on its list in the same way.
    TextFormat out = *this;
    take(out.font, over.font);
    take(out.size, over.size);
    take(out.bold, over.bold);
    take(out.italic, over.italic);
    take(out.underline, over.underline);
    take(out.color, over.color);
    take(out.align, over.align);
    take(out.leading, over.leading);
    take(out.letterSpacing, over.letterSpacing);
    take(out.url, over.url);
    return out;
}

TextFormat TextFormat::commonWith(const TextFormat& other) const {
    TextFormat out = *this;
    keepCommon(out.font, other.font);
    keepCommon(out.size, other.size);
    keepCommon(out.bold, other.bold);
    keepCommon(out.italic, other.italic);
    keepCommon(out.underline, other.underline);
    keepCommon(out.color, other.color);
    keepCommon(out.align, other.align);
    keepCommon(out.leading, other.leading);
    keepCommon(out.letterSpacing, other.letterSpacing);
    keepCommon(out.url, other.url);
    return out;
}

TextFormat TextFormat::defaults() {
    TextFormat f;
    f.font = "Noto Sans";
    f.size = 12;
    f.bold = false;
    f.italic = false;
    f.underline = false;
    f.color = 0x000000;
    f.align = Align::Left;
    f.leading = 0;
    f.letterSpacing = 0;
    f.url = "";
    return f;
}

std::optional<TextFormat::Align> TextFormat::alignFromName(std::string_view name) {
    std::string lower(name);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (lower == "left") return Align::Left;
    if (lower == "center" || lower == "centre") return Align::Center;
    if (lower == "right") return Align::Right;
    if (lower == "justify") return Align::Justify;
    return std::nullopt;
}

const char* TextFormat::alignName(Align align) {
    switch (align) {
        case Align::Center:
            return "center";
        case Align::Right:
            return "right";
        case Align::Justify:
            return "justify";
        case Align::Left:
            // Left shares the final return, which also gives a value outside the enum a valid
            // name.
            break;
    }
    return "left";
}

}  // namespace platform
