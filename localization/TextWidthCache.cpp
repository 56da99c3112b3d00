#include "localization/TextWidthCache.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/text/TextField.h"

namespace {

// Enough for every label of every language at the sizes a fit passes through; beyond it the
// widths start again rather than grow without bound.
constexpr std::size_t MAX_ENTRIES = 50000;
// How far a width scaled from another size may be from the measured one. Unhinted positions
// scale with the size but for the rounding of each glyph's advance to Pango's units: well
// under a hundredth of a unit for the words of every dictionary at sizes 1 to 40.
constexpr double SCALED_MARGIN = 0.1;
constexpr double SCALED_MARGIN_PER_UNIT = 0.002;

}  // namespace

TextWidthCache::TextWidthCache() : _probe(std::make_shared<platform::TextField>()) {
    // Wide enough that no measured line is ever wrapped or clipped by the probe's box.
    _probe->setBoxSize(100000, 1000);
    // Gives _widths a table before the first measurement.
    setFormat({});
}

TextWidthCache::~TextWidthCache() = default;

void TextWidthCache::setFormat(const platform::TextFormat& format) {
    const platform::TextFormat d = platform::TextFormat::defaults().mergedWith(format);
    FormatKey key{*d.font, std::bit_cast<std::uint64_t>(*d.size), *d.bold, *d.italic,
                  std::bit_cast<std::uint64_t>(*d.letterSpacing)};
    auto it = _byFormat.find(key);
    if (it != _byFormat.end() && &it->second == _widths) return;
    if (it == _byFormat.end()) {
        if (_entries > MAX_ENTRIES) {
            _byFormat.clear();
            _byFace.clear();
            _entries = 0;
        }
        it = _byFormat.emplace(key, Widths{}).first;
    }
    // As the field lays it out: a size out of range is drawn at the nearest in range, and one
    // that is not a number at a size of its own.
    const bool scales = *d.letterSpacing == 0 && std::isfinite(*d.size);
    _size = scales ? std::clamp(*d.size, 1.0, 1000.0) : 0;
    if (scales) {
        key.size = 0;
        _references = &_byFace[std::move(key)];
    } else {
        _references = nullptr;
    }
    platform::TextFormat probeFormat = platform::TextFormat::defaults().mergedWith(format);
    probeFormat.align = platform::TextFormat::Align::Left;
    probeFormat.url.reset();
    _probe->setDefaultTextFormat(probeFormat);
    _widths = &it->second;
    _spaceWidth = -1;
}

double TextWidthCache::measure(std::string_view piece) {
    _probe->setText(piece);
    return _probe->textWidth();
}

double TextWidthCache::wordWidth(std::string_view word) {
    if (auto it = _widths->find(word); it != _widths->end()) return it->second;
    const double w = measure(word);
    _widths->emplace(std::string(word), w);
    ++_entries;
    if (_references && _references->emplace(std::string(word), Scaled{_size, w}).second) ++_entries;
    return w;
}

TextWidthCache::Bounds TextWidthCache::wordBounds(std::string_view word) {
    if (auto it = _widths->find(word); it != _widths->end()) return {it->second, it->second};
    if (_references) {
        if (auto it = _references->find(word); it != _references->end()) {
            const double scaled = it->second.width * (_size / it->second.size);
            const double margin = SCALED_MARGIN + SCALED_MARGIN_PER_UNIT * scaled;
            return {std::max(0.0, scaled - margin), scaled + margin};
        }
    }
    const double w = wordWidth(word);
    return {w, w};
}

double TextWidthCache::spaceWidth() {
    if (_spaceWidth < 0) _spaceWidth = wordWidth(" ");
    return _spaceWidth;
}

double TextWidthCache::lineWidth(std::string_view line) {
    return lineWidth(line, [](double) { return false; });
}

// The widest line decides; empty text gives 0.
double TextWidthCache::textWidth(std::string_view text) {
    double widest = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t lf = text.find('\n', start);
        const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        widest = std::max(widest, lineWidth(text.substr(start, end - start)));
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
    return widest;
}
