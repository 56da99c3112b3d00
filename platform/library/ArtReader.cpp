// Art files through the runtime's own SVG and PNG readers.
#include "platform/library/ArtReader.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>

#include "platform/library/SymbolFields.h"
#include "platform/render/ImageCodec.h"

namespace platform {

namespace {
// Enough readers to take most of the parsing off the start-up's critical path while other
// programs keep their share of a small machine.
constexpr unsigned MAX_READERS = 4;
}  // namespace

ArtReader::Read ArtReader::read(const std::filesystem::path& path, bool svg) {
    Read r;
    if (svg) {
        r.svg = SvgDocument::fromFile(path.string(), r.why);
        return r;
    }
    // Through the one decoder of the runtime, so art files meet the same size limit and damage
    // checks as pictures from the network.
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    bool png = bytes.size() >= 4 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
    r.why = png ? "" : "no PNG signature";
    if (png && !in.bad()) r.bitmap = ImageCodec::decode(bytes, &r.why);
    return r;
}

void ArtReader::readAhead(const std::vector<SymbolDefinition>& symbols) {
    std::vector<std::pair<bool, std::string>> files;
    for (const SymbolDefinition& s : symbols) {
        if (s.kind != SymbolDefinition::Kind::Svg && s.kind != SymbolDefinition::Kind::Png)
            continue;
        std::pair<bool, std::string> key{s.kind == SymbolDefinition::Kind::Svg, s.art};
        if (_readAhead.count(key)) continue;
        _readAhead.emplace(key, Read{});
        files.push_back(std::move(key));
    }
    // Each thread fills the entries it takes; the map itself is not changed while they run.
    std::vector<Read*> slots;
    for (const auto& key : files) slots.push_back(&_readAhead.at(key));
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < files.size();) {
            std::error_code ec;
            std::filesystem::path path = _assets / files[i].second;
            if (std::filesystem::is_regular_file(path, ec)) *slots[i] = read(path, files[i].first);
        }
    };
    unsigned readers = std::clamp(std::thread::hardware_concurrency(), 1u, MAX_READERS);
    std::vector<std::thread> threads;
    try {
        for (unsigned n = 1; n < readers && n < files.size(); ++n) threads.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: the ones made, and this one, read the rest.
    }
    work();
    for (std::thread& t : threads) t.join();
}

void ArtReader::load(SymbolDefinition& s, std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    const std::string where = s.file + ": " + s.name + ": ";
    fs::path path = _assets / s.art;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        errors.push_back(where + "missing art file " + SymbolFields::quoted(s.art));
        return;
    }
    const bool svg = s.kind == SymbolDefinition::Kind::Svg;
    auto readOnce = [&]() {
        auto ahead = _readAhead.find({svg, s.art});
        if (ahead == _readAhead.end() ||
            (!ahead->second.svg && !ahead->second.bitmap && ahead->second.why.empty()))
            return read(path, svg);
        Read r = std::move(ahead->second);
        _readAhead.erase(ahead);
        return r;
    };
    if (svg) {
        auto& doc = _svgByFile[s.art];
        if (!doc) {
            Read r = readOnce();
            doc = r.svg;
            if (!doc) {
                errors.push_back(where + "art file " + SymbolFields::quoted(s.art) +
                                 " is not a readable SVG: " + r.why);
                _svgByFile.erase(s.art);
                return;
            }
        }
        s.svg = doc;
        if (s.centred) s.origin = {doc->width() / 2, doc->height() / 2};
        return;
    }
    auto& bitmap = _bitmapByFile[s.art];
    if (!bitmap) {
        Read r = readOnce();
        bitmap = r.bitmap;
        if (!bitmap) {
            errors.push_back(where + "art file " + SymbolFields::quoted(s.art) +
                             " is not a readable PNG" +
                             (r.why.empty() ? std::string() : " (" + r.why + ")"));
            _bitmapByFile.erase(s.art);
            return;
        }
    }
    s.bitmap = bitmap;
}

}  // namespace platform
