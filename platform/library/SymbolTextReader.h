// Reads the settings of a text field: its text, font, size, colour, style, alignment and box.
#pragma once

#include "platform/library/SymbolFields.h"
#include "platform/library/SymbolText.h"

namespace platform {

class SymbolTextReader {
  public:
    // Fills `text` from `f`, keeping its defaults where a field is not given.
    static void read(SymbolFields& f, SymbolText& text);
};

}  // namespace platform
