// Reading and writing the text fields' markup: what is written reads back the same, and
// markup made to be slow costs no more than its length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/HtmlText.h"

using namespace platform;

namespace {

TextFormat base() {
    TextFormat f = TextFormat::defaults();
    f.size = 20;
    return f;
}

}  // namespace

TEST(HtmlText, WhatIsWrittenReadsBackTheSame) {
    struct Case {
        const char* name;
        std::string html;
    };
    const std::vector<Case> cases = {
        {"link with a query", "<a href=\"https://x.example/p?a=1&amp;b=2\">here</a>"},
        {"quote and angle in an address", "<a href=\"https://x.example/?q=&quot;&lt;&gt;\">q</a>"},
        {"font face with an ampersand", "<font face=\"A&amp;B\" size=\"13.25\">f</font>"},
        {"stray continuation byte after a break", "one<br>\x80two"},
        {"stray continuation byte alone in a paragraph", "<p>a</p><p>\x80</p><p>b</p>"},
        {"stray byte at the very start", "\x80start"},
        {"escaped markup as text", "1 &lt; 2 &amp;&amp; 3 &gt; 2 &quot;ok&quot;"},
        {"carriage return as an entity", "a&#13;b"},
        {"runs across paragraphs", "<b>bold<br>still</b> plain <i>it</i>"},
    };
    for (const Case& c : cases) {
        HtmlText::Parsed first = HtmlText::parse(c.html, base());
        std::string written = HtmlText::write(first.text, first.runs);
        HtmlText::Parsed again = HtmlText::parse(written, base());
        EXPECT_EQ(again.text, first.text) << c.name << "\n" << written;
        // Writing gives every paragraph its alignment; from then on a round trip changes
        // nothing at all, so the cached policy does not change at every start.
        std::string rewritten = HtmlText::write(again.text, again.runs);
        EXPECT_EQ(rewritten, written) << c.name;
        EXPECT_EQ(HtmlText::parse(rewritten, base()).runs, again.runs) << c.name;
    }
}

TEST(HtmlText, AttributeValuesAreDecoded) {
    auto parsed = HtmlText::parse("<a href=\"a=1&amp;b=2&#33;\">x</a><a href=b&lt;c>y</a>", base());
    ASSERT_EQ(parsed.runs.size(), 2u);
    EXPECT_EQ(parsed.runs[0].format.url, "a=1&b=2!");
    EXPECT_EQ(parsed.runs[1].format.url, "b<c");
    // An ampersand that starts no entity stays as it is.
    parsed = HtmlText::parse("<a href=\"?a=1&b=2\">x</a>", base());
    EXPECT_EQ(parsed.runs[0].format.url, "?a=1&b=2");
}

// Floods that made the reader search the rest of the page at every character, and nesting
// that made it copy formats without end, read as the text they are.
TEST(HtmlText, FloodsReadAsText) {
    const std::string lt(200000, '<'), amp(200000, '&');
    EXPECT_EQ(HtmlText::parse(lt, base()).text, lt);
    EXPECT_EQ(HtmlText::parse(amp + ";", base()).text, amp + ";");

    std::string deep;
    for (int i = 0; i < 50000; ++i) deep += "<b>";
    deep += "x";
    for (int i = 0; i < 50000; ++i) deep += "</i>";
    auto parsed = HtmlText::parse(deep, base());
    EXPECT_EQ(parsed.text, "x");
    ASSERT_EQ(parsed.runs.size(), 1u);
    EXPECT_EQ(parsed.runs[0].format.bold, true);
    // The closing tags that match still close what they can.
    parsed = HtmlText::parse("<i>" + deep + "</i>y", base());
    EXPECT_EQ(parsed.runs.back().format.italic.value_or(false), false);
}
