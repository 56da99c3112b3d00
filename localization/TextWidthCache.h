#pragma once

#include <cstddef>
#include <functional>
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
    // every width above one it holds for. A line's words are measured only until the line
    // passes it, so a text whose first word overflows costs one layout, not one per word.
    bool anyLineTooWide(std::string_view text, const std::function<bool(double)>& tooWide);

  private:
    using Widths = std::map<std::string, double, std::less<>>;
    double measure(std::string_view piece);
    double wordWidth(std::string_view word);
    double spaceWidth();
    // The line's width, or a part of it that `tooWide` already refuses.
    double lineWidth(std::string_view line, const std::function<bool(double)>* tooWide);

    std::shared_ptr<platform::TextField> _probe;
    std::map<std::string, Widths, std::less<>> _byFormat;
    Widths* _widths = nullptr;
    // Measured when a line first needs it: below zero until then.
    double _spaceWidth = -1;
    std::size_t _entries = 0;
};
