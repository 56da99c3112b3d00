#include "platform/text/HtmlText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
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
                a.value = std::string(s.substr(i, close - i));
                i = close + 1;
            } else {
                size_t vs = i;
                while (i < s.size() && !isSpace(s[i])) ++i;
                a.value = std::string(s.substr(vs, i - vs));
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

    const TextFormat& current() const { return _stack.back().format; }

    void emit(std::string_view s) {
        if (s.empty()) return;
        if (_pendingBreak) {
            _pendingBreak = false;
            emit("\n");
        }
        int n = HtmlText::codePointCount(s);
        _out.text += s;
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
        size_t close = html.find('>', at + 1);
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
                if (a.name == "href") f.url = a.value;
        } else if (name == "font") {
            for (const auto& a : attrs) {
                if (a.name == "color") {
                    if (auto c = parseColor(a.value)) f.color = *c;
                } else if (a.name == "face") {
                    if (!a.value.empty()) f.font = a.value;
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
        _stack.push_back({name, std::move(f)});
    }

    void emitBreak() {
        _pendingBreak = false;
        emit("\n");
    }

    void closeTag(const std::string& name) {
        for (size_t i = _stack.size(); i-- > 1;) {
            if (_stack[i].name != name) continue;
            _stack.resize(i);
            if (name == "p" && _multiline) _pendingBreak = true;
            return;
        }
    }

    size_t entity(std::string_view html, size_t at) {
        size_t semi = html.find(';', at + 1);
        if (semi != std::string_view::npos && semi - at <= 10) {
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
    HtmlText::Parsed _out;
};

std::string formatNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

void openRun(std::string& out, const TextFormat& f) {
    out += "<font";
    if (f.font) out += " face=\"" + HtmlText::escape(*f.font) + "\"";
    if (f.size) out += " size=\"" + formatNumber(*f.size) + "\"";
    if (f.color) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "#%06x", unsigned(*f.color & 0xFFFFFF));
        out += std::string(" color=\"") + buf + "\"";
    }
    out += ">";
    if (f.leading.value_or(0) != 0 || f.letterSpacing.value_or(0) != 0)
        out += "<textformat leading=\"" + formatNumber(f.leading.value_or(0)) +
               "\" letterspacing=\"" + formatNumber(f.letterSpacing.value_or(0)) + "\">";
    if (f.bold.value_or(false)) out += "<b>";
    if (f.italic.value_or(false)) out += "<i>";
    if (f.underline.value_or(false)) out += "<u>";
    if (f.url && !f.url->empty()) out += "<a href=\"" + HtmlText::escape(*f.url) + "\">";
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
            default:
                out += c;
        }
    }
    return out;
}

HtmlText::Parsed HtmlText::parse(std::string_view html, const TextFormat& base, bool multiline) {
    return Parser(base, multiline).run(html);
}

std::string HtmlText::write(std::string_view text, const std::vector<Run>& runs) {
    // Byte offset of every code point, so runs can be cut out of the UTF-8 text.
    std::vector<size_t> at;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) at.push_back(i);
    at.push_back(text.size());
    int count = int(at.size()) - 1;
    auto formatAt = [&](int index) -> const TextFormat* {
        for (const auto& r : runs)
            if (index >= r.begin && index < r.end) return &r.format;
        return runs.empty() ? nullptr : &runs.back().format;
    };

    std::string out;
    int i = 0;
    while (true) {
        int paraEnd = i;
        while (paraEnd < count && text[at[paraEnd]] != '\n') ++paraEnd;
        const TextFormat* first = formatAt(i);
        TextFormat::Align align = first && first->align ? *first->align : TextFormat::Align::Left;
        out += std::string("<p align=\"") + TextFormat::alignName(align) + "\">";
        int k = i;
        while (k < paraEnd) {
            const TextFormat* f = formatAt(k);
            int stop = k + 1;
            while (stop < paraEnd && formatAt(stop) == f) ++stop;
            if (f) openRun(out, *f);
            out += escape(text.substr(at[k], at[stop] - at[k]));
            if (f) closeRun(out, *f);
            k = stop;
        }
        out += "</p>";
        if (paraEnd >= count) break;
        i = paraEnd + 1;
    }
    return out;
}

}  // namespace platform
