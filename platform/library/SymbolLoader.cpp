// A symbol library's files: read in name order, then checked as a whole.
#include "platform/library/SymbolLoader.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/library/ArtReader.h"
#include "platform/library/SymbolChecks.h"
#include "platform/library/SymbolFields.h"
#include "platform/library/SymbolReader.h"

namespace platform {

using Json = SymbolFields::Json;

// Gathers class definitions and error lines in two growing lists, and leaves it to the caller to
// look at the errors. readFolder() passes each file's text to readText(), which appends one symbol
// per class followed by the inline texts it produced. finish() must come last, because its checks
// and art loading run over the whole symbol list. readArt() may run in between to get the parsing
// done early.
SymbolLoader::SymbolLoader(std::filesystem::path assets)
    : _assets(assets), _art(std::move(assets)) {}

void SymbolLoader::readFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path folder = _assets / "library";
    std::vector<fs::path> files;
    // The error_code overloads end the loop on a missing or unreadable folder instead of throwing;
    // the test below then reports it.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (ec || !fs::is_directory(folder)) {
        _errors.push_back("no symbol library folder " + SymbolFields::quoted(folder.string()));
        return;
    }
    // Directory iteration has no guaranteed order; sorting keeps the order of symbols and messages
    // the same on every machine.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string label = "library/" + file.filename().string();
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        // Streaming an empty buffer sets failbit, so a zero-length file is reported here and never
        // reaches the parser.
        if (!in || !(text << in.rdbuf())) {
            _errors.push_back(label + ": cannot be read");
            continue;
        }
        readText(label, text.str());
    }
}

void SymbolLoader::readText(const std::string& label, const std::string& text) {
    // Classes named twice in one file would otherwise silently keep only one of them.
    std::set<std::string> seen;
    std::vector<std::string> twice;
    // Keys at depth 1 are the class names; repeated field names deeper down are not noticed.
    // Returning true keeps every parsed value.
    Json::parser_callback_t noteKeys = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (depth == 1 && event == Json::parse_event_t::key &&
            !seen.insert(parsed.get<std::string>()).second)
            twice.push_back(parsed.get<std::string>());
        return true;
    };
    Json doc;
    try {
        doc = Json::parse(text, noteKeys);
    } catch (const Json::exception& e) {
        // Not only syntax: a number too large for any type ("8e2282") is an error of its own.
        std::string why = e.what();
        // Drops the library's "[json.exception...] " prefix from the message.
        if (size_t cut = why.find("] "); cut != std::string::npos) why = why.substr(cut + 2);
        _errors.push_back(label + ": malformed JSON: " + why);
        return;
    }
    if (!doc.is_object()) {
        _errors.push_back(label + ": malformed JSON: the file must hold one object of classes");
        return;
    }
    for (const std::string& name : twice)
        _errors.push_back("duplicate class " + SymbolFields::quoted(name) + " in " + label +
                          " and " + label);
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() == "note") continue;
        if (!it->is_object()) {
            _errors.push_back(label + ": " + it.key() + ": must be an object");
            continue;
        }
        Symbol s;
        s.name = it.key();
        s.file = label;
        std::vector<Symbol> made;
        SymbolFields f(*it, label + ": " + s.name, _errors);
        SymbolReader::read(f, s, made);
        // A class with reported faults is kept too, so finish() still sees its name.
        _symbols.push_back(std::move(s));
        for (Symbol& m : made) _symbols.push_back(std::move(m));
    }
}

void SymbolLoader::readArt() {
    _art.readAhead(_symbols);
}

void SymbolLoader::finish(const KnownClass& known) {
    SymbolChecks(_symbols, _errors).run(known);
    _art.readAhead(_symbols);
    for (Symbol& s : _symbols)
        if (s.kind == Symbol::Kind::Svg || s.kind == Symbol::Kind::Png) _art.load(s, _errors);
}

}  // namespace platform
