#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/text/TextFormat.h"

namespace platform {
class TextField;
}

// Widths of single lines of text in one format, measured by Pango on a private field and built
// from the widths of their words, which are kept per format. Shrinking a text to fit tries many
// sizes and many partial lines; each word is laid out once per size instead of the whole text
// once per character.
class TextWidthCache {
  public:
    TextWidthCache();
    ~TextWidthCache();
    TextWidthCache(const TextWidthCache&) = delete;
    TextWidthCache& operator=(const TextWidthCache&) = delete;

    // Later measurements use this format; switching back to a format seen before reuses its
    // widths.
    void setFormat(const platform::TextFormat& format);
    // The width of a line without line breaks, as the sum of its space-separated words and its
    // spaces.
    double lineWidth(std::string_view line);
    // The widest of the text's LF-separated lines.
    double textWidth(std::string_view text);
    // Whether some LF-separated line is wider than `tooWide` accepts, for a test that holds for
    // every width above one it holds for. The answer is the one the exact widths give, but it
    // is first sought from bounds: a word measured at another size of the same face is as wide
    // as there scaled by the sizes, give or take a margin far above the rounding of unhinted
    // glyph positions, and only a line whose bounds leave the answer open is measured. A line's
    // words are taken only until it is refused, so a text whose first word overflows costs one
    // layout at the first size and none at the sizes after it.
    template <class TooWide>
    bool anyLineTooWide(std::string_view text, const TooWide& tooWide);

  private:
    using Widths = std::map<std::string, double, std::less<>>;
    // What of a format changes widths; sizes are kept exactly, as their bits.
    struct FormatKey {
        std::string font;
        std::uint64_t size = 0;
        bool bold = false;
        bool italic = false;
        std::uint64_t letterSpacing = 0;
        auto operator<=>(const FormatKey&) const = default;
    };
    struct Bounds {
        double low = 0, high = 0;
    };
    // A word's width and the size of the face it was measured at, kept per face (the format
    // without its size) for the bounds.
    struct Scaled {
        double size = 0, width = 0;
    };
    using References = std::map<std::string, Scaled, std::less<>>;
    double measure(std::string_view piece);
    double wordWidth(std::string_view word);
    double spaceWidth();
    Bounds wordBounds(std::string_view word);
    template <class TooWide>
    bool lineTooWide(std::string_view line, const TooWide& tooWide);
    // The line's width, or a part of it that `tooWide` already refuses: widths are never
    // negative, so every sum on the way is at most the line's, and once one is refused the
    // whole line would be.
    template <class TooWide>
    double lineWidth(std::string_view line, const TooWide& tooWide);

    std::shared_ptr<platform::TextField> _probe;
    std::map<FormatKey, Widths> _byFormat;
    Widths* _widths = nullptr;
    std::map<FormatKey, References> _byFace;
    // Null where widths do not scale with the size (letter spacing adds the same at any size).
    References* _references = nullptr;
    double _size = 0;
    // Measured when a line first needs it: below zero until then.
    double _spaceWidth = -1;
    std::size_t _entries = 0;
};

template <class TooWide>
double TextWidthCache::lineWidth(std::string_view line, const TooWide& tooWide) {
    double width = 0;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t space = line.find(' ', start);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        if (end > start) {
            width += wordWidth(line.substr(start, end - start));
            if (tooWide(width)) return width;
        }
        if (space == std::string_view::npos) break;
        width += spaceWidth();
        start = space + 1;
    }
    return width;
}

template <class TooWide>
bool TextWidthCache::lineTooWide(std::string_view line, const TooWide& tooWide) {
    // The bounds are summed in the order of the exact sum, so each bound of a sum holds as each
    // bound of its terms does.
    double low = 0, high = 0;
    const Bounds space = wordBounds(" ");
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t gap = line.find(' ', start);
        const std::size_t end = gap == std::string_view::npos ? line.size() : gap;
        if (end > start) {
            const Bounds word = wordBounds(line.substr(start, end - start));
            low += word.low;
            high += word.high;
            if (tooWide(low)) return true;
        }
        if (gap == std::string_view::npos) break;
        low += space.low;
        high += space.high;
        start = gap + 1;
    }
    if (tooWide(low)) return true;
    if (!tooWide(high)) return false;
    return tooWide(lineWidth(line, tooWide));
}

template <class TooWide>
bool TextWidthCache::anyLineTooWide(std::string_view text, const TooWide& tooWide) {
    std::size_t start = 0;
    while (true) {
        const std::size_t lf = text.find('\n', start);
        const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        if (lineTooWide(text.substr(start, end - start), tooWide)) return true;
        if (lf == std::string_view::npos) return false;
        start = lf + 1;
    }
}
