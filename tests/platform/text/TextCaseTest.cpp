// Case conversion of the scripts the dictionaries hold.

#include <gtest/gtest.h>

#include "platform/text/TextCase.h"

using platform::TextCase;

TEST(TextCase, ConvertsEveryScriptTheDictionariesHold) {
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    };
    const Case cases[] = {
        {"More Games", "MORE GAMES", "more games"},
        {"Straße", "STRASSE", "straße"},       // one letter becomes two
        {"Ещё игры", "ЕЩЁ ИГРЫ", "ещё игры"},  // Cyrillic
        {"Περισσότερα", "ΠΕΡΙΣΣΌΤΕΡΑ", "περισσότερα"},
        {"ゲーム 123", "ゲーム 123", "ゲーム 123"},  // no case: unchanged
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextCase::upper(c.text), c.upper) << c.text;
        EXPECT_EQ(TextCase::lower(c.text), c.lower) << c.text;
    }
}

TEST(TextCase, ReadsOnlyTheGivenBytes) {
    // A view into a longer text: nothing past its end is converted or copied.
    std::string_view word = std::string_view("abcdef").substr(0, 3);
    EXPECT_EQ(TextCase::upper(word), "ABC");
    EXPECT_EQ(TextCase::lower(std::string_view("XYZW").substr(1, 2)), "yz");
}
