// Pages of a long policy text under the authored field, measured and shown a bounded amount
// at a time.
#include "privacy/PolicyPages.h"

#include "platform/display/DisplayContainer.h"
#include "platform/text/TextField.h"
#include "privacy/PolicyText.h"

namespace privacy {
using platform::TextField;

namespace {
// Room above and below the visible band in which pages keep their fields, so a page is ready
// a little before it scrolls in.
constexpr double MARGIN = 200;
// Added to a page's box only, not to its stored height, so pages stack by the height of their
// text.
constexpr double GUTTERS = 4;
}  // namespace

PolicyPages::PolicyPages(TextField& first) : _first(first) {}

PolicyPages::~PolicyPages() {
    clear();
}

void PolicyPages::start(std::vector<std::string> pages) {
    clear();
    // A height of -1 marks a page as not yet measured, which is where place() stops.
    for (std::string& html : pages) _pages.push_back({std::move(html), -1, nullptr});
    if (!_pages.empty()) _first.setHtmlText(_pages[0].html);
}

void PolicyPages::startFrom(std::string html, const platform::TextFormat& base) {
    clear();
    _html = std::move(html);
    _base = base;
}

void PolicyPages::clear() {
    _html.reset();
    _parsed.reset();
    for (Page& page : _pages) drop(page);
    _pages.clear();
    _next = 0;
    _height = 0;
}

void PolicyPages::drop(Page& page) {
    // The parent has to let go first, or the field would stay on display after the page gave it
    // up.
    if (page.field && page.field->parent()) page.field->parent()->removeChild(page.field.get());
    page.field.reset();
}

std::shared_ptr<TextField> PolicyPages::makeField(const std::string& html) const {
    auto field = std::make_shared<TextField>();
    field->setMultiline(true);
    field->setWordWrap(_first.wordWrap());
    field->setDefaultTextFormat(_first.defaultTextFormat());
    field->setBoxSize(_first.boxWidth(), 100);
    field->setHtmlText(html);
    field->setX(_first.x());
    field->setScaleX(_first.scaleX());
    field->setScaleY(_first.scaleY());
    return field;
}

bool PolicyPages::step() {
    // Each call does one stage and returns, so a text of three pages given to startFrom() takes
    // five calls: read, cut, then three measurements.
    if (_html) {
        _parsed = platform::HtmlText::parse(*_html, _base, true);
        _html.reset();
        return false;
    }
    if (_parsed) {
        auto pages = PolicyText::pages(*_parsed, PAGE_COST);
        _parsed.reset();
        start(std::move(pages));
        return false;
    }
    // Also covers an empty page list, where the index below would be out of range.
    if (measured()) return true;
    Page& page = _pages[_next];
    if (_next == 0) {
        page.height = _first.textHeight();
        _first.setBoxSize(_first.boxWidth(), page.height + GUTTERS);
    } else {
        // Measured in a field of its own, which place() keeps only when the page is near.
        if (!page.field) page.field = makeField(page.html);
        page.height = page.field->textHeight();
        page.field->setBoxSize(_first.boxWidth(), page.height + GUTTERS);
    }
    _height += page.height;
    ++_next;
    return measured();
}

void PolicyPages::place(double top, double bottom) {
    platform::DisplayContainer* parent = _first.parent();
    double y = _first.y();
    int index = parent ? parent->getChildIndex(&_first) : -1;
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        Page& page = _pages[i];
        if (page.height < 0) break;
        double pageTop = y, pageBottom = y + page.height;
        y = pageBottom;
        // The authored field holds the first page and is neither moved nor dropped here.
        if (i == 0) continue;
        // With the first field at 50 and heights of 300 and 200, the second page spans 350 to 550;
        // it keeps its field for a top of 700 but not of 800.
        bool near = parent && pageBottom >= top - MARGIN && pageTop <= bottom + MARGIN;
        if (!near) {
            drop(page);
            continue;
        }
        if (!page.field) {
            // The height is known from step(), so a page scrolling back in is rebuilt without
            // another measurement.
            page.field = makeField(page.html);
            page.field->setBoxSize(_first.boxWidth(), page.height + GUTTERS);
        }
        page.field->setY(pageTop);
        // The index follows the last placed field, so pages sit after the first field in page
        // order.
        if (page.field->parent() != parent)
            parent->addChildAt(page.field, ++index);
        else
            index = parent->getChildIndex(page.field.get());
    }
}

std::string PolicyPages::html() const {
    std::string out;
    for (const Page& page : _pages) out += page.html;
    return out;
}

std::string PolicyPages::text() const {
    std::string out;
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        if (i > 0) out += '\n';
        // A temporary field strips the markup, so pages without a field of their own are included
        // too.
        TextField probe;
        probe.setMultiline(true);
        probe.setHtmlText(_pages[i].html);
        out += probe.text();
    }
    return out;
}

int PolicyPages::fieldCount() const {
    int n = 0;
    // The first page is not counted, since its field pointer stays null.
    for (const Page& page : _pages) n += page.field != nullptr;
    return n;
}

}  // namespace privacy
