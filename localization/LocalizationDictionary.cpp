/*
 * Turns the text of a dictionary file into a map from keys to texts and answers lookups from it.
 * Raw bytes pass through decodeResource and then parseAndFillDic, which replaces the whole map, so
 * one object holds one language at a time. A second dictionary of the same class can serve as a
 * reserve, which getTxt asks when its own text is absent or empty.
 */
#include "localization/LocalizationDictionary.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace {

// Lengths and the last character are counted in code points, not bytes, so that a line of
// four letters weighs the same in every script. A stray continuation byte never starts a
// character of its own; that keeps the count and the cut safe on malformed UTF-8.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t codePointCount(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return !isContinuationByte(c); }));
}

std::string_view withoutLastCodePoint(std::string_view s) {
    std::size_t end = s.size();
    while (end > 0 && isContinuationByte(s[end - 1])) --end;
    if (end > 0) --end;
    return s.substr(0, end);
}

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

}  // namespace

LocalizationDictionary::LocalizationDictionary() = default;
LocalizationDictionary::~LocalizationDictionary() = default;

std::string LocalizationDictionary::decodeResource(std::span<const std::uint8_t> resource) {
    std::string text(reinterpret_cast<const char*>(resource.data()), resource.size());
    // Left in place, the mark would become part of the first line, and so of its key or in front
    // of its "/".
    if (text.starts_with(BYTE_ORDER_MARK)) text.erase(0, BYTE_ORDER_MARK.size());
    return text;
}

void LocalizationDictionary::parseAndFillDic(std::string_view text) {
    _dic.clear();
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t lf = text.find('\n', start);
        const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;

        // The count includes the CR: "A=B" with its CR has 4 and is skipped, "AB=C" has 5 and is
        // read. Empty lines end here too, which front() below relies on.
        if (codePointCount(line) <= 4) continue;
        if (line.front() == '/' || line.front() == ' ') continue;
        // The first "=" divides the line; later ones belong to the text.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            platform::Log::line(std::string(errMsg) +
                                "sign '=' not exist in line:" + std::to_string(lineNumber));
            continue;
        }
        std::string key(line.substr(0, eq));
        // The line's last character is its CR; the text ends before it. An "=" that closes
        // the line leaves nothing to cut, so the text is empty.
        std::string value(withoutLastCodePoint(line.substr(eq + 1)));
        std::replace(value.begin(), value.end(), '\\', '\n');
        if (_generateConstByTrace)
            platform::Log::line("static constexpr std::string_view " + key + " = \"" + key + "\";");
        // When a key is repeated, its last line wins.
        _dic.insert_or_assign(std::move(key), std::move(value));
    }
    _generateConstByTrace = false;
}

// An empty text counts as absent. The reserve has no reserve of its own, so the search ends there,
// and its answer is returned even when it is none.
std::optional<std::string> LocalizationDictionary::getTxt(std::string_view key) const {
    const auto it = _dic.find(key);
    if (it != _dic.end() && !it->second.empty()) return it->second;
    platform::Log::line(std::string(errMsg) + "::getTxt text is absent: " + std::string(key));
    if (_reserveDictionary) return _reserveDictionary->getTxt(key);
    if (it != _dic.end()) return it->second;
    return std::nullopt;
}

void LocalizationDictionary::reserveDictionary(std::span<const std::uint8_t> resource) {
    if (!_reserveDictionary) _reserveDictionary = std::make_unique<LocalizationDictionary>();
    _reserveDictionary->parseAndFillDic(decodeResource(resource));
}

void LocalizationDictionary::checkForError(const std::vector<std::string>& keys) const {
    for (std::size_t i = keys.size(); i-- > 0;) {
        // Only an index that is not the first place of its value is reported: in A, B, A that is
        // index 2, so each repeat is logged once.
        const auto first = std::find(keys.begin(), keys.end(), keys[i]);
        if (static_cast<std::size_t>(first - keys.begin()) != i)
            platform::Log::line(std::string(errMsg) + "same constant value: " + keys[i] + " " +
                                keys[i]);
    }
    for (std::size_t i = keys.size(); i-- > 0;) {
        const auto it = _dic.find(keys[i]);
        if (it == _dic.end() || it->second.empty())
            platform::Log::line(std::string(errMsg) + "text absent for constant: " + keys[i]);
    }
    for (const auto& [key, text] : _dic) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            platform::Log::line(std::string(errMsg) + "useless text: " + key);
    }
}
