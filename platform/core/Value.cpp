/*
 * Gives typed access to a Value, with a fallback where the kind does not match, and turns whole
 * trees of values into bytes and back. toBytes() writes the format byte and lets encode() recurse;
 * fromBytes() checks that byte and runs a Reader over the rest. The Reader passes each failure up
 * as nullopt, so damaged input gives no value rather than part of one.
 */
#include "platform/core/Value.h"

#include <bit>
#include <cmath>

namespace platform {
namespace {

// Layout of toBytes(): FORMAT, then one value. A value is a kind byte and its content:
// integers and floats as 8 bytes big-endian (floats by their IEEE bits), Booleans as one byte,
// text and bytes as a 4-byte length and the bytes, lists as a 4-byte count and the values, maps
// as a 4-byte count and for each entry a 4-byte key length, the key and the value.
constexpr std::uint8_t FORMAT = 1;
// Deeper nesting than any game data needs; it keeps a damaged entry from exhausting the stack.
constexpr int MAX_DEPTH = 256;

// The accessors that return references hand these out when the kind does not match, so they have
// to outlive the call; a temporary would leave the caller a dangling reference.
const std::string EMPTY_TEXT;
const Value::List EMPTY_LIST;
const Value::Map EMPTY_MAP;
const Value::Bytes EMPTY_BYTES;
const Value EMPTY_VALUE;

// Writes the high byte first, whatever the machine's own byte order: 258 gives six zero bytes,
// then 1 and 2.
void put64(Value::Bytes& out, std::uint64_t v) {
    for (int shift = 56; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void put32(Value::Bytes& out, std::size_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void putRaw(Value::Bytes& out, const void* data, std::size_t size) {
    put32(out, size);
    const auto* p = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), p, p + size);
}

void encode(const Value& v, Value::Bytes& out) {
    // The kind's number is part of the stored format, so renumbering Value::Kind would make
    // existing bytes read as other kinds.
    out.push_back(static_cast<std::uint8_t>(v.kind()));
    switch (v.kind()) {
        case Value::Kind::Empty:
            break;
        case Value::Kind::Integer:
            put64(out, static_cast<std::uint64_t>(v.asInt()));
            break;
        case Value::Kind::Float:
            put64(out, std::bit_cast<std::uint64_t>(v.asDouble()));
            break;
        case Value::Kind::Boolean:
            out.push_back(v.asBool() ? 1 : 0);
            break;
        case Value::Kind::Text:
            putRaw(out, v.asText().data(), v.asText().size());
            break;
        case Value::Kind::Bytes:
            putRaw(out, v.asBytes().data(), v.asBytes().size());
            break;
        case Value::Kind::List:
            put32(out, v.asList().size());
            for (const Value& item : v.asList()) encode(item, out);
            break;
        case Value::Kind::Map:
            put32(out, v.asMap().size());
            for (const auto& [key, item] : v.asMap()) {
                putRaw(out, key.data(), key.size());
                encode(item, out);
            }
            break;
    }
}

// Walks the bytes from front to back through a view, so the buffer has to outlive it. _pos never
// passes the end, because a read checks what is left before moving on; the subtractions from the
// size rely on this.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    bool atEnd() const { return _pos == _bytes.size(); }

    std::optional<std::uint64_t> fixed(int size) {
        if (_bytes.size() - _pos < static_cast<std::size_t>(size)) return std::nullopt;
        std::uint64_t v = 0;
        for (int i = 0; i < size; ++i) v = (v << 8) | _bytes[_pos++];
        return v;
    }

    std::optional<std::span<const std::uint8_t>> raw() {
        auto size = fixed(4);
        // The length comes from the data itself, so it is checked before the span is cut: a
        // claimed 1000 bytes with 10 left fails here.
        if (!size || _bytes.size() - _pos < *size) return std::nullopt;
        auto part = _bytes.subspan(_pos, *size);
        _pos += *size;
        return part;
    }

    std::optional<Value> value(int depth) {
        // fromBytes() starts at depth 0, so a value inside 256 containers is still read and one
        // inside 257 is refused.
        if (depth > MAX_DEPTH) return std::nullopt;
        auto kind = fixed(1);
        if (!kind) return std::nullopt;
        switch (static_cast<Value::Kind>(*kind)) {
            case Value::Kind::Empty:
                return Value();
            case Value::Kind::Integer:
                if (auto v = fixed(8)) return Value(static_cast<std::int64_t>(*v));
                return std::nullopt;
            case Value::Kind::Float:
                if (auto v = fixed(8)) return Value(std::bit_cast<double>(*v));
                return std::nullopt;
            case Value::Kind::Boolean: {
                auto v = fixed(1);
                // Taking other non-zero bytes as true would give one value several encodings.
                if (!v || *v > 1) return std::nullopt;
                return Value(*v == 1);
            }
            case Value::Kind::Text:
                if (auto r = raw()) return Value(std::string(r->begin(), r->end()));
                return std::nullopt;
            case Value::Kind::Bytes:
                if (auto r = raw()) return Value(Value::Bytes(r->begin(), r->end()));
                return std::nullopt;
            case Value::Kind::List: {
                auto count = fixed(4);
                if (!count) return std::nullopt;
                Value::List list;
                // Growing the list item by item keeps a false count from claiming memory up front:
                // a count of four billion with ten bytes left ends at the first item that cannot
                // be read.
                for (std::uint64_t i = 0; i < *count; ++i) {
                    auto item = value(depth + 1);
                    if (!item) return std::nullopt;
                    list.push_back(std::move(*item));
                }
                return Value(std::move(list));
            }
            case Value::Kind::Map: {
                auto count = fixed(4);
                if (!count) return std::nullopt;
                Value::Map map;
                for (std::uint64_t i = 0; i < *count; ++i) {
                    auto key = raw();
                    if (!key) return std::nullopt;
                    auto item = value(depth + 1);
                    if (!item) return std::nullopt;
                    // Writing puts keys in the map's order, so every value has one encoding;
                    // keys out of that order (or repeated) are damage, not another spelling.
                    std::string name(key->begin(), key->end());
                    if (!map.empty() && !(map.rbegin()->first < name)) return std::nullopt;
                    // The check above makes the new key the largest so far, so the end is the
                    // right hint and no equal key can be in the way.
                    map.emplace_hint(map.end(), std::move(name), std::move(*item));
                }
                return Value(std::move(map));
            }
        }
        return std::nullopt;
    }

  private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _pos = 0;
};

}  // namespace

// A float is cut towards zero, so 2.9 gives 2 and -2.9 gives -2. NaN, infinities and floats
// outside the 64-bit range give the fallback, as converting them would be undefined behaviour.
std::int64_t Value::asInt(std::int64_t fallback) const {
    if (auto* i = std::get_if<std::int64_t>(&_data)) return *i;
    if (auto* d = std::get_if<double>(&_data)) {
        // -2^63 fits, 2^63 does not.
        if (std::isfinite(*d) && *d >= -9223372036854775808.0 && *d < 9223372036854775808.0)
            return static_cast<std::int64_t>(*d);
    }
    return fallback;
}

double Value::asDouble(double fallback) const {
    if (auto* d = std::get_if<double>(&_data)) return *d;
    if (auto* i = std::get_if<std::int64_t>(&_data)) return static_cast<double>(*i);
    return fallback;
}

bool Value::asBool(bool fallback) const {
    if (auto* b = std::get_if<bool>(&_data)) return *b;
    return fallback;
}

const std::string& Value::asText() const {
    if (auto* s = std::get_if<std::string>(&_data)) return *s;
    return EMPTY_TEXT;
}

const Value::List& Value::asList() const {
    if (auto* l = std::get_if<std::shared_ptr<const List>>(&_data)) return **l;
    return EMPTY_LIST;
}

const Value::Map& Value::asMap() const {
    if (auto* m = std::get_if<std::shared_ptr<const Map>>(&_data)) return **m;
    return EMPTY_MAP;
}

const Value::Bytes& Value::asBytes() const {
    if (auto* b = std::get_if<std::shared_ptr<const Bytes>>(&_data)) return **b;
    return EMPTY_BYTES;
}

// A value that is not a map acts as an empty one, so a missing key and a wrong kind both give the
// empty value, and lookups can be chained without checks in between.
const Value& Value::at(std::string_view key) const {
    const Map& map = asMap();
    auto it = map.find(key);
    return it == map.end() ? EMPTY_VALUE : it->second;
}

bool Value::operator==(const Value& other) const {
    // Kinds have to match first, so the integer 1 and the float 1.0 differ although asDouble()
    // gives the same for both.
    if (kind() != other.kind()) return false;
    switch (kind()) {
        case Kind::Empty:
            return true;
        case Kind::Integer:
            return asInt() == other.asInt();
        case Kind::Float:
            // Comparing the bits makes a NaN equal to an identical NaN and 0.0 differ from -0.0,
            // in line with the encoding.
            return std::bit_cast<std::uint64_t>(asDouble()) ==
                   std::bit_cast<std::uint64_t>(other.asDouble());
        case Kind::Boolean:
            return asBool() == other.asBool();
        case Kind::Text:
            return asText() == other.asText();
        case Kind::Bytes:
            return asBytes() == other.asBytes();
        case Kind::List:
            return asList() == other.asList();
        case Kind::Map:
            return asMap() == other.asMap();
    }
    return false;
}

Value::Bytes Value::toBytes() const {
    Bytes out{FORMAT};
    encode(*this, out);
    return out;
}

std::optional<Value> Value::fromBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes[0] != FORMAT) return std::nullopt;
    Reader reader(bytes.subspan(1));
    auto v = reader.value(0);
    // Bytes left over after one whole value count as damage too.
    if (!v || !reader.atEnd()) return std::nullopt;
    return v;
}

}  // namespace platform
