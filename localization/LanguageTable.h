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
    };
    static constexpr std::array<Row, 27> ROWS = {{
        {"EN", "en_us", "EN", "english"},   {"UK", "en_uk", "EN", "english"},
        {"RU", "ru", "RU", "русский"},      {"FR", "fr", "FR", "français"},
        {"AR", "es_ar", "AR", "español"},   {"MX", "es_mx", "MX", "español"},
        {"BR", "br", "BR", "português"},    {"PT", "pt", "PT", "português"},
        {"NL", "nl", "NL", "nederlands"},   {"ZH", "zh", "ZH", "中文"},
        {"DE", "de", "DE", "deutsch"},      {"ES", "es", "ES", "español"},
        {"IT", "it", "IT", "italiano"},     {"JA", "ja", "JA", "日本語"},
        {"PL", "pl", "PL", "język polsk"},  {"SV", "sv", "SV", "svenska"},
        {"TR", "tr", "TR", "türkçe"},       {"KO", "ko", "KO", "한국어"},
        {"ARA", "ar", "AR", "العربية"},     {"MS", "ms", "MS", "bahasa Melayu"},
        {"TH", "th", "TH", "ไทย"},          {"DA", "da", "DA", "dansk"},
        {"FI", "fi", "FI", "suomi"},        {"HU", "hu", "HU", "magyar"},
        {"NB", "nb", "NB", "norsk bokmål"}, {"HI", "hi", "HI", "हिन्दी, हिंदी"},
        {"CS", "cs", "CS", "čeština"},
    }};
};
