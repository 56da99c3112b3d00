// Reads the JSON files of a symbol library into symbol definitions and checks them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/library/ArtReader.h"
#include "platform/library/SymbolChecks.h"
#include "platform/library/SymbolDefinition.h"

namespace platform {

// Every problem is collected as one line that names the file, the class and the thing at
// fault. The format is described in docs/SYMBOLS.md. The classes are read by SymbolReader (with
// SpriteReader, ShapeReader and SymbolTextReader), checked as a whole by SymbolChecks, and their
// art files read by ArtReader, once per file.
class SymbolLoader {
  public:
    using Symbol = SymbolDefinition;
    using KnownClass = SymbolChecks::KnownClass;

    explicit SymbolLoader(std::filesystem::path assets);

    // Reads every *.json file of the "library" folder of the assets, in name order.
    void readFolder();
    // Reads one library text; `label` names it in messages ("library/sample.json").
    void readText(const std::string& label, const std::string& text);
    // Parses the art files of the classes read so far, several at once, so that finish() finds
    // them parsed; finish() parses whatever is left itself.
    void readArt();
    // The checks that need all files: duplicates, placed classes nobody defines, classes that
    // place themselves, art files. Call once, after the reads.
    void finish(const KnownClass& known);

    const std::vector<std::string>& errors() const { return _errors; }
    std::vector<Symbol>& symbols() { return _symbols; }

  private:
    std::filesystem::path _assets;
    std::vector<Symbol> _symbols;
    std::vector<std::string> _errors;
    ArtReader _art;
};

}  // namespace platform
