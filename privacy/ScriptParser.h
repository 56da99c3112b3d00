#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace privacy {

// The reading of the consent script's text, apart from running it: parameter lists, nested
// objects and command lists, and the words around an operator. Any text is valid input: what
// does not close is left out, nothing throws.
class ScriptParser {
  public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // name:'value' pairs, in order.
    static Pairs parseParams(std::string_view text);
    // name:{body} pairs of the outermost braces, in order.
    static Pairs parseObj(std::string_view text);
    // The commands of a list: each ends with its ';', a block with the character after its ']'.
    // Stops at a '[' that does not close.
    static std::vector<std::string_view> splitCommands(std::string_view text);

    // The word before `pos` and the one from `pos` on, skipping spaces, tabs and ';'.
    static std::string_view runBefore(std::string_view text, size_t pos);
    static std::string_view runAfter(std::string_view text, size_t pos);
    // The index of the bracket closing the one at `open`, or npos.
    static size_t matching(std::string_view text, size_t open, char opening, char closing);
    // The type prefix of a global value's name ("int" of "int_age"); empty without one.
    static std::string_view prefixOf(std::string_view name);
};

}  // namespace privacy
