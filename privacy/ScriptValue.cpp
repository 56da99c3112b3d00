/*
 * Converts platform values to the text, number, truth and 32-bit integer readings that the script
 * language uses. Each conversion switches on the kind of the value; texts go on to parseNumber and
 * floats to numberText. Nothing throws on bad input: NaN carries the failure through number and
 * parseNumber, and toInt32 finally turns it into 0. The functions keep no state.
 */
#include "privacy/ScriptValue.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace privacy {
using platform::Value;

namespace {
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
}  // namespace

std::string ScriptValue::numberText(double number) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    // Below 1e15 a whole double is exact and fits a long long, so the cast is well defined and 3.0
    // prints as "3". Negative zero also prints as "0".
    if (number == std::trunc(number) && std::fabs(number) < 1e15) {
        return std::to_string(static_cast<long long>(number));
    }
    char buffer[64];
    // Without a precision argument to_chars writes the shortest text that reads back as the same
    // double, such as "0.1". That form fits easily in 64 characters, so the error code needs no
    // check.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

std::string ScriptValue::text(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Empty:
            return "null";
        case Value::Kind::Integer:
            return std::to_string(value.asInt());
        case Value::Kind::Float:
            return numberText(value.asDouble());
        case Value::Kind::Text:
            return value.asText();
        case Value::Kind::Boolean:
            return value.asBool() ? "true" : "false";
        default:
            return "[object Object]";
    }
}

double ScriptValue::parseNumber(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    std::string_view t = text.substr(begin, end - begin);
    if (t.empty()) return 0;
    // Hexadecimal digits add up in a double: "0x1F" gives 1 * 16 + 15 = 31. Very long texts lose
    // precision instead of wrapping. A bare "0x" and a signed "-0x1F" miss this branch and end as
    // NaN below.
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        double n = 0;
        for (char c : t.substr(2)) {
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) return NOT_A_NUMBER;
            n = n * 16 + digit;
        }
        return n;
    }
    if (t == "Infinity" || t == "+Infinity") return std::numeric_limits<double>::infinity();
    if (t == "-Infinity") return -std::numeric_limits<double>::infinity();
    // from_chars takes no leading "+" and reads "inf"/"nan" words, which a script number is not.
    bool negative = false;
    if (t[0] == '+' || t[0] == '-') {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    // After the sign a digit or a point must follow. This rejects a lone "-", a doubled sign such
    // as "+-5", and the words that from_chars would accept.
    if (t.empty() || !((t[0] >= '0' && t[0] <= '9') || t[0] == '.')) return NOT_A_NUMBER;
    double n = 0;
    auto result = std::from_chars(t.data(), t.data() + t.size(), n);
    if (result.ec == std::errc::result_out_of_range) {
        n = std::numeric_limits<double>::infinity();
    } else if (result.ec != std::errc() || result.ptr != t.data() + t.size()) {
        // The whole text has to be used up, so "12px" is NaN and not 12.
        return NOT_A_NUMBER;
    }
    return negative ? -n : n;
}

double ScriptValue::number(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Integer:
            return double(value.asInt());
        case Value::Kind::Float:
            return value.asDouble();
        case Value::Kind::Text:
            return parseNumber(value.asText());
        case Value::Kind::Boolean:
            return value.asBool() ? 1 : 0;
        default:
            return NOT_A_NUMBER;
    }
}

// A text is judged by its length, not by its number: the text "0" is true although number() reads
// it as 0.
bool ScriptValue::truth(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Integer:
            return value.asInt() != 0;
        case Value::Kind::Float: {
            double d = value.asDouble();
            return d != 0 && !std::isnan(d);
        }
        case Value::Kind::Text:
            return !value.asText().empty();
        case Value::Kind::Boolean:
            return value.asBool();
        case Value::Kind::Empty:
            return false;
        default:
            return true;
    }
}

// For example, 3000000000 becomes -1294967296, and -1.5 is cut to -1 and stays -1.
int ScriptValue::toInt32(double number) {
    if (!std::isfinite(number)) return 0;
    double cut = std::trunc(number);
    double wrapped = std::fmod(cut, 4294967296.0);
    // fmod keeps the sign of its input, and casting a negative double to an unsigned type is
    // undefined. Adding 2^32 moves -1 to 4294967295, whose bits read as -1 again.
    if (wrapped < 0) wrapped += 4294967296.0;
    auto bits = static_cast<std::uint32_t>(wrapped);
    return static_cast<int>(static_cast<std::int32_t>(bits));
}

}  // namespace privacy
