// One class of the symbol library as its file defines it, before anything is made of it.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Point.h"
#include "platform/display/Graphics.h"
#include "platform/display/Timeline.h"
#include "platform/library/SymbolText.h"
#include "platform/render/BitmapData.h"
#include "platform/render/SvgDocument.h"

namespace platform {

struct SymbolDefinition {
    enum class Kind { Sprite, Svg, Png, Text };
    std::string name;
    std::string file;  // the library file that defines it, relative to the assets folder
    Kind kind = Kind::Sprite;
    std::shared_ptr<const Timeline> timeline;  // sprites
    Graphics graphics;                         // sprites: art beneath the children
    std::string art;                           // leaves: relative to the assets folder
    Point origin;                              // SVG leaves
    bool centred = false;                      // SVG leaves: origin at the middle
    std::shared_ptr<const SvgDocument> svg;
    std::shared_ptr<BitmapData> bitmap;
    SymbolText text;
};

}  // namespace platform
