#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/DevServerFile.h"

namespace {

struct Group {
    std::string name;
    std::string body;
};

// Top-level name:{body} groups, each name read back from its brace to the nearest space, tab
// or comma, as the interpreter reads them.
std::vector<Group> groups(const std::string& text) {
    std::vector<Group> out;
    int depth = 0;
    size_t open = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' && depth++ == 0) open = i;
        if (text[i] == '}' && --depth == 0) {
            size_t colon = text.rfind(':', open);
            size_t start = text.find_last_of(" \t,", colon);
            start = start == std::string::npos ? 0 : start + 1;
            out.push_back({text.substr(start, colon - start), text.substr(open + 1, i - open - 1)});
        }
    }
    return out;
}

// The consent script our local server hands out, checked for the slips that would strand a
// player: names the interpreter would not find, element kinds it does not make, and goto
// targets that do not exist.
TEST(PrivacyPolicyServerScript, EveryPopupElementAndTargetIsOneTheGameKnows) {
    std::string script = testing_support::devServerFile("consent_script.txt");
    ASSERT_FALSE(script.empty());
    size_t section = script.find("popup_group");
    ASSERT_NE(section, std::string::npos);
    auto table = groups(script.substr(section));
    ASSERT_EQ(table.size(), 1u);
    auto popups = groups(table[0].body);

    std::set<std::string> names;
    for (const Group& p : popups) names.insert(p.name);
    ASSERT_EQ(names.size(), popups.size());
    for (const char* needed : {"popup_age", "popup_parents", "popup_agree", "popup_parents_flag"})
        EXPECT_TRUE(names.count(needed)) << needed;

    const std::set<std::string> kinds = {"ctrl",   "pic",    "vec",      "txt",      "btn",
                                         "scroll", "prtask", "agebtns9", "agebtns20"};
    std::set<std::string> used;
    std::regex target("goto=([A-Za-z0-9_]+);");
    for (const Group& popup : popups) {
        for (const Group& element : groups(popup.body)) {
            std::string kind = element.name.substr(0, element.name.find('_'));
            EXPECT_TRUE(kinds.count(kind)) << popup.name << ": " << element.name;
            used.insert(kind);
            EXPECT_EQ(std::count(element.body.begin(), element.body.end(), '\'') % 2, 0)
                << element.name;
            for (std::sregex_iterator m(element.body.begin(), element.body.end(), target), end;
                 m != end; ++m) {
                std::string to = (*m)[1];
                EXPECT_TRUE(to == "game" || to == "privacy" || names.count(to))
                    << element.name << " goes to " << to;
            }
        }
    }
    for (const char* kind : {"prtask", "scroll", "agebtns9", "btn", "txt"})
        EXPECT_TRUE(used.count(kind)) << kind;
}

// What a parent reads from our server calls the game by the one name the title art, the window
// and the saved pictures use, and the policy claims to keep only what the game keeps.
TEST(PrivacyPolicyServerScript, TheServersTextsNameTheGameAndKeepToWhatItStores) {
    struct Case {
        const char* file;
        const char* mustNotSay;
    };
    const Case cases[] = {
        {"privacy.mobile.html", "Horse Stable"},
        {"consent_script.txt", "Horse Stable"},
        // The sound switches last one run; nothing stores them.
        {"privacy.mobile.html", "sound"},
    };
    for (const Case& c : cases) {
        std::string text = testing_support::devServerFile(c.file);
        ASSERT_FALSE(text.empty()) << c.file;
        EXPECT_NE(text.find("Starmane"), std::string::npos) << c.file;
        EXPECT_EQ(text.find(c.mustNotSay), std::string::npos) << c.file << " says " << c.mustNotSay;
    }
}

}  // namespace
