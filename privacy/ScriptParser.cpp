/*
 * Cuts script text into names, bodies, commands and words without running any of it. The pair
 * readers look up names through a NameIndex built for the call and return owned strings, while the
 * command and word readers return views into the caller's text, which must outlive them.
 * splitCommands uses matching to step over a bracketed block whole. No state survives a call.
 */
#include "privacy/ScriptParser.h"

#include <string>
#include <vector>

namespace privacy {

namespace {
// A comma is no delimiter here, so "f(a,b)" stays one word, whereas in names it separates pairs
// and ';' does not.
bool delimiter(char c) {
    return c == ' ' || c == '\t' || c == ';';
}
bool nameDelimiter(char c) {
    return c == ' ' || c == '\t' || c == ',';
}

// Where the names of a list start: for each position, the last colon and the last name
// delimiter before it, so that finding every name costs one pass over the text.
struct NameIndex {
    std::vector<int> lastColon, lastDelimiter;
    explicit NameIndex(std::string_view text)
        : lastColon(text.size() + 1, -1), lastDelimiter(text.size() + 1, -1) {
        for (size_t i = 0; i < text.size(); ++i) {
            // Entry p covers the characters before p, hence the extra element and the -1 at the
            // start.
            lastColon[i + 1] = text[i] == ':' ? int(i) : lastColon[i];
            lastDelimiter[i + 1] = nameDelimiter(text[i]) ? int(i) : lastDelimiter[i];
        }
    }
    // The name written before the opening quote or brace at `pos`: back to a colon, then back
    // to a space, tab or comma; the name runs from there to the first colon.
    std::string name(std::string_view text, size_t pos) const {
        int colon = lastColon[pos];
        if (colon < 0) return {};
        size_t begin = size_t(lastDelimiter[size_t(colon)] + 1);
        // The delimiter lies before the colon, so this search succeeds. In "x:'1', y:'2'" the
        // quote at 9 finds colon 8 and delimiter 6, which gives "y".
        size_t firstColon = text.find(':', begin);
        return std::string(text.substr(begin, firstColon - begin));
    }
};
}  // namespace

ScriptParser::Pairs ScriptParser::parseParams(std::string_view text) {
    Pairs out;
    NameIndex names(text);
    size_t from = 0;
    while (from < text.size()) {
        size_t open = text.find('\'', from);
        if (open == std::string_view::npos) break;
        size_t close = text.find('\'', open + 1);
        if (close == std::string_view::npos) break;
        // A value with no colon before it is kept under an empty name, and repeated names stay as
        // separate pairs.
        out.emplace_back(names.name(text, open),
                         std::string(text.substr(open + 1, close - open - 1)));
        from = close + 1;
    }
    return out;
}

ScriptParser::Pairs ScriptParser::parseObj(std::string_view text) {
    Pairs out;
    NameIndex names(text);
    int depth = 0;
    size_t open = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            if (depth++ == 0) open = i;
        } else if (text[i] == '}' && depth > 0) {
            // Inner braces only change the depth, so "a:{b:{c}}" gives one pair, "a" with "b:{c}".
            // A '}' at depth 0 is ignored.
            if (--depth == 0) {
                out.emplace_back(names.name(text, open),
                                 std::string(text.substr(open + 1, i - open - 1)));
            }
        }
    }
    return out;
}

std::vector<std::string_view> ScriptParser::splitCommands(std::string_view text) {
    std::vector<std::string_view> commands;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ';') {
            commands.push_back(text.substr(start, i + 1 - start));
            start = i + 1;
            // The character after ';' is not examined: "a;;b;" splits into "a;" and ";b;". Text
            // after the last terminator is not returned.
            i += 2;
        } else if (text[i] == '[') {
            size_t close = matching(text, i, '[', ']');
            if (close == std::string_view::npos) break;
            // substr shortens the count when ']' is the last character, and the loop then ends
            // before the larger start is used.
            commands.push_back(text.substr(start, close + 2 - start));
            start = close + 2;
            i = close + 3;
        } else {
            ++i;
        }
    }
    return commands;
}

// For "a = 5" and the position of '=', this gives "a". The position must not exceed the text's
// length.
std::string_view ScriptParser::runBefore(std::string_view text, size_t pos) {
    size_t end = pos;
    while (end > 0 && delimiter(text[end - 1])) --end;
    size_t begin = end;
    while (begin > 0 && !delimiter(text[begin - 1])) --begin;
    return text.substr(begin, end - begin);
}

// Pass the position after the operator, or the operator itself becomes part of the word.
std::string_view ScriptParser::runAfter(std::string_view text, size_t pos) {
    size_t begin = pos;
    while (begin < text.size() && delimiter(text[begin])) ++begin;
    size_t end = begin;
    while (end < text.size() && !delimiter(text[end])) ++end;
    return text.substr(begin, end - begin);
}

// The character at `open` must be the opening bracket, since the depth has to rise to 1 before it
// can return to 0. From 0, "[a[b]c]" gives 6.
size_t ScriptParser::matching(std::string_view text, size_t open, char opening, char closing) {
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == opening) ++depth;
        if (text[i] == closing && --depth == 0) return i;
    }
    return std::string_view::npos;
}

std::string_view ScriptParser::prefixOf(std::string_view name) {
    size_t underscore = name.find('_');
    return underscore == std::string_view::npos ? std::string_view() : name.substr(0, underscore);
}

}  // namespace privacy
