#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Point.h"
#include "platform/display/Graphics.h"
#include "platform/display/Timeline.h"
#include "platform/library/SymbolText.h"
#include "platform/render/BitmapData.h"
#include "platform/render/SvgDocument.h"

namespace platform {

// Reads the JSON files of a symbol library into symbol definitions and checks them, collecting
// every problem as one line that names the file, the class and the thing at fault. The format
// is described in docs/SYMBOLS.md. Art files are read here too, once per file.
class SymbolLoader {
  public:
    struct Symbol {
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
    // Where a class of that name is already defined ("" when it is not), for duplicate and
    // missing-class checks against what was loaded or registered before.
    using KnownClass = std::function<std::string(const std::string& className)>;

    explicit SymbolLoader(std::filesystem::path assets);

    // Reads every *.json file of the "library" folder of the assets, in name order.
    void readFolder();
    // Reads one library text; `label` names it in messages ("library/sample.json").
    void readText(const std::string& label, const std::string& text);
    // The checks that need all files: duplicates, placed classes nobody defines, classes that
    // place themselves, art files. Call once, after the reads.
    void finish(const KnownClass& known);

    const std::vector<std::string>& errors() const { return _errors; }
    std::vector<Symbol>& symbols() { return _symbols; }

  private:
    void loadArt(Symbol& symbol);
    void checkCycles();

    std::filesystem::path _assets;
    std::vector<Symbol> _symbols;
    std::vector<std::string> _errors;
    std::map<std::string, std::shared_ptr<const SvgDocument>> _svgByFile;
    std::map<std::string, std::shared_ptr<BitmapData>> _bitmapByFile;
};

}  // namespace platform
