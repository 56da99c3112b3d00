#pragma once

#include <array>
#include <string_view>

// The languages of the game's dictionaries, in the order they are registered and listed in the
// picker. Where two share a code, the later one is the one a stored or device code selects.
struct LanguageTable {
    struct Row {
        std::string_view suffix;
        std::string_view iconLabel;
        std::string_view shortName;
        std::string_view longName;
        // The language and region whose rules of case the texts follow.
        std::string_view locale;
    };
    static constexpr std::array<Row, 27> ROWS = {{
        {"EN", "en_us", "EN", "english", "en_US"}, {"UK", "en_uk", "EN", "english", "en_GB"},
        {"RU", "ru", "RU", "русский", "ru"},       {"FR", "fr", "FR", "français", "fr"},
        {"AR", "es_ar", "AR", "español", "es_AR"}, {"MX", "es_mx", "MX", "español", "es_MX"},
        {"BR", "br", "BR", "português", "pt_BR"},  {"PT", "pt", "PT", "português", "pt_PT"},
        {"NL", "nl", "NL", "nederlands", "nl"},    {"ZH", "zh", "ZH", "中文", "zh"},
        {"DE", "de", "DE", "deutsch", "de"},       {"ES", "es", "ES", "español", "es_ES"},
        {"IT", "it", "IT", "italiano", "it"},      {"JA", "ja", "JA", "日本語", "ja"},
        {"PL", "pl", "PL", "język polsk", "pl"},   {"SV", "sv", "SV", "svenska", "sv"},
        {"TR", "tr", "TR", "türkçe", "tr"},        {"KO", "ko", "KO", "한국어", "ko"},
        {"ARA", "ar", "AR", "العربية", "ar"},      {"MS", "ms", "MS", "bahasa Melayu", "ms"},
        {"TH", "th", "TH", "ไทย", "th"},           {"DA", "da", "DA", "dansk", "da"},
        {"FI", "fi", "FI", "suomi", "fi"},         {"HU", "hu", "HU", "magyar", "hu"},
        {"NB", "nb", "NB", "norsk bokmål", "nb"},  {"HI", "hi", "HI", "हिन्दी, हिंदी", "hi"},
        {"CS", "cs", "CS", "čeština", "cs"},
    }};
};
