#pragma once

#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace privacy {

// The conversions of the consent script language. Values are integers, floats, texts, Booleans
// or empty; these rules decide how each kind reads as text, number or truth.
class ScriptValue {
  public:
    // Empty reads "null", Booleans "true"/"false", whole numbers without a fraction, NaN "NaN".
    static std::string text(const platform::Value& value);
    // Texts parse (the empty text is 0, anything unparsable NaN); true is 1, false 0, empty NaN.
    static double number(const platform::Value& value);
    // False for false, 0, NaN, empty and the empty text; true for every other text.
    static bool truth(const platform::Value& value);
    // A whole text as a number: surrounding blanks allowed, "0x" for hexadecimal, "" gives 0.
    static double parseNumber(std::string_view text);
    // A double cut toward zero into 32 bits, wrapping as the script's integers do; NaN gives 0.
    static int toInt32(double number);
    static std::string numberText(double number);
};

}  // namespace privacy
