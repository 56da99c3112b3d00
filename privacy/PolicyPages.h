// A policy text too long to lay out in one tick, shown as a column of pages: the authored text
// field holds the first, fields made on demand below it hold the others. Pages are measured
// one a tick, and only pages near the visible band have a field (and a picture) at all, so
// neither a tick nor the memory grows with the length of the text.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/HtmlText.h"

namespace platform {
class TextField;
}

namespace privacy {

class PolicyPages {
  public:
    // Layout cost of a page (see PolicyText): its layout and its picture together fit in a
    // frame's time.
    static constexpr int PAGE_COST = 6000;

    explicit PolicyPages(platform::TextField& first);
    ~PolicyPages();
    PolicyPages(const PolicyPages&) = delete;
    PolicyPages& operator=(const PolicyPages&) = delete;

    // Takes the pages (markup) in place of any before; the first goes into the first field at
    // once, without its layout.
    void start(std::vector<std::string> pages);
    // Takes a whole text's markup, too long to even read in the tick it comes in: the first
    // step reads it, the second cuts it into pages, the others measure them.
    void startFrom(std::string html, const platform::TextFormat& base);
    // Drops every page but the first field's content, and the fields made for them.
    void clear();
    bool active() const { return !_pages.empty() || _html || _parsed; }
    // Measures the next page; true once every page is measured.
    bool step();
    bool measured() const { return !_html && !_parsed && _next >= _pages.size(); }
    // The height of the text of the pages measured so far.
    double height() const { return _height; }
    // Places the pages under the first field and keeps fields only for the pages that reach
    // into [top, bottom] of the first field's parent.
    void place(double top, double bottom);
    // The markup of all pages, one after the other.
    std::string html() const;
    // The plain text of all pages (pages joined by a paragraph break).
    std::string text() const;
    int fieldCount() const;
    int pageCount() const { return int(_pages.size()); }

  private:
    struct Page {
        std::string html;
        double height = -1;
        std::shared_ptr<platform::TextField> field;
    };
    std::shared_ptr<platform::TextField> makeField(const std::string& html) const;
    void drop(Page& page);

    platform::TextField& _first;
    std::vector<Page> _pages;
    std::size_t _next = 0;
    double _height = 0;
    std::optional<std::string> _html;
    platform::TextFormat _base;
    std::optional<platform::HtmlText::Parsed> _parsed;
};

}  // namespace privacy
