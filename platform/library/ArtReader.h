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

    // Parses the art files of these symbols beforehand, several at once on threads that are
    // gone when it returns, so that load() finds them read. Only speeds load() up: what load()
    // gives and reports is the same with or without it.
    void readAhead(const std::vector<SymbolDefinition>& symbols);

    // Gives an SVG or PNG class its art (and an SVG centred on it its origin); a missing or
    // unreadable file is one line in `errors` naming the class and the file.
    void load(SymbolDefinition& symbol, std::vector<std::string>& errors);

  private:
    // One art file read: its document or picture, else why it could not be read.
    struct Read {
        std::shared_ptr<const SvgDocument> svg;
        std::shared_ptr<BitmapData> bitmap;
        std::string why;
    };
    static Read read(const std::filesystem::path& path, bool svg);

    std::filesystem::path _assets;
    std::map<std::string, std::shared_ptr<const SvgDocument>> _svgByFile;
    std::map<std::string, std::shared_ptr<BitmapData>> _bitmapByFile;
    // Read ahead, by kind and file: (true, file) for SVG, (false, file) for PNG.
    std::map<std::pair<bool, std::string>, Read> _readAhead;
};

}  // namespace platform
