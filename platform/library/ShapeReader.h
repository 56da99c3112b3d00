// Reads one shape of a sprite's vector art: a rectangle, rounded rectangle, circle, ellipse or
// path, with its fill or gradient and its line.
#pragma once

#include <string>

#include "platform/display/Graphics.h"
#include "platform/library/SymbolFields.h"

namespace platform {

class ShapeReader {
  public:
    // Draws the shape into `g`; faults are reported on `f` and the shape is left out.
    static void read(SymbolFields& f, Graphics& g);

  private:
    // "M x y L x y Q cx cy x y Z", absolute coordinates, commas or spaces between numbers.
    static void readPath(SymbolFields& f, const std::string& path, Graphics& g);
};

}  // namespace platform
