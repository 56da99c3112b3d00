// Reads the SVG and PNG art files of a library's leaf classes, each file once.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/library/SymbolDefinition.h"
#include "platform/render/BitmapData.h"
#include "platform/render/SvgDocument.h"

namespace platform {

class ArtReader {
  public:
    explicit ArtReader(std::filesystem::path assets) : _assets(std::move(assets)) {}

    // Gives an SVG or PNG class its art (and an SVG centred on it its origin); a missing or
    // unreadable file is one line in `errors` naming the class and the file.
    void load(SymbolDefinition& symbol, std::vector<std::string>& errors);

  private:
    std::filesystem::path _assets;
    std::map<std::string, std::shared_ptr<const SvgDocument>> _svgByFile;
    std::map<std::string, std::shared_ptr<BitmapData>> _bitmapByFile;
};

}  // namespace platform
