// Art files through the runtime's own SVG and PNG readers.
#include "platform/library/ArtReader.h"

#include <fstream>
#include <iterator>

#include "platform/library/SymbolFields.h"
#include "platform/render/ImageCodec.h"

namespace platform {

// Classes that name the same art file share one decoded object. Failures are not remembered, so
// each class naming a bad file gets its own error line. Any kind other than Svg is read as PNG, so
// callers pass only those two.
void ArtReader::load(SymbolDefinition& s, std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    const std::string where = s.file + ": " + s.name + ": ";
    fs::path path = _assets / s.art;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        errors.push_back(where + "missing art file " + SymbolFields::quoted(s.art));
        return;
    }
    if (s.kind == SymbolDefinition::Kind::Svg) {
        // operator[] creates an empty entry, which the failure path erases to keep the map to
        // files that were read.
        auto& doc = _svgByFile[s.art];
        if (!doc) {
            std::string why;
            doc = SvgDocument::fromFile(path.string(), why);
            if (!doc) {
                errors.push_back(where + "art file " + SymbolFields::quoted(s.art) +
                                 " is not a readable SVG: " + why);
                _svgByFile.erase(s.art);
                return;
            }
        }
        s.svg = doc;
        // Set per class, not per file, since only some classes sharing a document may be centred.
        // A 200 by 100 drawing gets the origin {100, 50}.
        if (s.centred) s.origin = {doc->width() / 2, doc->height() / 2};
        return;
    }
    auto& bitmap = _bitmapByFile[s.art];
    if (!bitmap) {
        // Through the one decoder of the runtime, so art files meet the same size limit and
        // damage checks as pictures from the network.
        std::ifstream in(path, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        // The size check guards the indexing. An empty file, or one that could not be opened,
        // yields no bytes and is reported as lacking the signature.
        bool png = bytes.size() >= 4 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
        std::string why = png ? "" : "no PNG signature";
        if (png && !in.bad()) bitmap = ImageCodec::decode(bytes, &why);
        if (!bitmap) {
            errors.push_back(where + "art file " + SymbolFields::quoted(s.art) +
                             " is not a readable PNG" +
                             (why.empty() ? std::string() : " (" + why + ")"));
            _bitmapByFile.erase(s.art);
            return;
        }
    }
    s.bitmap = bitmap;
}

}  // namespace platform
