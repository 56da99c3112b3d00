#include "localization/TextWidthCache.h"

#include <algorithm>

#include "platform/text/TextField.h"

namespace {

// Enough for every label of every language at the sizes a fit passes through; beyond it the
// widths start again rather than grow without bound.
constexpr std::size_t MAX_ENTRIES = 50000;

std::string formatKey(const platform::TextFormat& f) {
    const platform::TextFormat d = platform::TextFormat::defaults().mergedWith(f);
    return *d.font + '|' + std::to_string(*d.size) + '|' + (*d.bold ? 'b' : '-') +
           (*d.italic ? 'i' : '-') + '|' + std::to_string(*d.letterSpacing);
}

}  // namespace

TextWidthCache::TextWidthCache() : _probe(std::make_shared<platform::TextField>()) {
    // Wide enough that no measured line is ever wrapped or clipped by the probe's box.
    _probe->setBoxSize(100000, 1000);
    setFormat({});
}

TextWidthCache::~TextWidthCache() = default;

void TextWidthCache::setFormat(const platform::TextFormat& format) {
    std::string key = formatKey(format);
    auto it = _byFormat.find(key);
    if (it != _byFormat.end() && &it->second == _widths) return;
    if (it == _byFormat.end()) {
        if (_entries > MAX_ENTRIES) {
            _byFormat.clear();
            _entries = 0;
        }
        it = _byFormat.emplace(std::move(key), Widths{}).first;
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
    return w;
}

double TextWidthCache::spaceWidth() {
    if (_spaceWidth < 0) _spaceWidth = wordWidth(" ");
    return _spaceWidth;
}

double TextWidthCache::lineWidth(std::string_view line) {
    return lineWidth(line, nullptr);
}

double TextWidthCache::lineWidth(std::string_view line,
                                 const std::function<bool(double)>* tooWide) {
    // Widths are never negative, so every sum on the way is at most the line's: once one is
    // refused the whole line would be.
    double width = 0;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t space = line.find(' ', start);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        if (end > start) {
            width += wordWidth(line.substr(start, end - start));
            if (tooWide && (*tooWide)(width)) return width;
        }
        if (space == std::string_view::npos) break;
        width += spaceWidth();
        start = space + 1;
    }
    return width;
}

bool TextWidthCache::anyLineTooWide(std::string_view text,
                                    const std::function<bool(double)>& tooWide) {
    std::size_t start = 0;
    while (true) {
        const std::size_t lf = text.find('\n', start);
        const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        if (tooWide(lineWidth(text.substr(start, end - start), &tooWide))) return true;
        if (lf == std::string_view::npos) return false;
        start = lf + 1;
    }
}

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
