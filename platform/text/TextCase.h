// Upper and lower case of UTF-8 text by the Unicode rules, for every script the game shows.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class TextCase {
  public:
    // Whole-text conversions; a letter may change its length in bytes ("ß" becomes "SS").
    static std::string upper(std::string_view text);
    static std::string lower(std::string_view text);
};

}  // namespace platform
