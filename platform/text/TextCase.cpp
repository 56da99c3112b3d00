// Case conversion over ICU's case maps, which know the rules of each language.
#include "platform/text/TextCase.h"

#include <unicode/ucasemap.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Log.h"

namespace platform {

namespace {

// First stands for title casing of the first letter alone; converted gives it its own ICU options.
enum class Mapping { Upper, Lower, First };

// Lets unique_ptr close the map on every way out of converted. A failed open leaves a null
// pointer, for which unique_ptr skips the call.
struct CaseMapCloser {
    void operator()(UCaseMap* map) const { ucasemap_close(map); }
};

// Returns the byte length of the whole result even when it exceeds `capacity`; ICU then sets
// U_BUFFER_OVERFLOW_ERROR, and converted sizes its second try from that length.
std::int32_t mapped(Mapping mapping, UCaseMap* map, char* out, std::int32_t capacity,
                    const char* text, std::int32_t length, UErrorCode* error) {
    switch (mapping) {
        case Mapping::Upper:
            return ucasemap_utf8ToUpper(map, out, capacity, text, length, error);
        case Mapping::Lower:
            return ucasemap_utf8ToLower(map, out, capacity, text, length, error);
        case Mapping::First:
            return ucasemap_utf8ToTitle(map, out, capacity, text, length, error);
    }
    return 0;
}

std::string converted(Mapping mapping, std::string_view text, std::string_view locale) {
    if (text.empty()) return {};
    // Title casing of the text as one word, without lower-casing the rest: only the first
    // letter changes. ICU moves past leading punctuation to that letter by itself.
    const std::uint32_t options =
        mapping == Mapping::First ? U_TITLECASE_WHOLE_STRING | U_TITLECASE_NO_LOWERCASE : 0;
    UErrorCode error = U_ZERO_ERROR;
    // ICU's C interface needs a terminated string, which a string_view does not promise.
    const std::string name(locale);
    std::unique_ptr<UCaseMap, CaseMapCloser> map(ucasemap_open(name.c_str(), options, &error));
    const auto length = std::int32_t(text.size());
    // Room to grow by half plus 8 bytes: 10 bytes of text get a buffer of 23. A longer result goes
    // through the retry below.
    std::string out(text.size() + text.size() / 2 + 8, '\0');
    std::int32_t needed = 0;
    if (U_SUCCESS(error)) {
        needed = mapped(mapping, map.get(), out.data(), std::int32_t(out.size()), text.data(),
                        length, &error);
        if (error == U_BUFFER_OVERFLOW_ERROR) {
            // ICU functions return at once when handed a code that already holds a failure, so the
            // overflow must be cleared first. The second buffer has no room for a terminator,
            // which ICU reports as a warning, not a failure.
            error = U_ZERO_ERROR;
            out.assign(std::size_t(needed), '\0');
            needed = mapped(mapping, map.get(), out.data(), std::int32_t(out.size()), text.data(),
                            length, &error);
        }
    }
    if (U_FAILURE(error)) {
        Log::line(std::string(TextCase::LOG_TAG) + "no case conversion (" + u_errorName(error) +
                  "), the text stays as it is");
        return std::string(text);
    }
    out.resize(std::size_t(needed));
    return out;
}

}  // namespace

std::string TextCase::upper(std::string_view text, std::string_view locale) {
    return converted(Mapping::Upper, text, locale);
}

std::string TextCase::lower(std::string_view text, std::string_view locale) {
    return converted(Mapping::Lower, text, locale);
}

std::string TextCase::upperFirst(std::string_view text, std::string_view locale) {
    return converted(Mapping::First, text, locale);
}

}  // namespace platform
