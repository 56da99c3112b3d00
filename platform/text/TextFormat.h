#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The look of a stretch of text. Every property is optional: an unset one leaves whatever is
// already in force when the format is applied, so a format can change only the size, say.
// Sizes, leading and letter spacing are in design units (a size of 24 is a 24-unit em).
struct TextFormat {
    enum class Align { Left, Center, Right, Justify };

    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    // 0xRRGGBB
    std::optional<std::uint32_t> color;
    // Paragraph properties: applying them to any character changes its whole paragraph.
    std::optional<Align> align;
    // Extra space between lines.
    std::optional<double> leading;
    std::optional<double> letterSpacing;
    // A link target: "event:NAME" raises a "link" text event, anything else is opened.
    std::optional<std::string> url;

    // This format with every property that `over` sets taken from `over`.
    TextFormat mergedWith(const TextFormat& over) const;
    // Keeps only the properties on which both formats agree.
    TextFormat commonWith(const TextFormat& other) const;
    // A format with every property set: what text shows when nothing else is said.
    static TextFormat defaults();

    // "left", "center", "right", "justify" (any case); nothing for other names.
    static std::optional<Align> alignFromName(std::string_view name);
    static const char* alignName(Align align);

    bool operator==(const TextFormat&) const = default;
};

}  // namespace platform
