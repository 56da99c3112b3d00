// A contact sheet of art: display objects drawn one to a cell on paper, each with a caption,
// for people to look at and for tests to check that every cell shows its art.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/render/BitmapData.h"

namespace testing_support {

class ContactSheet {
  public:
    static constexpr std::uint32_t PAPER = 0xFFF7EEDB;
    static constexpr int CAPTION_HEIGHT = 30;

    ContactSheet(int columns, int rows, int cellWidth, int cellHeight);

    // Draws `object` in the next cell with its origin at (ox, oy) of the cell, and a caption.
    void add(platform::DisplayObject& object, double ox, double oy, double scale,
             const std::string& caption);

    // The captions of the cells whose art area is a single colour (blank paper, or an overlay
    // that hides everything beneath it).
    std::vector<std::string> blankCells() const;
    // Expects no blank cell and writes the sheet as `file` where pictures are asked for: a JPEG
    // file when its name ends in ".jpg", else PNG.
    void finish(const std::string& file) const;

    const platform::BitmapData& picture() const { return _canvas; }

  private:
    int _columns, _cellWidth, _cellHeight;
    platform::BitmapData _canvas;
    std::vector<platform::Rect> _cells;
    std::vector<std::string> _captions;
};

}  // namespace testing_support
