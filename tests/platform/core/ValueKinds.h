/*
 * Supplies sample values for the encoding tests and prints a value when a comparison fails. The
 * round-trip test encodes and decodes each sample alone, then packs them all into one map under
 * their names. Names must therefore stay unique, or a repeated one would drop out of that map.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Value.h"

namespace value_tests {

using platform::Value;
using Bytes = Value::Bytes;

// One value of each kind, with the edges of each that an encoding can get wrong.
inline std::vector<std::pair<std::string, Value>> everyKind() {
    // Goes in below as a map inside a map, with a list inside that. The explicit length 3 in the
    // text sample keeps what follows the NUL, which a plain literal would lose.
    Value::Map nested{{"list", Value::List{1, 2.5, "x"}}, {"empty", Value()}};
    return {
        {"empty", Value()},
        {"int", Value(42)},
        {"intMin", Value(std::numeric_limits<std::int64_t>::min())},
        {"intMax", Value(std::numeric_limits<std::int64_t>::max())},
        {"floatWhole", Value(1.0)},
        {"floatFraction", Value(-0.1)},
        {"floatNegativeZero", Value(-0.0)},
        {"floatNaN", Value(std::nan(""))},
        {"floatInfinity", Value(-std::numeric_limits<double>::infinity())},
        {"textEmpty", Value("")},
        {"textUnicode", Value("Pferd \xC3\xBC \xE9\xA6\xAC \xF0\x9F\x90\xB4")},
        {"textWithNul", Value(std::string("a\0b", 3))},
        {"true", Value(true)},
        {"false", Value(false)},
        {"listEmpty", Value(Value::List{})},
        {"listMixed", Value(Value::List{1, 1.0, "1", true, Value(), Value::List{Value::List{}}})},
        {"mapEmpty", Value(Value::Map{})},
        {"mapNested", Value(Value::Map{{"inner", Value(nested)}, {"", Value(0)}})},
        {"bytesEmpty", Value(Bytes{})},
        {"bytes", Value(Bytes{0, 255, 0, 1, 0x89, 'P', 'N', 'G'})},
    };
}

}  // namespace value_tests

namespace platform {
// Readable failure messages: the kind and the content that matter for these tests.
inline void PrintTo(const Value& v, std::ostream* os) {
    // Indexed by the number of the kind, so the names must follow the order of the enum; a new
    // kind without a name would read past the end.
    static const char* KINDS[] = {"empty", "int", "float", "text", "bool", "list", "map", "bytes"};
    *os << KINDS[static_cast<int>(v.kind())] << "(";
    switch (v.kind()) {
        // Both arms of the conditional share one integer type, so true prints as bool(1).
        case Value::Kind::Integer:
        case Value::Kind::Boolean:
            *os << (v.kind() == Value::Kind::Boolean ? v.asBool() : v.asInt());
            break;
        // A whole float prints without a fraction; the kind in front tells float(1) from int(1).
        case Value::Kind::Float:
            *os << v.asDouble();
            break;
        case Value::Kind::Text:
            *os << '"' << v.asText() << '"';
            break;
        // Containers and bytes give only their size, so two different lists of equal length print
        // alike.
        case Value::Kind::List:
            *os << v.asList().size() << " items";
            break;
        case Value::Kind::Map:
            *os << v.asMap().size() << " entries";
            break;
        case Value::Kind::Bytes:
            *os << v.asBytes().size() << " bytes";
            break;
        case Value::Kind::Empty:
            break;
    }
    *os << ")";
}
}  // namespace platform
