#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tallybird {

// Reading the server's JSON answers the way the client's protocol expects: loosely typed values
// (an id may come as 12 or "12"), falsy tests, and a parse that refuses input nested deeper than
// any answer is, so a hostile text cannot exhaust the stack.
class AnswerJson {
  public:
    static constexpr int MAX_DEPTH = 64;

    // Throws std::runtime_error (too deep) or nlohmann's parse error.
    static nlohmann::json parse(std::string_view text);

    // False for a missing value, null, false, 0, NaN and the empty text; true otherwise.
    static bool truthy(const nlohmann::json& value);
    // Integers as they are, floats truncated, texts read as a leading decimal integer; anything
    // else, and values outside 32 bits, give 0.
    static std::int32_t asInt(const nlohmann::json& value);
    static std::int64_t asInt64(const nlohmann::json& value);
    // As a query value: texts as they are, numbers in decimal, Booleans "true"/"false", null or
    // missing "null", lists and records as their JSON text.
    static std::string text(const nlohmann::json& value);
    // The member `key` of a record, or null for anything else.
    static const nlohmann::json& at(const nlohmann::json& record, const char* key);
};

}  // namespace tallybird
