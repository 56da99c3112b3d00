// One JSON object of a library file being read, with its problems reported under its context.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace platform {

// Fields it was not asked for are reported too, so a misspelt field is an error instead of a
// silent default. Every problem becomes one line "<where>: <problem>" in the shared list.
class SymbolFields {
  public:
    using Json = nlohmann::ordered_json;
    using Errors = std::vector<std::string>;

    SymbolFields(const Json& object, std::string where, Errors& errors)
        : _object(object), _where(std::move(where)), _errors(errors) {}

    const std::string& where() const { return _where; }
    // A nested object, reported under this one's context followed by `what`.
    SymbolFields inner(const Json& object, const std::string& what) const {
        return SymbolFields(object, _where + ": " + what, _errors);
    }
    bool has(const char* key) const { return _object.contains(key); }
    void fail(const std::string& problem) { _errors.push_back(_where + ": " + problem); }

    const Json* get(const char* key);
    double number(const char* key, double fallback);
    int integer(const char* key, int fallback);
    bool flag(const char* key, bool fallback);
    std::string text(const char* key, const std::string& fallback);
    std::uint32_t color(const char* key, std::uint32_t fallback);
    // Exactly `count` numbers, or false after reporting.
    bool numbers(const Json& v, const char* key, size_t count, double* out);
    // Reports the fields nobody asked for; "note" is always allowed, for the author.
    void finish();

    // The pieces of the messages, shared by every reader and check.
    static std::string quoted(const std::string& s) { return "\"" + s + "\""; }
    static std::string range(long long first, long long last) {
        return std::to_string(first) + ".." + std::to_string(last);
    }
    // Whole numbers beyond an int would wrap when converted, and ranges built from them
    // would overflow.
    static bool fitsInt(const Json& v);
    // "#RRGGBB" into 0xRRGGBB; false for anything else.
    static bool parseColor(const std::string& text, std::uint32_t& out);

  private:
    const Json& _object;
    std::string _where;
    Errors& _errors;
    std::set<std::string> _used;
};

}  // namespace platform
