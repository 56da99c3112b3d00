// The number reading both storages share.
#include "services/IStorageManager.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace services {

// Keeps the low 32 bits, so values out of range wrap: 4294967297 gives 1 and 2147483648 gives
// -2147483648.
std::int32_t IStorageManager::toInt32(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::int32_t IStorageManager::toInt32(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.empty()) return 0;
    std::int64_t whole = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), whole);
    // The number must use up the whole text; "12abc" fails here and again below, and gives 0.
    if (err == std::errc() && end == text.data() + text.size()) return toInt32(whole);
    // Fractions, exponents and numbers too long for 64 bits.
    std::string copy(text);
    char* stop = nullptr;
    double d = std::strtod(copy.c_str(), &stop);
    if (stop != copy.c_str() + copy.size() || !std::isfinite(d)) return 0;
    // Wraps as the integer path does: "-1.5" is cut to -1, becomes 4294967295 and returns -1.
    // Reducing first keeps huge values within the 64-bit cast.
    double wrapped = std::fmod(std::trunc(d), 4294967296.0);
    if (wrapped < 0) wrapped += 4294967296.0;
    return toInt32(static_cast<std::int64_t>(wrapped));
}

}  // namespace services
