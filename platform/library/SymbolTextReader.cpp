// A text field's settings, for text classes and for texts placed inline in a sprite.
#include "platform/library/SymbolTextReader.h"

namespace platform {

void SymbolTextReader::read(SymbolFields& f, SymbolText& text) {
    text.text = f.text("text", "");
    // Passing the current value as the fallback leaves the defaults written in SymbolText as the
    // only copy of them.
    text.font = f.text("font", text.font);
    text.size = f.number("size", text.size);
    // Written as a negation so that a NaN would be refused too.
    if (!(text.size > 0)) f.fail("\"size\" must be above 0");
    text.color = f.color("color", text.color);
    text.bold = f.flag("bold", false);
    text.italic = f.flag("italic", false);
    // An unknown word leaves the alignment as it was and reading goes on, so one pass can report
    // several problems.
    std::string align = f.text("align", "left");
    if (align == "left")
        text.align = SymbolText::Align::Left;
    else if (align == "center")
        text.align = SymbolText::Align::Center;
    else if (align == "right")
        text.align = SymbolText::Align::Right;
    else
        f.fail("\"align\" must be \"left\", \"center\" or \"right\", not " +
               SymbolFields::quoted(align));
    text.width = f.number("width", 0);
    text.height = f.number("height", 0);
    if (text.width < 0 || text.height < 0) f.fail("\"width\" and \"height\" must not be negative");
    text.multiline = f.flag("multiline", false);
    text.html = f.flag("html", false);
    // Must stay last: a field asked for after this would already have been reported as unknown.
    f.finish();
}

}  // namespace platform
