// Reads one class of a library file: which kind of symbol it is, and what that kind needs.
#pragma once

#include <vector>

#include "platform/library/SymbolDefinition.h"
#include "platform/library/SymbolFields.h"

namespace platform {

class SymbolReader {
  public:
    // Fills `s` (its name and file already set) from `f`; texts a sprite places inline become
    // classes of their own in `made`. Art files are not read here.
    static void read(SymbolFields& f, SymbolDefinition& s, std::vector<SymbolDefinition>& made);
};

}  // namespace platform
