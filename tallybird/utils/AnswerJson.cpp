// Loose reading of the promotion server's answers.
#include "tallybird/utils/AnswerJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace tallybird {
namespace {
// Reads JSON whose value types may vary, turning each into the plain type a caller asks for and
// falling back to a default instead of throwing. Only parse reports errors by exception. The
// single null kept here is what at returns for an absent member, so lookups can be chained and
// their result passed straight to the converters.
const nlohmann::json& nullValue() {
    static const nlohmann::json n;
    return n;
}
}  // namespace

nlohmann::json AnswerJson::parse(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    // This scan runs before the parser sees the text. Brackets inside strings do not count, and an
    // escaped quote does not end a string, so {"a":"[[\"["} has depth 1. Unbalanced closing
    // brackets are left for the parser to reject.
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_DEPTH) throw std::runtime_error("answer nested too deeply");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return nlohmann::json::parse(text.begin(), text.end());
}

bool AnswerJson::truthy(const nlohmann::json& value) {
    if (value.is_null()) return false;
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return value.get<std::int64_t>() != 0;
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() != 0;
    if (value.is_number_float()) {
        double d = value.get<double>();
        return d != 0 && !std::isnan(d);
    }
    if (value.is_string()) return !value.get_ref<const std::string&>().empty();
    // Lists and records count as true even when empty, and so does the text "0".
    return true;
}

std::int64_t AnswerJson::asInt64(const nlohmann::json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        std::uint64_t u = value.get<std::uint64_t>();
        return u > std::uint64_t(std::numeric_limits<std::int64_t>::max()) ? 0 : std::int64_t(u);
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // The limit lies just below 2^63, about 9.22e18, because converting a double outside the
        // 64-bit range is undefined. Within it the fraction is cut toward zero: -3.7 gives -3.
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
        return std::int64_t(d);
    }
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        std::size_t i = 0;
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::int64_t out = 0;
        // Reading stops at the first character that is not a digit, so " 12abc" and "12.9" both
        // give 12. A leading plus sign, no digits or too many digits give 0.
        auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), out);
        (void)end;
        return ec == std::errc() ? out : 0;
    }
    return 0;
}

std::int32_t AnswerJson::asInt(const nlohmann::json& value) {
    std::int64_t v = asInt64(value);
    // A value such as 3000000000 becomes 0 instead of wrapping to a wrong number.
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return 0;
    return std::int32_t(v);
}

std::string AnswerJson::text(const nlohmann::json& value) {
    if (value.is_null()) return "null";
    // Returned without the quotes that dump would add.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
    if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
    return value.dump();
}

const nlohmann::json& AnswerJson::at(const nlohmann::json& record, const char* key) {
    // The result refers into record, so it must not outlive it.
    if (!record.is_object()) return nullValue();
    auto it = record.find(key);
    return it == record.end() ? nullValue() : *it;
}

}  // namespace tallybird
