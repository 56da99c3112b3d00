#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A table from key to text, filled from one dictionary file (UTF-8, LF-split, CR LF line ends),
// with an English "reserve" that answers for keys the current language lacks. Bad input is
// reported through the log and skipped: no input stops a parse or escapes as an error.
class LocalizationDictionary {
  public:
    static constexpr std::string_view errMsg = "[!!!LOCALISATION ERROR!!!] ";

    LocalizationDictionary();
    virtual ~LocalizationDictionary();
    LocalizationDictionary(const LocalizationDictionary&) = delete;
    LocalizationDictionary& operator=(const LocalizationDictionary&) = delete;

    // The entry's text when it is not empty; otherwise the absence is logged and the reserve
    // answers. Without a reserve the table's own answer comes back: an empty text for an entry
    // left empty, no text for a key it lacks.
    std::optional<std::string> getTxt(std::string_view key) const;

    // When set, the next parse logs one constant declaration per key, ready to be pasted into a
    // dictionary class; every parse clears it.
    void setGenerateConstByTrace(bool on) { _generateConstByTrace = on; }
    bool generateConstByTrace() const { return _generateConstByTrace; }

    // The whole resource as UTF-8 text, without its leading byte-order mark.
    static std::string decodeResource(std::span<const std::uint8_t> resource);

  protected:
    // Replaces the whole table with the entries of one file's text (byte-order mark removed).
    void parseAndFillDic(std::string_view text);

    // Parses the resource into the reserve, creating it on first use; the reserve keeps no
    // entries of an earlier assignment.
    void reserveDictionary(std::span<const std::uint8_t> resource);

    // Logs every disagreement between the key constants of a dictionary class and the table:
    // repeated constant values, constants without text, and texts no constant names.
    void checkForError(const std::vector<std::string>& keys) const;

    const std::map<std::string, std::string, std::less<>>& entries() const { return _dic; }

  private:
    std::map<std::string, std::string, std::less<>> _dic;
    std::unique_ptr<LocalizationDictionary> _reserveDictionary;
    bool _generateConstByTrace = false;
};
