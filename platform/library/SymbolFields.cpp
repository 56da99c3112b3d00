// Typed reads of a library file's JSON object, each fault reported once.
#include "platform/library/SymbolFields.h"

#include <cctype>
#include <climits>

namespace platform {

// Accepts "#" and six hex digits, so "#C68642" gives 0xC68642. On failure `out` is untouched,
// which is how color() keeps its fallback.
bool SymbolFields::parseColor(const std::string& text, std::uint32_t& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    // Digits are checked first because stoul alone would also take a sign, leading blanks or "0x".
    // The cast matters because isxdigit is undefined for negative char values.
    for (size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    out = std::uint32_t(std::stoul(text.substr(1), nullptr, 16));
    return true;
}

bool SymbolFields::fitsInt(const Json& v) {
    // Unsigned values are compared as such, since one above the signed 64-bit range could turn
    // negative below and seem to fit. 3000000000 is refused here; negative numbers take the second
    // path.
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::uint64_t(INT_MAX);
    if (!v.is_number_integer()) return false;
    std::int64_t n = v.get<std::int64_t>();
    return n >= INT_MIN && n <= INT_MAX;
}

// Notes the key as known even when it is absent; finish() relies on this. The pointer refers into
// the object itself, so it lasts only as long as that does.
const SymbolFields::Json* SymbolFields::get(const char* key) {
    _used.insert(key);
    auto it = _object.find(key);
    return it == _object.end() ? nullptr : &*it;
}

double SymbolFields::number(const char* key, double fallback) {
    const Json* v = get(key);
    if (!v) return fallback;
    if (!v->is_number()) {
        fail(quoted(key) + " must be a number");
        return fallback;
    }
    return v->get<double>();
}

int SymbolFields::integer(const char* key, int fallback) {
    const Json* v = get(key);
    if (!v) return fallback;
    // Type before range, so that 2.5 and 3000000000 get different messages.
    if (!v->is_number_integer()) {
        fail(quoted(key) + " must be a whole number");
        return fallback;
    }
    if (!fitsInt(*v)) {
        fail(quoted(key) + " is out of range");
        return fallback;
    }
    return v->get<int>();
}

bool SymbolFields::flag(const char* key, bool fallback) {
    const Json* v = get(key);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        fail(quoted(key) + " must be true or false");
        return fallback;
    }
    return v->get<bool>();
}

std::string SymbolFields::text(const char* key, const std::string& fallback) {
    const Json* v = get(key);
    if (!v) return fallback;
    if (!v->is_string()) {
        fail(quoted(key) + " must be a text");
        return fallback;
    }
    return v->get<std::string>();
}

std::uint32_t SymbolFields::color(const char* key, std::uint32_t fallback) {
    const Json* v = get(key);
    if (!v) return fallback;
    std::uint32_t rgb = fallback;
    if (!v->is_string() || !parseColor(v->get<std::string>(), rgb))
        fail(quoted(key) + " must be a colour like \"#C68642\"");
    return rgb;
}

// Stops at the first entry that is not a number, with earlier ones already written, so `out` may
// be used only when this returns true.
bool SymbolFields::numbers(const Json& v, const char* key, size_t count, double* out) {
    bool ok = v.is_array() && v.size() == count;
    for (size_t i = 0; ok && i < count; ++i) {
        ok = v[i].is_number();
        if (ok) out[i] = v[i].get<double>();
    }
    if (!ok) fail(quoted(key) + " must be " + std::to_string(count) + " numbers");
    return ok;
}

// Reports keys that no read asked for, such as misspelt ones, so it belongs after the last read.
// "note" is exempt and can hold free remarks.
void SymbolFields::finish() {
    for (auto it = _object.begin(); it != _object.end(); ++it)
        if (it.key() != "note" && !_used.count(it.key())) fail("unknown field " + quoted(it.key()));
}

}  // namespace platform
