/*
 * Keeps styled text as UTF-8 plus format runs and turns it into stacked Pango layouts, one per
 * paragraph, for measuring, hit testing and painting. A change to the text or its runs ends in
 * changed(), which marks the layout stale and, with autoSize on, lays out at once to resize the
 * box. Otherwise layout() works when a measurement or a draw first asks for it. Run and character
 * indices count code points while Pango counts bytes; _byteAt translates between them and must be
 * rebuilt with the text. A tap goes from point to character to the url of its format.
 */
#include "platform/text/TextField.h"

#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/display/PointerEvent.h"
#include "platform/text/TextEvent.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The two checks are nested because a compiler without __has_feature could not parse a condition
// that calls it, even behind a defined() on the same line.
#define HS_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(HS_ADDRESS_SANITIZER)
// Fontconfig keeps its font caches for the life of the process behind offset-encoded pointers
// that the leak checker cannot follow, so it reports them as lost; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif

namespace platform {
namespace {

// Empty margin on each side of the box: text starts at 2,2, and the inner width is the box width
// less 4.
constexpr double GUTTER = 2;
constexpr double MIN_SIZE = 1;
constexpr double MAX_SIZE = 1000;
// Tried, in order, for every character the asked-for font cannot show.
constexpr const char* FALLBACK_FAMILIES =
    "Noto Sans,Noto Sans Arabic,Noto Sans Hebrew,Noto Sans Devanagari,Noto Sans Bengali,"
    "Noto Sans Thai,Noto Sans CJK SC,Noto Sans CJK JP,Noto Sans CJK KR,Noto Sans Symbols,"
    "sans-serif";

double toUnits(int pango) {
    return double(pango) / PANGO_SCALE;
}
// Pango counts in 1/1024 of a unit, so 1.5 becomes 1536. Rounding instead of cutting keeps
// negative values, such as tight letter spacing, as exact as positive ones.
int toPango(double units) {
    return int(std::lround(units * PANGO_SCALE));
}

// One context for every field: fonts and their metrics are shared, and hinting is off so a
// layout made in design units is the same at any on-screen scale it is rasterised at.
PangoContext* sharedContext() {
    static PangoContext* context = [] {
        PangoFontMap* map = pango_cairo_font_map_get_default();
        PangoContext* c = pango_font_map_create_context(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(c, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(c, FALSE);
        return c;
    }();
    return context;
}

// The fallbacks follow the asked-for family in one comma-separated list, which Pango searches from
// left to right. An empty name counts as the sans font.
std::string familyList(const std::string& font) {
    std::string family = font;
    // Flash's device font names, which art and scripts still use.
    if (family.empty() || family == "_sans" || family == "sans" || family == "sans-serif")
        family = "Noto Sans";
    else if (family == "_serif" || family == "serif")
        family = "Noto Serif";
    else if (family == "_typewriter" || family == "monospace")
        family = "Noto Sans Mono";
    return family + "," + FALLBACK_FAMILIES;
}

// The caller owns the result and must free it. The size is absolute, so no screen resolution
// scales it, and it is made finite before the clamp because NaN would pass through std::clamp
// unchanged.
PangoFontDescription* describe(const TextFormat& f) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, familyList(f.font.value_or("")).c_str());
    double size = f.size.value_or(12);
    if (!std::isfinite(size)) size = 12;
    pango_font_description_set_absolute_size(d, std::clamp(size, MIN_SIZE, MAX_SIZE) * PANGO_SCALE);
    pango_font_description_set_weight(
        d, f.bold.value_or(false) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(
        d, f.italic.value_or(false) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

// `start` and `end` are byte offsets within the paragraph's own text, not within the field's. The
// list takes ownership of the attribute, so callers must not free it.
void addAttribute(PangoAttrList* list, PangoAttribute* a, int start, int end) {
    a->start_index = guint(start);
    a->end_index = guint(end);
    pango_attr_list_insert(list, a);
}

void addRunAttributes(PangoAttrList* list, const TextFormat& f, int start, int end) {
    PangoFontDescription* d = describe(f);
    addAttribute(list, pango_attr_font_desc_new(d), start, end);
    pango_font_description_free(d);
    std::uint32_t rgb = f.color.value_or(0);
    // Pango colours have 16 bits a channel. Multiplying by 257 spreads 8 bits over that range
    // evenly: 0xFF becomes 65535 and 0x80 becomes 32896.
    addAttribute(
        list,
        pango_attr_foreground_new(guint16(((rgb >> 16) & 0xFF) * 257),
                                  guint16(((rgb >> 8) & 0xFF) * 257), guint16((rgb & 0xFF) * 257)),
        start, end);
    if (f.underline.value_or(false))
        addAttribute(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), start, end);
    double spacing = f.letterSpacing.value_or(0);
    if (spacing != 0 && std::isfinite(spacing))
        addAttribute(list,
                     pango_attr_letter_spacing_new(toPango(std::clamp(spacing, -100.0, 100.0))),
                     start, end);
}

TextField::LinkOpener& linkOpener() {
    static TextField::LinkOpener opener;
    return opener;
}

// Both text setters pass their input through here, so later code can count on valid UTF-8 with
// '\n' as the only paragraph break. Invalid bytes become replacement characters rather than
// failing the call.
std::string repaired(std::string_view text) {
    std::string out;
    if (g_utf8_validate(text.data(), gssize(text.size()), nullptr)) {
        out.assign(text);
    } else {
        gchar* valid = g_utf8_make_valid(text.data(), gssize(text.size()));
        out = valid;
        g_free(valid);
    }
    // One paragraph separator: dictionaries and art bring "\r\n" and "\r" as well.
    std::string clean;
    clean.reserve(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '\r') {
            clean += '\n';
            // Skips the second half of a "\r\n" pair, so "a\r\nb" gives one break while "a\r\rb"
            // gives two.
            if (i + 1 < out.size() && out[i + 1] == '\n') ++i;
        } else if (out[i] != '\0') {
            clean += out[i];
        }
    }
    return clean;
}

}  // namespace

// The laid-out text: one Pango layout per paragraph, stacked, each placed for its alignment.
struct TextField::Layout : Painter {
    // `layout` is borrowed from the pool, which owns the reference. Character indices are those of
    // the whole text, while x and y leave out the gutter.
    struct Paragraph {
        PangoLayout* layout = nullptr;
        int firstChar = 0;
        int endChar = 0;  // index of its '\n', or the text's length
        double x = 0, y = 0;
        double width = 0, height = 0;
        double inkX = 0;  // logical left edge inside the Pango layout
        TextFormat::Align align = TextFormat::Align::Left;
    };
    struct Line {
        int paragraph;
        int firstChar;
        int charCount;
    };

    std::vector<Paragraph> paragraphs;
    std::vector<Line> lines;
    // Pango layouts kept for reuse, the nth for the nth paragraph. The pool grows but does not
    // shrink when the text gets shorter, so each property set on one user must be set again for
    // the next.
    std::vector<PangoLayout*> pool;
    double textWidth = 0;
    double textHeight = 0;
    int unknownGlyphs = 0;
    bool wrapped = false;

    Layout() = default;
    ~Layout() override {
        for (PangoLayout* l : pool) g_object_unref(l);
    }
    // A copy would hold the same pool pointers, and both destructors would then release them.
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    // Unwrapped paragraphs are single lines placed in the box here, so alignment follows the
    // box even when autoSize has just changed it.
    void place(double innerWidth) {
        for (auto& p : paragraphs) {
            // Pango aligns wrapped lines itself within the layout width, so a shift here would
            // align them twice.
            if (wrapped) {
                p.x = 0;
                continue;
            }
            // With an inner width of 96 and a paragraph 40 wide, 56 units are free: centring
            // starts it at 28 and right alignment at 56. Subtracting inkX cancels the offset Pango
            // already has inside its layout. Justify falls to the left case, as a single unwrapped
            // line has no width to fill.
            double free = innerWidth - p.width;
            switch (p.align) {
                case TextFormat::Align::Center:
                    p.x = free / 2 - p.inkX;
                    break;
                case TextFormat::Align::Right:
                    p.x = free - p.inkX;
                    break;
                default:
                    p.x = -p.inkX;
            }
        }
    }

    void paint(cairo_t* cr) const override {
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (const auto& p : paragraphs) {
            cairo_move_to(cr, GUTTER + p.x, GUTTER + p.y);
            pango_cairo_show_layout(cr, p.layout);
        }
    }
};

TextField::TextField() : _defaultFormat(TextFormat::defaults()) {
    // An empty text still needs its closing offset, since layout() reads _byteAt[0] even for a
    // field that was never given text.
    _byteAt.push_back(0);
}

TextField::~TextField() = default;

void TextField::setLinkOpener(LinkOpener opener) {
    linkOpener() = std::move(opener);
}

void TextField::setText(std::string_view text) {
    std::string clean = repaired(text);
    // Equal text is skipped only if it already wears the default format throughout. Setting the
    // same string again therefore still clears mixed formats or takes up a changed default.
    bool uniform = _runs.size() == 1 && _runs[0].format == _defaultFormat;
    if (clean == _text && (uniform || clean.empty())) return;
    std::vector<HtmlText::Run> runs;
    if (!clean.empty()) runs.push_back({0, HtmlText::codePointCount(clean), _defaultFormat});
    assign(std::move(clean), std::move(runs));
}

void TextField::setHtmlText(std::string_view html) {
    HtmlText::Parsed parsed = HtmlText::parse(repaired(html), _defaultFormat, _multiline);
    // The parsed result is compared, not the markup, so different HTML that means the same text
    // and runs costs no new layout.
    if (parsed.text == _text && parsed.runs == _runs) return;
    assign(std::move(parsed.text), std::move(parsed.runs));
}

void TextField::assign(std::string text, std::vector<HtmlText::Run> runs) {
    _text = std::move(text);
    _byteAt.clear();
    // Records the byte where each code point starts by skipping UTF-8 continuation bytes
    // (10xxxxxx), then adds the end of the text. "aéb" gives 0, 1, 3, 4 and a _length of 3, so the
    // bytes of any range [b, e) run from _byteAt[b] to _byteAt[e].
    for (size_t i = 0; i < _text.size(); ++i)
        if ((static_cast<unsigned char>(_text[i]) & 0xC0) != 0x80) _byteAt.push_back(int(i));
    _length = int(_byteAt.size());
    _byteAt.push_back(int(_text.size()));
    _runs = std::move(runs);
    changed();
}

std::string TextField::htmlText() const {
    return HtmlText::write(_text, _runs);
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
    TextFormat merged = _defaultFormat.mergedWith(format);
    if (merged == _defaultFormat) return;
    _defaultFormat = std::move(merged);
    // Only an empty field shows the default format (as the height of its empty line).
    if (_length == 0) changed();
}

namespace {

// Cuts the runs at the edges of [begin, end) and merges `format` into the part inside. A run
// [0,10) with the range [3,5) becomes [0,3), [3,5) and [5,10).
std::vector<HtmlText::Run> applied(const std::vector<HtmlText::Run>& runs, int begin, int end,
                                   const TextFormat& format) {
    std::vector<HtmlText::Run> out;
    auto push = [&out](HtmlText::Run r) {
        // Pieces that fall outside their run come out empty or reversed and are dropped here: run
        // [4,10) with range [3,5) first offers {4,3}. Joining equal neighbours keeps the list
        // short and lets the caller detect a change that altered nothing by comparing lists.
        if (r.begin >= r.end) return;
        if (!out.empty() && out.back().end == r.begin && out.back().format == r.format)
            out.back().end = r.end;
        else
            out.push_back(std::move(r));
    };
    for (const auto& r : runs) {
        if (r.end <= begin || r.begin >= end) {
            push(r);
            continue;
        }
        push({r.begin, begin, r.format});
        push({std::max(r.begin, begin), std::min(r.end, end), r.format.mergedWith(format)});
        push({end, r.end, r.format});
    }
    return out;
}

}  // namespace

void TextField::setTextFormat(const TextFormat& format, int begin, int end) {
    if (_length == 0) return;
    // A negative begin means the whole text, and a negative end just the one character at begin.
    // Ranges past the text are cut to it, and an empty one changes nothing.
    if (begin < 0) {
        begin = 0;
        end = _length;
    } else if (end < 0) {
        end = begin + 1;
    }
    begin = std::clamp(begin, 0, _length);
    end = std::clamp(end, begin, _length);
    if (begin == end) return;

    // Alignment and leading belong to whole paragraphs, because layout() reads them from a
    // paragraph's first character. They are split off here and applied to a wider range than the
    // character formats.
    TextFormat characters = format;
    characters.align.reset();
    characters.leading.reset();
    TextFormat paragraph;
    paragraph.align = format.align;
    paragraph.leading = format.leading;

    auto runs = applied(_runs, begin, end, characters);
    if (paragraph.align || paragraph.leading) {
        auto isBreak = [this](int i) { return _text[size_t(_byteAt[size_t(i)])] == '\n'; };
        // Widens the range to whole paragraphs, closing break included. In "ab\ncd" the range
        // [1,2) grows to [0,3), so an empty paragraph, which has only its break, can carry a
        // format too.
        int from = begin, to = end;
        while (from > 0 && !isBreak(from - 1)) --from;
        while (to < _length && !isBreak(to - 1)) ++to;
        runs = applied(runs, from, to, paragraph);
    }
    if (runs == _runs) return;
    _runs = std::move(runs);
    changed();
}

TextFormat TextField::getTextFormat(int begin, int end) const {
    if (_length == 0) return _defaultFormat;
    if (begin < 0) {
        begin = 0;
        end = _length;
    } else if (end < 0) {
        end = begin + 1;
    }
    // Leaves at least one character in the range, so an index at or past the end reads the last
    // one.
    begin = std::clamp(begin, 0, _length - 1);
    end = std::clamp(end, begin + 1, _length);
    std::optional<TextFormat> common;
    for (const auto& r : _runs) {
        if (r.end <= begin || r.begin >= end) continue;
        // The first overlapping run starts the result and each further one is folded in through
        // commonWith.
        common = common ? common->commonWith(r.format) : r.format;
    }
    return common.value_or(_defaultFormat);
}

std::uint32_t TextField::textColor() const {
    return getTextFormat().color.value_or(_defaultFormat.color.value_or(0));
}

// Sets the default as well as the present runs, so text assigned later has the colour too. Bits
// above the 24 of the colour are dropped.
void TextField::setTextColor(std::uint32_t rgb) {
    TextFormat f;
    f.color = rgb & 0xFFFFFF;
    setDefaultTextFormat(f);
    setTextFormat(f);
}

void TextField::setBoxSize(double width, double height) {
    // The finite check comes first because clamp would let NaN through, and NaN never equals the
    // stored size, so the early return below would stop working.
    auto sane = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 100000.0) : 0.0; };
    width = sane(width);
    height = sane(height);
    if (width == _boxWidth && height == _boxHeight) return;
    bool sameWidth = width == _boxWidth;
    _boxWidth = width;
    _boxHeight = height;
    // The layout depends on the width alone; a taller or shorter box only needs a new picture.
    if (sameWidth && _autoSize == AutoSize::None) {
        _raster.invalidate();
        return;
    }
    changed();
}

// `w` is the width after scaling, while the box is kept in local units: 200 at scale 2 makes a box
// of 100. A scale near zero would blow up the division, so `w` is then taken as it is.
void TextField::setWidth(double w) {
    double s = std::abs(scaleX());
    setBoxSize(s > 1e-9 ? w / s : w, _boxHeight);
}

void TextField::setHeight(double h) {
    double s = std::abs(scaleY());
    setBoxSize(_boxWidth, s > 1e-9 ? h / s : h);
}

void TextField::setWordWrap(bool wrap) {
    if (wrap == _wordWrap) return;
    _wordWrap = wrap;
    changed();
}

// The flag takes effect when setHtmlText next parses; the present text needs no new layout.
void TextField::setMultiline(bool multiline) {
    _multiline = multiline;
}

void TextField::setAutoSize(AutoSize mode) {
    if (mode == _autoSize) return;
    _autoSize = mode;
    changed();
}

// Without autoSize the layout waits until someone asks for it. With it, the box must fit the text
// right away: a text width of 40.3 gives a box 45 wide, 41 plus both gutters. Word wrap keeps the
// width as given and lets only the height follow.
void TextField::changed() {
    _layoutValid = false;
    ++_appearance;
    if (_autoSize == AutoSize::None) return;
    Layout& l = layout();
    double width = _wordWrap ? _boxWidth : std::ceil(l.textWidth) + 2 * GUTTER;
    double height = std::ceil(l.textHeight) + 2 * GUTTER;
    if (!_wordWrap && width != _boxWidth) {
        // Keeps the anchor where it was while the width changes. From 100 to 45 the shift is 55:
        // Center moves x by 27.5 and Right by 55, each times the scale because x is in the
        // parent's units.
        double shift = _boxWidth - width;
        if (_autoSize == AutoSize::Center) setX(x() + shift / 2 * scaleX());
        if (_autoSize == AutoSize::Right) setX(x() + shift * scaleX());
        // layout() placed the paragraphs for the old box width. Unwrapped lines do not depend on
        // it otherwise, so placing them anew is enough and the layout stays valid.
        l.place(width - 2 * GUTTER);
    }
    _boxWidth = width;
    _boxHeight = height;
}

// Returns the cached layout or rebuilds it from _text, _runs and the box width. The returned
// reference stays the same object across rebuilds, but its paragraphs and lines are replaced.
// _layoutCount tells renderContent that a picture is out of date.
TextField::Layout& TextField::layout() const {
    if (_layoutValid) return *_layout;
    if (!_layout) _layout = std::make_unique<Layout>();
    Layout& l = *_layout;
    ++_layoutCount;
    _layoutValid = true;

    double inner = std::max(1.0, _boxWidth - 2 * GUTTER);
    l.wrapped = _wordWrap;
    l.paragraphs.clear();
    l.lines.clear();
    l.textWidth = l.textHeight = 0;
    l.unknownGlyphs = 0;

    // Runs are in order and paragraphs come in order, so one cursor walks both: a text of
    // many paragraphs and many runs costs one pass over each, not their product.
    size_t cursor = 0;
    auto formatAt = [this, &cursor](int index) -> const TextFormat& {
        size_t r = cursor;
        while (r > 0 && _runs[r - 1].end > index) --r;
        while (r < _runs.size() && _runs[r].end <= index) ++r;
        if (r < _runs.size() && index >= _runs[r].begin) return _runs[r].format;
        return _defaultFormat;
    };

    int start = 0;
    // Runs at least once, so an empty text still gets one paragraph with a height. A trailing '\n'
    // gives a last empty paragraph: "ab\n" is laid out as [0,2) and [3,3).
    while (true) {
        int stop = start;
        while (stop < _length && _text[size_t(_byteAt[size_t(stop)])] != '\n') ++stop;
        size_t n = l.paragraphs.size();
        if (l.pool.size() <= n) l.pool.push_back(pango_layout_new(sharedContext()));
        PangoLayout* pl = l.pool[n];

        int b0 = _byteAt[size_t(start)], b1 = _byteAt[size_t(stop)];
        pango_layout_set_text(pl, _text.data() + b0, b1 - b0);
        PangoAttrList* attrs = pango_attr_list_new();
        while (cursor < _runs.size() && _runs[cursor].end <= start) ++cursor;
        for (size_t ri = cursor; ri < _runs.size() && _runs[ri].begin < std::max(stop, start + 1);
             ++ri) {
            const auto& r = _runs[ri];
            // A run may span several paragraphs, so it is cut to this one and its offsets are made
            // relative to the paragraph's first byte, b0.
            int s = std::max(r.begin, start), e = std::min(r.end, stop);
            if (s < e)
                addRunAttributes(attrs, r.format, _byteAt[size_t(s)] - b0, _byteAt[size_t(e)] - b0);
        }
        pango_layout_set_attributes(pl, attrs);
        pango_attr_list_unref(attrs);

        // An empty paragraph takes the format of its break (or the default) for its height.
        const TextFormat& pf = start < _length ? formatAt(start)
                               : start > 0     ? formatAt(start - 1)
                                               : _defaultFormat;
        PangoFontDescription* d = describe(pf);
        pango_layout_set_font_description(pl, d);
        pango_font_description_free(d);
        double leading = std::clamp(pf.leading.value_or(0), -100.0, 1000.0);
        pango_layout_set_spacing(pl, toPango(std::isfinite(leading) ? leading : 0));

        Layout::Paragraph p;
        p.layout = pl;
        p.firstChar = start;
        p.endChar = stop;
        p.align = pf.align.value_or(TextFormat::Align::Left);
        // Pooled layouts keep the settings of their last use, so justification is cleared before
        // the cases below may turn it on.
        pango_layout_set_justify(pl, FALSE);
        if (_wordWrap) {
            pango_layout_set_width(pl, toPango(inner));
            pango_layout_set_wrap(pl, PANGO_WRAP_WORD_CHAR);
            // Alignment names sides of the box; Pango would mirror them for right-to-left text.
            bool rtl = pango_layout_get_line_readonly(pl, 0)->resolved_dir == PANGO_DIRECTION_RTL;
            PangoAlignment left = rtl ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT;
            PangoAlignment right = rtl ? PANGO_ALIGN_LEFT : PANGO_ALIGN_RIGHT;
            switch (p.align) {
                case TextFormat::Align::Center:
                    pango_layout_set_alignment(pl, PANGO_ALIGN_CENTER);
                    break;
                case TextFormat::Align::Right:
                    pango_layout_set_alignment(pl, right);
                    break;
                case TextFormat::Align::Justify:
                    // Both branches come to PANGO_ALIGN_LEFT, which Pango mirrors for
                    // right-to-left text. Lines that are not stretched, such as the last, thus
                    // start at the reading side.
                    pango_layout_set_alignment(pl, rtl ? right : left);
                    pango_layout_set_justify(pl, TRUE);
                    break;
                case TextFormat::Align::Left:
                    pango_layout_set_alignment(pl, left);
                    break;
            }
        } else {
            pango_layout_set_width(pl, -1);
            pango_layout_set_alignment(pl, PANGO_ALIGN_LEFT);
        }

        PangoRectangle logical;
        pango_layout_get_extents(pl, nullptr, &logical);
        p.inkX = toUnits(logical.x);
        p.width = toUnits(logical.width);
        p.height = toUnits(logical.height);
        p.y = l.textHeight;
        // Pango's spacing works only between lines of one layout, so the gap between paragraphs is
        // added by hand. Two paragraphs 14 high with a leading of 4 sit at 0 and 18, 32 high in
        // all. A negative leading tightens lines within a paragraph but does not overlap
        // paragraphs.
        if (!l.paragraphs.empty()) p.y += std::max(0.0, leading);
        l.textHeight = p.y + p.height;
        l.textWidth = std::max(l.textWidth, p.width);
        l.unknownGlyphs += pango_layout_get_unknown_glyphs_count(pl);

        int count = pango_layout_get_line_count(pl);
        for (int i = 0; i < count; ++i) {
            PangoLayoutLine* line = pango_layout_get_line_readonly(pl, i);
            // Pango gives the line's start in bytes from the paragraph's start. Adding b0 makes it
            // an offset in the whole text, and the binary search in _byteAt turns that into a
            // character index.
            int first = b0 + line->start_index;
            int firstChar =
                int(std::lower_bound(_byteAt.begin(), _byteAt.end(), first) - _byteAt.begin());
            int endChar =
                int(std::lower_bound(_byteAt.begin(), _byteAt.end(), first + line->length) -
                    _byteAt.begin());
            l.lines.push_back({int(n), firstChar, std::min(endChar, stop) - firstChar});
        }
        l.paragraphs.push_back(p);
        if (stop >= _length) break;
        start = stop + 1;
    }
    l.place(inner);
    return l;
}

double TextField::textWidth() const {
    return layout().textWidth;
}
double TextField::textHeight() const {
    return layout().textHeight;
}
int TextField::numLines() const {
    return int(layout().lines.size());
}
int TextField::unknownGlyphCount() const {
    return layout().unknownGlyphs;
}
// Covers the drawn glyphs rather than their line boxes, in the field's local units. Paragraphs
// without ink, such as blank ones, are skipped, and the result is empty if none has any.
std::optional<Rect> TextField::inkBounds() const {
    std::optional<Rect> bounds;
    for (const auto& p : layout().paragraphs) {
        PangoRectangle ink;
        pango_layout_get_extents(p.layout, &ink, nullptr);
        if (ink.width <= 0 || ink.height <= 0) continue;
        const Rect r{GUTTER + p.x + toUnits(ink.x), GUTTER + p.y + toUnits(ink.y),
                     toUnits(ink.width), toUnits(ink.height)};
        bounds = bounds ? bounds->united(r) : r;
    }
    return bounds;
}

std::string TextField::getLineText(int line) const {
    const auto& lines = layout().lines;
    if (line < 0 || line >= int(lines.size())) return {};
    const auto& l = lines[size_t(line)];
    int b0 = _byteAt[size_t(l.firstChar)], b1 = _byteAt[size_t(l.firstChar + l.charCount)];
    return _text.substr(size_t(b0), size_t(b1 - b0));
}

int TextField::getLineOffset(int line) const {
    const auto& lines = layout().lines;
    if (line < 0 || line >= int(lines.size())) return -1;
    return lines[size_t(line)].firstChar;
}

std::optional<Rect> TextField::getCharBoundaries(int index) const {
    if (index < 0 || index >= _length) return std::nullopt;
    const Layout& l = layout();
    for (const auto& p : l.paragraphs) {
        // endChar is included because the break belongs to the paragraph it closes; asking for its
        // box gives the position at the end of that paragraph.
        if (index < p.firstChar || index > p.endChar) continue;
        PangoRectangle pos;
        int byte = _byteAt[size_t(index)] - _byteAt[size_t(p.firstChar)];
        pango_layout_index_to_pos(p.layout, byte, &pos);
        // Pango reports a right-to-left character from its right edge with a negative width: x 50
        // and width -8 become a box from 42, 8 wide.
        double x = toUnits(std::min(pos.x, pos.x + pos.width));
        double w = toUnits(std::abs(pos.width));
        return Rect{GUTTER + p.x + x, GUTTER + p.y + toUnits(pos.y), w, toUnits(pos.height)};
    }
    return std::nullopt;
}

int TextField::getCharIndexAtPoint(double x, double y) const {
    const Layout& l = layout();
    for (const auto& p : l.paragraphs) {
        double top = GUTTER + p.y;
        // A point in the gap between two paragraphs belongs to neither and ends in -1.
        if (y < top || y >= top + p.height) continue;
        int index = 0, trailing = 0;
        if (!pango_layout_xy_to_index(p.layout, toPango(x - GUTTER - p.x), toPango(y - top), &index,
                                      &trailing))
            return -1;
        int byte = _byteAt[size_t(p.firstChar)] + index;
        // Finds the last character starting at or before the byte. With offsets 0, 1, 3, 4, byte 3
        // gives index 2. Byte 4 is the end of the text, index 3, which is no character and returns
        // -1.
        auto it = std::upper_bound(_byteAt.begin(), _byteAt.end(), byte);
        int found = int(it - _byteAt.begin()) - 1;
        return found < _length ? found : -1;
    }
    return -1;
}

void TextField::renderContent(Canvas& canvas, const Matrix& toCanvas, const ColorTransform& color,
                              bool smoothing) {
    if (_length == 0) return;
    // layout() must run before the counts are compared, since it may rebuild and raise
    // _layoutCount.
    const Layout& l = layout();
    if (_rasterLayout != _layoutCount) {
        _raster.invalidate();
        _rasterLayout = _layoutCount;
    }
    _raster.draw(canvas, toCanvas, color, smoothing, contentBounds(), l);
}

void TextField::describeContent(FrameSignature& out) const {
    out.add(_appearance);
    // A taller or shorter box only makes a new picture (see setBoxSize).
    out.add(_boxWidth);
    out.add(_boxHeight);
}

// The whole box takes the pointer, gutters and blank space included, not just the glyphs.
bool TextField::hitTestLocal(Point local, bool) const {
    return contentBounds().contains(local);
}

bool TextField::dispatchEvent(Event& event) {
    auto keep = weak_from_this().lock();  // a handler may drop the field
    bool result = DisplayObject::dispatchEvent(event);
    // Listeners run before the link is followed. A click aimed at another object is left alone,
    // and the event raised by tapLink has another type, so the nested dispatch does not come back
    // here.
    if (event.type() == PointerEvent::CLICK && event.target() == this)
        if (auto* p = dynamic_cast<PointerEvent*>(&event))
            tapLink(globalToLocal({p->stageX(), p->stageY()}));
    return result;
}

// A tap off the text or on characters without a url does nothing. "event:shop" raises LINK with
// "shop", as the prefix is 6 characters long; other urls go to the opener shared by all fields.
void TextField::tapLink(const Point& local) {
    int index = getCharIndexAtPoint(local.x, local.y);
    if (index < 0) return;
    const std::string url = getTextFormat(index).url.value_or("");
    if (url.empty()) return;
    if (url.starts_with("event:")) {
        TextEvent link(TextEvent::LINK, url.substr(6));
        dispatchEvent(link);
        return;
    }
    if (linkOpener())
        linkOpener()(url);
    else
        Log::line("[Platform] TextField: no link opener set, not opening " + url);
}

}  // namespace platform
