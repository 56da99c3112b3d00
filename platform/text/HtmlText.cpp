#include "platform/text/HtmlText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

namespace platform {
namespace {

std::string lowered(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::optional<std::uint32_t> parseColor(std::string_view v) {
    if (v.starts_with('#'))
        v.remove_prefix(1);
    else if (v.starts_with("0x") || v.starts_with("0X"))
        v.remove_prefix(2);
    else
        return std::nullopt;
    std::uint32_t value = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value, 16);
    if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
    if (v.size() == 3) {  // #rgb
        std::uint32_t r = (value >> 8) & 0xF, g = (value >> 4) & 0xF, b = value & 0xF;
        return (r * 0x11) << 16 | (g * 0x11) << 8 | (b * 0x11);
    }
    if (v.size() != 6) return std::nullopt;
    return value;
}

std::optional<double> parseNumber(std::string_view v) {
    if (v.starts_with('+')) v.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

struct Attribute {
    std::string name;
    std::string value;
};

std::optional<std::uint32_t> entityCodePoint(std::string_view name);

// The longest entity read, "&#x10FFFF;" and "&nbsp;" included; a "&" with no ";" this close
// is text, so a flood of "&" costs no search to the end of the page.
constexpr size_t MAX_ENTITY = 10;

// Entities in attribute values mean what they mean in text: a link written as
// "a=1&amp;b=2" is the address "a=1&b=2".
std::string decodedValue(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size();) {
        if (raw[i] == '&') {
            size_t semi = raw.substr(i + 1, MAX_ENTITY).find(';');
            if (semi != std::string_view::npos)
                if (auto cp = entityCodePoint(raw.substr(i + 1, semi))) {
                    appendUtf8(out, *cp);
                    i += semi + 2;
                    continue;
                }
        }
        out += raw[i++];
    }
    return out;
}

// Reads `name="v" name='v' name=v name` pairs; anything unreadable is skipped.
std::vector<Attribute> parseAttributes(std::string_view s) {
    std::vector<Attribute> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (isSpace(s[i]) || s[i] == '/')) ++i;
        size_t start = i;
        while (i < s.size() && !isSpace(s[i]) && s[i] != '=' && s[i] != '/') ++i;
        if (i == start) {
            ++i;
            continue;
        }
        Attribute a{lowered(s.substr(start, i - start)), {}};
        while (i < s.size() && isSpace(s[i])) ++i;
        if (i < s.size() && s[i] == '=') {
            ++i;
            while (i < s.size() && isSpace(s[i])) ++i;
            if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
                char quote = s[i++];
                size_t close = s.find(quote, i);
                if (close == std::string_view::npos) close = s.size();
                a.value = decodedValue(s.substr(i, close - i));
                i = close + 1;
            } else {
                size_t vs = i;
                while (i < s.size() && !isSpace(s[i])) ++i;
                a.value = decodedValue(s.substr(vs, i - vs));
            }
        }
        out.push_back(std::move(a));
    }
    return out;
}

std::optional<std::uint32_t> entityCodePoint(std::string_view name) {
    if (name == "amp") return '&';
    if (name == "lt") return '<';
    if (name == "gt") return '>';
    if (name == "quot") return '"';
    if (name == "apos") return '\'';
    if (name == "nbsp") return 0xA0;
    if (name.size() < 2 || name[0] != '#') return std::nullopt;
    std::uint32_t cp = 0;
    std::string_view digits = name.substr(1);
    int base = 10;
    if (digits[0] == 'x' || digits[0] == 'X') {
        digits.remove_prefix(1);
        base = 16;
    }
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, base);
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return cp;
}

// Open tags deeper than this are read as unknown ones: every open tag holds a copy of the
// formats in force, so a page of nothing but "<b>" must not make one per character.
constexpr size_t MAX_DEPTH = 256;
// Longer link addresses and font names than any page needs are cut; every run of text keeps a
// copy of the formats it was written in.
constexpr size_t MAX_URL = 2048;
constexpr size_t MAX_FACE = 256;

class Parser {
  public:
    Parser(const TextFormat& base, bool multiline) : _multiline(multiline) {
        _stack.push_back({"", base});
    }

    HtmlText::Parsed run(std::string_view html) {
        size_t i = 0;
        while (i < html.size()) {
            char c = html[i];
            if (c == '<') {
                i = tag(html, i);
            } else if (c == '&') {
                i = entity(html, i);
            } else if (c == '\r') {
                emit("\n");
                i += (i + 1 < html.size() && html[i + 1] == '\n') ? 2 : 1;
            } else {
                size_t next = html.find_first_of("<&\r", i);
                if (next == std::string_view::npos) next = html.size();
                emit(html.substr(i, next - i));
                i = next;
            }
        }
        return std::move(_out);
    }

  private:
    struct Open {
        std::string name;
        TextFormat format;
    };

    // The first ">" at or after `from`. Remembered, so a flood of "<" without a ">" searches
    // the rest of the page once, not once for every "<".
    size_t nextClose(std::string_view html, size_t from) {
        if (_closeKnown && from >= _closeFrom &&
            (_close == std::string_view::npos || _close >= from))
            return _close;
        _closeKnown = true;
        _closeFrom = from;
        _close = html.find('>', from);
        return _close;
    }

    const TextFormat& current() const { return _stack.back().format; }

    void emit(std::string_view s) {
        if (s.empty()) return;
        if (_pendingBreak) {
            _pendingBreak = false;
            emit("\n");
        }
        int n = HtmlText::codePointCount(s);
        _out.text += s;
        // Bytes that are no character of their own (stray continuation bytes) belong to the
        // text but make no run.
        if (n == 0) return;
        auto& runs = _out.runs;
        if (!runs.empty() && runs.back().end == _count && runs.back().format == current())
            runs.back().end += n;
        else
            runs.push_back({_count, _count + n, current()});
        _count += n;
    }

    // Returns the index after what was consumed: the whole tag, or only the "<" when it does
    // not open a readable tag (then it is text).
    size_t tag(std::string_view html, size_t at) {
        if (html.substr(at, 4) == "<!--") {
            size_t end = html.find("-->", at + 4);
            return end == std::string_view::npos ? html.size() : end + 3;
        }
        size_t close = nextClose(html, at + 1);
        size_t nextOpen = html.find('<', at + 1);
        if (close == std::string_view::npos || nextOpen < close) {
            emit("<");
            return at + 1;
        }
        std::string_view body = html.substr(at + 1, close - at - 1);
        bool closing = body.starts_with('/');
        if (closing) body.remove_prefix(1);
        size_t nameEnd = 0;
        while (nameEnd < body.size() && std::isalnum(static_cast<unsigned char>(body[nameEnd])))
            ++nameEnd;
        if (nameEnd == 0 || !std::isalpha(static_cast<unsigned char>(body[0]))) {
            emit("<");
            return at + 1;
        }
        std::string name = lowered(body.substr(0, nameEnd));
        if (closing)
            closeTag(name);
        else
            openTag(name, parseAttributes(body.substr(nameEnd)));
        return close + 1;
    }

    void openTag(const std::string& name, const std::vector<Attribute>& attrs) {
        if (name == "br") {
            if (_multiline) emit("\n");
            return;
        }
        TextFormat f = current();
        if (name == "b" || name == "strong") {
            f.bold = true;
        } else if (name == "i" || name == "em") {
            f.italic = true;
        } else if (name == "u") {
            f.underline = true;
        } else if (name == "a") {
            for (const auto& a : attrs)
                if (a.name == "href") f.url = a.value.substr(0, MAX_URL);
        } else if (name == "font") {
            for (const auto& a : attrs) {
                if (a.name == "color") {
                    if (auto c = parseColor(a.value)) f.color = *c;
                } else if (a.name == "face") {
                    if (!a.value.empty()) f.font = a.value.substr(0, MAX_FACE);
                } else if (a.name == "size") {
                    auto n = parseNumber(a.value);
                    if (!n) continue;
                    bool relative = !a.value.empty() && (a.value[0] == '+' || a.value[0] == '-');
                    double size = relative ? f.size.value_or(12) + *n : *n;
                    if (size > 0) f.size = size;
                }
            }
        } else if (name == "textformat") {
            for (const auto& a : attrs) {
                if (a.name == "leading") {
                    if (auto n = parseNumber(a.value)) f.leading = *n;
                } else if (a.name == "letterspacing") {
                    if (auto n = parseNumber(a.value)) f.letterSpacing = *n;
                }
            }
        } else if (name == "p") {
            if (_multiline && (_pendingBreak || (!_out.text.empty() && _out.text.back() != '\n')))
                emitBreak();
            _pendingBreak = false;
            for (const auto& a : attrs)
                if (a.name == "align")
                    if (auto al = TextFormat::alignFromName(a.value)) f.align = *al;
        } else {
            return;  // unknown tags change nothing and are not waited for
        }
        if (_stack.size() > MAX_DEPTH) return;
        ++_openCount[name];
        _stack.push_back({name, std::move(f)});
    }

    void emitBreak() {
        _pendingBreak = false;
        emit("\n");
    }

    void closeTag(const std::string& name) {
        // A closing tag with nothing to close costs nothing, however deep the open tags are;
        // one that closes pops what it passes, so the search is paid for once.
        auto open = _openCount.find(name);
        if (open == _openCount.end() || open->second == 0) return;
        for (size_t i = _stack.size(); i-- > 1;) {
            if (_stack[i].name != name) continue;
            for (size_t k = i; k < _stack.size(); ++k) --_openCount[_stack[k].name];
            _stack.resize(i);
            if (name == "p" && _multiline) _pendingBreak = true;
            return;
        }
    }

    size_t entity(std::string_view html, size_t at) {
        size_t semi = html.substr(at + 1, MAX_ENTITY).find(';');
        if (semi != std::string_view::npos) {
            semi += at + 1;
            if (auto cp = entityCodePoint(html.substr(at + 1, semi - at - 1))) {
                std::string s;
                appendUtf8(s, *cp);
                emit(s);
                return semi + 1;
            }
        }
        emit("&");
        return at + 1;
    }

    bool _multiline;
    bool _pendingBreak = false;
    int _count = 0;
    std::vector<Open> _stack;
    std::map<std::string, int, std::less<>> _openCount;
    bool _closeKnown = false;
    size_t _closeFrom = 0;
    size_t _close = 0;
    HtmlText::Parsed _out;
};

// Shortest text that reads back as the same number.
void appendNumber(std::string& out, double v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, ec == std::errc() ? size_t(end - buf) : 0);
}

void appendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\r':
                out += "&#13;";  // a bare one would read back as a paragraph break
                break;
            default:
                out += c;
        }
    }
}

void openRun(std::string& out, const TextFormat& f) {
    out += "<font";
    if (f.font) {
        out += " face=\"";
        appendEscaped(out, *f.font);
        out += '"';
    }
    if (f.size) {
        out += " size=\"";
        appendNumber(out, *f.size);
        out += '"';
    }
    if (f.color) {
        static const char HEX[] = "0123456789abcdef";
        out += " color=\"#";
        for (int shift = 20; shift >= 0; shift -= 4) out += HEX[(*f.color >> shift) & 0xF];
        out += '"';
    }
    out += '>';
    if (f.leading.value_or(0) != 0 || f.letterSpacing.value_or(0) != 0) {
        out += "<textformat leading=\"";
        appendNumber(out, f.leading.value_or(0));
        out += "\" letterspacing=\"";
        appendNumber(out, f.letterSpacing.value_or(0));
        out += "\">";
    }
    if (f.bold.value_or(false)) out += "<b>";
    if (f.italic.value_or(false)) out += "<i>";
    if (f.underline.value_or(false)) out += "<u>";
    if (f.url && !f.url->empty()) {
        out += "<a href=\"";
        appendEscaped(out, *f.url);
        out += "\">";
    }
}

void closeRun(std::string& out, const TextFormat& f) {
    if (f.url && !f.url->empty()) out += "</a>";
    if (f.underline.value_or(false)) out += "</u>";
    if (f.italic.value_or(false)) out += "</i>";
    if (f.bold.value_or(false)) out += "</b>";
    if (f.leading.value_or(0) != 0 || f.letterSpacing.value_or(0) != 0) out += "</textformat>";
    out += "</font>";
}

}  // namespace

int HtmlText::codePointCount(std::string_view utf8) {
    int n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string HtmlText::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendEscaped(out, text);
    return out;
}

HtmlText::Parsed HtmlText::parse(std::string_view html, const TextFormat& base, bool multiline) {
    return Parser(base, multiline).run(html);
}

std::string HtmlText::write(std::string_view text, const std::vector<Run>& runs) {
    // Byte offset of every code point, so runs can be cut out of the UTF-8 text. A byte that
    // starts no code point (a stray continuation byte) travels with the one before it.
    std::vector<size_t> at;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) at.push_back(i);
    at.push_back(text.size());
    int count = int(at.size()) - 1;
    // Runs come in order, so the format of each next character is found by walking them
    // along with the text: one pass, however many runs there are.
    size_t run = 0;
    int asked = 0;
    auto formatAt = [&](int index) -> const TextFormat* {
        if (runs.empty()) return nullptr;
        if (index < asked) run = 0;
        asked = index;
        while (run < runs.size() && index >= runs[run].end) ++run;
        if (run < runs.size() && index >= runs[run].begin) return &runs[run].format;
        return &runs.back().format;
    };
    auto piece = [&](std::string& out, size_t from, size_t to) {
        appendEscaped(out, text.substr(from, to - from));
    };

    std::string out;
    out.reserve(text.size() + text.size() / 4);
    int i = 0;
    // Where this paragraph's bytes start: just after the break, so bytes that follow a break
    // without starting a character of their own are kept.
    size_t from = 0;
    while (true) {
        int paraEnd = i;
        while (paraEnd < count && text[at[size_t(paraEnd)]] != '\n') ++paraEnd;
        const TextFormat* first = formatAt(i);
        TextFormat::Align align = first && first->align ? *first->align : TextFormat::Align::Left;
        out += std::string("<p align=\"") + TextFormat::alignName(align) + "\">";
        size_t paraBytes = paraEnd < count ? at[size_t(paraEnd)] : text.size();
        if (i == paraEnd && from < paraBytes) {
            // No character, only stray bytes: kept in the paragraph's format.
            if (first) openRun(out, *first);
            piece(out, from, paraBytes);
            if (first) closeRun(out, *first);
        }
        int k = i;
        while (k < paraEnd) {
            const TextFormat* f = formatAt(k);
            int stop = k + 1;
            while (stop < paraEnd && formatAt(stop) == f) ++stop;
            if (f) openRun(out, *f);
            piece(out, k == i ? from : at[size_t(k)], at[size_t(stop)]);
            if (f) closeRun(out, *f);
            k = stop;
        }
        out += "</p>";
        if (paraEnd >= count) break;
        from = at[size_t(paraEnd)] + 1;
        i = paraEnd + 1;
    }
    return out;
}

}  // namespace platform
