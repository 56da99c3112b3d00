// Case conversion of the scripts the dictionaries hold, by the rules of each text's language.

#include <gtest/gtest.h>

#include "platform/text/TextCase.h"

using platform::TextCase;

TEST(TextCase, ConvertsWholeTextsByTheRulesOfTheirLanguage) {
    struct Case {
        const char* locale;
        const char* text;
        const char* upper;
        const char* lower;
    };
    const Case cases[] = {
        {"en_US", "More Games", "MORE GAMES", "more games"},
        {"de", "Straße", "STRASSE", "straße"},  // one letter becomes two
        {"ru", "Ещё игры", "ЕЩЁ ИГРЫ", "ещё игры"},
        {"", "Περισσότερα", "ΠΕΡΙΣΣΌΤΕΡΑ", "περισσότερα"},
        {"ja", "ゲーム 123", "ゲーム 123", "ゲーム 123"},  // no case: unchanged
        {"tr", "Yeni", "YENİ", "yeni"},
        {"tr", "istanbul", "İSTANBUL", "istanbul"},
        {"tr", "IŞIK", "IŞIK", "ışık"},  // the dotless capital lowers to the dotless letter
        {"en_GB", "istanbul", "ISTANBUL", "istanbul"},
        {"en_US", "ǆungla", "ǄUNGLA", "ǆungla"},
        {"en_US", "ﬁx", "FIX", "ﬁx"},
        {"zz", "Yeni", "YENI", "yeni"},  // an unknown language takes the general rules
        {"tr", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.text);
        EXPECT_EQ(TextCase::upper(c.text, c.locale), c.upper);
        EXPECT_EQ(TextCase::lower(c.text, c.locale), c.lower);
    }
}

TEST(TextCase, UpperFirstTitleCasesTheFirstLetterOnly) {
    struct Case {
        const char* locale;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"en_US", "rate now", "Rate now"},
        {"es", "¡valora y/o comenta este juego!", "¡Valora y/o comenta este juego!"},
        {"fr", "« bonjour", "« Bonjour"},
        {"en_US", "ﬁx", "Fix"},      // the ligature's title case is two letters
        {"hr", "ǆungla", "ǅungla"},  // a digraph takes its title case, not its upper case
        {"tr", "istanbul", "İstanbul"},
        {"en_US", "istanbul", "Istanbul"},
        {"nl", "ijsje", "IJsje"},
        {"en_US", "iPhone NOW", "IPhone NOW"},  // the rest keeps its case
        {"ja", "ゲーム", "ゲーム"},
        {"en_US", "¡¡", "¡¡"},
        {"en_US", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextCase::upperFirst(c.text, c.locale), c.expected) << c.locale << " " << c.text;
}

TEST(TextCase, ReadsOnlyTheGivenBytes) {
    // A view into a longer text: nothing past its end is converted or copied.
    std::string_view word = std::string_view("abcdef").substr(0, 3);
    EXPECT_EQ(TextCase::upper(word, "en"), "ABC");
    EXPECT_EQ(TextCase::lower(std::string_view("XYZW").substr(1, 2), "en"), "yz");
    EXPECT_EQ(TextCase::upperFirst(std::string_view("xyz").substr(1, 1), "en"), "Y");
}

TEST(TextCase, PassesBrokenBytesThroughAsTheyAre) {
    // Bytes that are no UTF-8 stay where they were; the letters around them still convert.
    EXPECT_EQ(TextCase::upper("a\xFFz\xC3", "tr"), "A\xFFZ\xC3");
    EXPECT_EQ(TextCase::lower("A\xFFZ", "en"), "a\xFFz");
    EXPECT_EQ(TextCase::upperFirst("\xFF"
                                   "abc",
                                   "en"),
              "\xFF"
              "Abc");
}
