// The privacy page's clean-up, cut and pages.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/text/HtmlText.h"
#include "privacy/PolicyText.h"

using namespace platform;
using privacy::PolicyText;

namespace {

// The clean-up as it reads: 500 passes over the string, each on the first occurrences.
std::string referenceCleanup(std::string html) {
    auto eraseFirst = [&html](std::string_view what, std::string_view with = {}) {
        size_t at = html.find(what);
        if (at != std::string::npos) html.replace(at, what.size(), with);
    };
    for (int pass = 0; pass < 500; ++pass) {
        eraseFirst("  ");
        eraseFirst("\t");
        eraseFirst("<br /><br />", "<br />");
        eraseFirst("<br />");
    }
    size_t begin = html.find("<body>");
    size_t end = html.find("</body>");
    if (end != std::string::npos) html.erase(end + 7);
    if (begin != std::string::npos) html.erase(0, begin);
    return html;
}

}  // namespace

// Pieces that make the four patterns, and new ones across the places where others were
// removed ("<br  />" becomes "<br />" when its double space goes, a tab between two breaks
// joins them), mixed at random; some pages hold more occurrences than the passes remove.
TEST(PolicyText, CleanupIsTheFiveHundredPassesOverTheFirstOccurrences) {
    const std::vector<std::string> pieces = {" ",   "  ",     "\t",      "<br />", "<br  />", "<br",
                                             " />", "<body>", "</body>", "a",      "é",       "<"};
    std::mt19937 random(15);
    for (int page = 0; page < 300; ++page) {
        std::string html;
        int length = page < 280 ? int(random() % 120) : 3000;
        for (int i = 0; i < length; ++i) html += pieces[random() % pieces.size()];
        ASSERT_EQ(PolicyText::cleaned(html), referenceCleanup(html)) << html;
    }
}

TEST(PolicyText, ALongTextIsCutAtACharacterAndBeforeAnUnfinishedTag) {
    Log::startCapture();
    Log::setQuiet(true);
    struct Case {
        const char* name;
        std::string tail;  // what follows a filler that ends just before the limit
        std::string kept;  // what of it is kept
    };
    const size_t fill = PolicyText::MAX_BYTES - 3;
    const std::vector<Case> cases = {
        {"two-byte character over the limit", "ab\xC3\xA9z", "ab"},
        {"unfinished tag", "<a href=\"x\">", ""},
        {"unfinished entity", "&amp;x", ""},
        {"plain text", "abcdef", "abc"},
    };
    for (const Case& c : cases) {
        std::string text = std::string(fill, 'x') + c.tail;
        std::string kept = PolicyText::capped(text);
        EXPECT_EQ(kept, std::string(fill, 'x') + c.kept) << c.name;
    }
    EXPECT_TRUE(Log::contains("[PrivacyPolicy] the policy text of 262146 bytes is cut to 262143 bytes"));
    std::string small(1000, 'y');
    EXPECT_EQ(PolicyText::capped(small), small);
    Log::setQuiet(false);
    Log::stopCapture();
}

TEST(PolicyText, PagesKeepEveryCharacterInItsFormat) {
    std::string html;
    for (int i = 0; i < 3000; ++i) html += i % 7 == 0 ? "<br>" : "<b>x</b>y ";
    html += std::string(20000, 'w');  // one word too long to break at a space
    auto parsed = HtmlText::parse(html, TextFormat::defaults());
    auto pages = PolicyText::pages(parsed, 6000);
    ASSERT_GT(pages.size(), 5u);
    std::string joined;
    int bold = 0;
    for (const std::string& page : pages) {
        auto p = HtmlText::parse(page, TextFormat::defaults());
        joined += p.text;
        for (const auto& run : p.runs)
            if (run.format.bold.value_or(false)) bold += run.end - run.begin;
    }
    auto withoutBreaks = [](std::string s) {
        std::erase(s, '\n');
        return s;
    };
    EXPECT_EQ(withoutBreaks(joined), withoutBreaks(parsed.text));
    int boldBefore = 0;
    for (const auto& run : parsed.runs)
        if (run.format.bold.value_or(false)) boldBefore += run.end - run.begin;
    EXPECT_EQ(bold, boldBefore);
    // A text within the budget stays one page.
    EXPECT_EQ(PolicyText::pages(HtmlText::parse("short", TextFormat::defaults()), 6000).size(), 1u);
}
