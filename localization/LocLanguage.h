#pragma once

#include <string>

// One language a dictionary offers: its file's text (decoded once, when the language is added)
// and how the picker and the stored choice name it.
struct LocLanguage {
    std::string strFile;
    // Pose label of the language's flag ("en_us").
    std::string iconLabel;
    // Two upper-case letters, matched against the stored and the device language ("EN").
    std::string shortName;
    // The language's own name, as the picker shows it ("english").
    std::string longName;
    // The language and region its texts are written in, for the rules of case ("pt_BR"); empty
    // for the general rules.
    std::string locale;
};
