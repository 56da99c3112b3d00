// Upper and lower case of UTF-8 text by the Unicode rules and those of the text's language, for
// every script the game shows.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class TextCase {
  public:
    static constexpr std::string_view LOG_TAG = "[TextCase] ";

    // `locale` names the language the text is written in ("tr", "pt_BR"); its rules apply where
    // they differ from the general ones (Turkish "i" upper-cases to "İ"). An empty or unknown
    // locale takes the general rules. A letter may change its length ("ß" becomes "SS").
    static std::string upper(std::string_view text, std::string_view locale);
    static std::string lower(std::string_view text, std::string_view locale);
    // The text with its first letter in title case ("ǆ" becomes "ǅ", "ﬁ" becomes "Fi") and
    // everything else as it was: punctuation before the letter ("¡", "«") stays, and a text
    // without letters is returned unchanged.
    static std::string upperFirst(std::string_view text, std::string_view locale);
};

}  // namespace platform
