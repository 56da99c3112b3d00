// One class of a library file by its kind: SVG or PNG art, a text, or a sprite.
#include "platform/library/SymbolReader.h"

#include <memory>

#include "platform/library/SpriteReader.h"
#include "platform/library/SymbolTextReader.h"

namespace platform {

using Json = SymbolFields::Json;
using Kind = SymbolDefinition::Kind;

void SymbolReader::read(SymbolFields& f, SymbolDefinition& s, std::vector<SymbolDefinition>& made) {
    // Each has() counts as 0 or 1. A sum of 0 means a sprite, 1 a single leaf kind, and 2 or more
    // is ambiguous and is refused before anything is filled in.
    int leaves = f.has("svg") + f.has("png") + f.has("text");
    if (leaves > 1) {
        f.fail("give only one of \"svg\", \"png\" or \"text\"");
        return;
    }
    if (f.has("svg")) {
        s.kind = Kind::Svg;
        s.art = f.text("svg", "");
        // Only the SVG branch asks for "origin", so finish() reports it as an unknown field on a
        // PNG or a text. [10, 20.5] sets the origin, "center" only raises the flag, and [10] or
        // "left" is an error.
        if (const Json* o = f.get("origin")) {
            if (o->is_string() && o->get<std::string>() == "center")
                s.centred = true;  // the origin follows once the document's size is known
            else if (o->is_array() && o->size() == 2 && (*o)[0].is_number() && (*o)[1].is_number())
                s.origin = {(*o)[0].get<double>(), (*o)[1].get<double>()};
            else
                f.fail("\"origin\" must be [x, y] or \"center\"");
        }
    } else if (f.has("png")) {
        s.kind = Kind::Png;
        s.art = f.text("png", "");
    } else if (const Json* text = f.get("text")) {
        s.kind = Kind::Text;
        if (!text->is_object()) {
            f.fail("\"text\" must be an object");
            return;
        }
        // The inner reader keeps its own record of the fields asked for, so SymbolTextReader
        // finishes the nested object and the finish() below covers only the outer one.
        SymbolFields tf = f.inner(*text, "text");
        SymbolTextReader::read(tf, s.text);
    } else {
        auto timeline = std::make_shared<Timeline>();
        SpriteReader{f, s, made, *timeline}.read();
        s.timeline = std::move(timeline);
        return;
    }
    if ((s.kind == Kind::Svg || s.kind == Kind::Png) && s.art.empty())
        f.fail("the art file name is empty");
    f.finish();
}

}  // namespace platform
