// Contact sheets: cell layout, captions, the blank-cell check and writing the sheet.

#include "tests/support/ContactSheet.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Matrix.h"
#include "platform/render/ImageCodec.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "tests/support/PictureCheck.h"
#include "tests/support/Screenshots.h"

namespace testing_support {

using platform::Matrix;

// Draws objects into a grid of cells on one bitmap, row by row from the left, then checks and
// writes the result. add() records each cell's art area and caption at the same index of two
// lists, which blankCells() uses to name the empty ones. The bitmap's size is fixed here, so at
// most columns * rows objects fit, and columns must not be 0 because add() divides by it.
ContactSheet::ContactSheet(int columns, int rows, int cellWidth, int cellHeight)
    : _columns(columns),
      _cellWidth(cellWidth),
      _cellHeight(cellHeight),
      _canvas(columns * cellWidth, rows * cellHeight) {
    _canvas.fillRect(_canvas.rect(), PAPER);
}

void ContactSheet::add(platform::DisplayObject& object, double ox, double oy, double scale,
                       const std::string& caption) {
    // The count so far is the next index: with 4 columns, cell 5 lands in column 1, row 1.
    int cell = int(_cells.size());
    int col = cell % _columns, row = cell / _columns;
    double x0 = col * _cellWidth, y0 = row * _cellHeight;
    _canvas.draw(object, Matrix::compose(x0 + ox, y0 + oy, scale, scale, 0));
    platform::TextField label;
    platform::TextFormat f;
    f.size = 18;
    f.color = 0x5A3A22;
    label.setDefaultTextFormat(f);
    label.setBoxSize(_cellWidth - 8, 26);
    label.setText(caption);
    // The 26 pixel box starts 28 above the cell's bottom, which keeps it inside the CAPTION_HEIGHT
    // strip.
    _canvas.draw(label, Matrix::translation(x0 + 6, y0 + _cellHeight - 28));
    // The caption's strip is left out: its text alone would make any cell look drawn.
    _cells.push_back({x0, y0, double(_cellWidth), double(_cellHeight - CAPTION_HEIGHT)});
    _captions.push_back(caption);
}

std::vector<std::string> ContactSheet::blankCells() const {
    std::vector<std::string> blank;
    for (size_t i = 0; i < _cells.size(); ++i)
        if (!PictureCheck::showsArt(_canvas, _cells[i])) blank.push_back(_captions[i]);
    return blank;
}

void ContactSheet::finish(const std::string& file) const {
    // An expectation that does not stop the function, so a sheet with blank cells is still written
    // for people to look at.
    EXPECT_EQ(blankCells(), std::vector<std::string>{}) << file << ": cells that show nothing";
    if (!Screenshots::folder()) return;
    // Sheets of many screens at a readable size stay small as JPEG.
    const bool jpeg = file.size() > 4 && file.substr(file.size() - 4) == ".jpg";
    // The length is tested first so that size() - 4 cannot wrap around on a short name.
    std::vector<std::uint8_t> bytes = jpeg ? platform::ImageCodec::encodeJpeg(_canvas, 80)
                                           : platform::ImageCodec::encodePng(_canvas);
    ASSERT_FALSE(bytes.empty()) << file;
    std::ofstream out(Screenshots::path(file), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A stream that failed to open stays failed through the write, so this catches both.
    EXPECT_TRUE(out.good()) << file;
}

}  // namespace testing_support
