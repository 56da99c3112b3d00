/*
 * Encodes and decodes text for addresses and form bodies, builds queries from pairs, and masks
 * identifiers in addresses meant for the log. Both encoders run through one byte loop, encode(),
 * and differ in the bytes they keep and in how they write a space. join() takes either encoder,
 * which is how queries and form bodies share one layout. The functions keep no state between
 * calls, and their letter and digit tests are plain ASCII ranges, so the locale has no influence.
 */
#include "platform/web/UrlEncoding.h"

namespace platform {
namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

bool isAlnum(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The byte has to be unsigned for the shift to give an index from 0 to 15: 0xC3 gives 12 and 3,
// written "%C3".
void appendEscape(std::string& out, unsigned char c) {
    out += '%';
    out += HEX_DIGITS[c >> 4];
    out += HEX_DIGITS[c & 0xF];
}

template <class Keep>
std::string encode(std::string_view text, bool spaceAsPlus, Keep keep) {
    std::string out;
    // Room for half as much again is only a first guess, since an escape takes three bytes for
    // one; the string still grows when needed.
    out.reserve(text.size() + text.size() / 2);
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (keep(c)) {
            out += ch;
        } else if (c == ' ' && spaceAsPlus) {
            out += '+';
        } else {
            appendEscape(out, c);
        }
    }
    return out;
}

std::string join(const UrlEncoding::Pairs& pairs, std::string (*enc)(std::string_view)) {
    std::string out;
    for (const auto& [name, value] : pairs) {
        // Even a pair with an empty name and value writes "=", so `out` is empty only before the
        // first pair.
        if (!out.empty()) out += '&';
        out += enc(name);
        out += '=';
        out += enc(value);
    }
    return out;
}

// Parameter names whose values identify the device or its user.
constexpr std::string_view IDENTIFIER_NAMES[] = {"udid",           "device_id", "advertiser_id",
                                                 "advertising_id", "idfa",      "gaid"};

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool isIdentifierName(std::string_view name) {
    for (std::string_view known : IDENTIFIER_NAMES)
        if (sameLetters(name, known)) return true;
    return false;
}

}  // namespace

std::string UrlEncoding::encodeComponent(std::string_view text) {
    return encode(text, false, [](unsigned char c) {
        return isAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
    });
}

std::string UrlEncoding::encodeFormValue(std::string_view text) {
    // Browsers keep "*" and escape "~" in form bodies, unlike query values.
    return encode(text, true, [](unsigned char c) {
        return isAlnum(c) || c == '-' || c == '.' || c == '_' || c == '*';
    });
}

std::string UrlEncoding::decode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Both digits have to lie inside the text. For "%41" they give 4 * 16 + 1 = 65, the letter
        // "A", and the loop's own step then passes the last digit. Decoded bytes are not read
        // again, so "%252B" becomes "%2B".
        if (c == '%' && i + 2 < text.size()) {
            int hi = hexValue(text[i + 1]);
            int lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        // Escapes are dealt with above, so "%2B" stays a plus even when a bare "+" reads as a
        // space.
        out += (c == '+' && plusIsSpace) ? ' ' : c;
    }
    return out;
}

std::string UrlEncoding::queryString(const Pairs& pairs) {
    return join(pairs, &encodeComponent);
}

std::string UrlEncoding::formBody(const Pairs& pairs) {
    return join(pairs, &encodeFormValue);
}

std::string UrlEncoding::withQuery(std::string_view url, const Pairs& pairs) {
    std::string out(url);
    if (pairs.empty()) return out;
    // A query has to stand before the fragment, so the fragment is cut off and put back last:
    // "page#top" with a=1 becomes "page?a=1#top".
    size_t fragment = out.find('#');
    std::string tail;
    if (fragment != std::string::npos) {
        tail = out.substr(fragment);
        out.resize(fragment);
    }
    if (out.find('?') == std::string::npos) {
        out += '?';
    } else if (out.back() != '?' && out.back() != '&') {
        out += '&';
    }
    out += queryString(pairs);
    out += tail;
    return out;
}

std::string UrlEncoding::schemeOf(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        auto c = static_cast<unsigned char>(url[i]);
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        // The first character has to be a letter; digits, "+", "-" and "." count only after it. A
        // colon further on in a path gives no scheme, because the "/" before it fails here.
        bool ok = letter || (i > 0 && (isAlnum(c) || c == '+' || c == '-' || c == '.'));
        if (!ok) return {};
        scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return scheme;
}

std::string UrlEncoding::maskedForLog(std::string_view address) {
    std::string out;
    out.reserve(address.size());
    size_t i = 0;
    while (i < address.size()) {
        char c = address[i];
        out += c;
        ++i;
        if (c != '?' && c != '&' && c != ';') continue;
        size_t nameEnd = address.find_first_of("=&#;", i);
        // With no "=" before the next delimiter there is no value to mask, and the name is copied
        // byte by byte in the following rounds.
        if (nameEnd == std::string_view::npos || address[nameEnd] != '=') continue;
        std::string_view name = address.substr(i, nameEnd - i);
        if (!isIdentifierName(name)) continue;
        size_t valueEnd = address.find_first_of("&#;", nameEnd + 1);
        if (valueEnd == std::string_view::npos) valueEnd = address.size();
        std::string_view value = address.substr(nameEnd + 1, valueEnd - nameEnd - 1);
        out += name;
        out += '=';
        out += value.empty() || value == "null" ? value : std::string_view("***");
        // Stops on the delimiter rather than after it, so the next round copies it and checks the
        // name that follows: "?udid=5&gaid=7" becomes "?udid=***&gaid=***".
        i = valueEnd;
    }
    return out;
}

}  // namespace platform
