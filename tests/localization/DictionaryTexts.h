/*
 * Gathers the texts of all dictionary resources into one flat list that tests can walk without
 * knowing keys or file names.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "localization/DictionaryResources.h"
#include "localization/LocalizationDictionary.h"

namespace loc_testing {

struct DictionaryText {
    std::string resource;
    std::string key;
    std::string text;
};

// Every text that is not empty in the game's dictionary files, file by file.
inline std::vector<DictionaryText> dictionaryTexts() {
    // A local subclass gets at the parser; its using line lets the loop below call entries().
    struct Reader : LocalizationDictionary {
        explicit Reader(std::string_view name) {
            parseAndFillDic(decodeResource(DictionaryResources::get(name)));
        }
        using LocalizationDictionary::entries;
    };
    std::vector<DictionaryText> texts;
    for (std::string_view name : DictionaryResources::names()) {
        const Reader reader(name);
        // The name is only a view, so the record takes its own string and can outlast it.
        for (const auto& [key, text] : reader.entries())
            if (!text.empty()) texts.push_back({std::string(name), key, text});
    }
    return texts;
}

}  // namespace loc_testing
