#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A text field as the art places it: what it says at first and how it looks. The library hands
// it to the text factory that the text engine registers (Library::setTextFactory).
struct SymbolText {
    enum class Align { Left, Center, Right };

    std::string text;
    std::string font = "Noto Sans";
    double size = 24;
    std::uint32_t color = 0x000000;  // 0xRRGGBB
    bool bold = false;
    bool italic = false;
    Align align = Align::Left;
    // 0: as wide or as tall as the text; otherwise the box the text is laid out in.
    double width = 0;
    double height = 0;
    bool multiline = false;
    // `text` is in the small HTML subset of the text engine rather than plain.
    bool html = false;
};

}  // namespace platform
