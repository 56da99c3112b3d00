#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// A typed value as the local key-value stores keep it. Copies are cheap: lists and maps are
// shared and never changed in place, so a Value handed out by a store cannot be altered behind
// the store's back.
//
// The accessors never fail: asking for the wrong kind gives the fallback (0, 0.0, false, the
// empty text, list, map or bytes), so data of an unexpected shape degrades to defaults.
class Value {
  public:
    enum class Kind { Empty, Integer, Float, Text, Boolean, List, Map, Bytes };
    using List = std::vector<Value>;
    using Map = std::map<std::string, Value, std::less<>>;
    using Bytes = std::vector<std::uint8_t>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : _data(b) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T i) : _data(static_cast<std::int64_t>(i)) {}
    Value(double d) : _data(d) {}
    Value(const char* text) : _data(std::string(text ? text : "")) {}
    Value(std::string_view text) : _data(std::string(text)) {}
    Value(std::string text) : _data(std::move(text)) {}
    Value(List list) : _data(std::make_shared<const List>(std::move(list))) {}
    Value(Map map) : _data(std::make_shared<const Map>(std::move(map))) {}
    Value(Bytes bytes) : _data(std::make_shared<const Bytes>(std::move(bytes))) {}

    Kind kind() const { return static_cast<Kind>(_data.index()); }
    bool isEmpty() const { return kind() == Kind::Empty; }

    // Integers as they are; floats truncated toward zero when they fit; anything else falls back.
    std::int64_t asInt(std::int64_t fallback = 0) const;
    // Floats and integers; anything else falls back.
    double asDouble(double fallback = 0.0) const;
    bool asBool(bool fallback = false) const;
    const std::string& asText() const;
    const List& asList() const;
    const Map& asMap() const;
    const Bytes& asBytes() const;
    // The entry of a map, or an empty Value when this is no map or has no such key.
    const Value& at(std::string_view key) const;

    // Same kind and same content; an integer never equals a float of the same number. Floats
    // compare by bits so that a stored NaN still equals itself after a round trip.
    bool operator==(const Value& other) const;

    // A self-describing binary form, stable across versions of the game (it starts with a
    // format byte). fromBytes refuses anything it did not write rather than guessing.
    Bytes toBytes() const;
    static std::optional<Value> fromBytes(std::span<const std::uint8_t> bytes);

  private:
    std::variant<std::monostate, std::int64_t, double, std::string, bool,
                 std::shared_ptr<const List>, std::shared_ptr<const Map>,
                 std::shared_ptr<const Bytes>>
        _data;
};

}  // namespace platform
