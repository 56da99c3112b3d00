#include "localization/TextWidthCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/text/TextFormat.h"
#include "tests/localization/DictionaryTexts.h"

namespace {

platform::TextFormat bold(double size) {
    platform::TextFormat f;
    f.size = size;
    f.bold = true;
    return f;
}

// Every few texts of the game's dictionary files.
std::vector<std::string> dictionaryTexts(std::size_t every) {
    std::vector<std::string> texts;
    std::size_t n = 0;
    for (const auto& t : loc_testing::dictionaryTexts())
        if (n++ % every == 0) texts.push_back(t.text);
    return texts;
}

}  // namespace

// The bounds scaled from another size answer as the measured widths do, right at the edge too:
// one cache is asked first at the design size and then, going down, at sizes it has not
// measured, against a cache that measures every width it is asked for.
TEST(TextWidthCacheTest, LinesTooWideAnswerAsTheMeasuredWidthsDo) {
    TextWidthCache bounded, measured;
    std::size_t checks = 0, open = 0;
    for (const std::string& text : dictionaryTexts(5)) {
        SCOPED_TRACE(text);
        bounded.setFormat(bold(24));
        bounded.textWidth(text);
        for (int size : {23, 17, 12, 7, 3, 1}) {
            SCOPED_TRACE(size);
            measured.setFormat(bold(size));
            const double width = measured.textWidth(text);
            bounded.setFormat(bold(size));
            // Thresholds far off, which the bounds answer, then just either side of the width,
            // where only a measure can tell.
            for (double limit : {width - 3, width + 3, width - 1e-3, width, width + 1e-3}) {
                const bool expected = width > limit;
                EXPECT_EQ(bounded.anyLineTooWide(text, [limit](double w) { return w > limit; }),
                          expected);
                ++checks;
                if (std::abs(width - limit) < 1e-2) ++open;
            }
        }
    }
    EXPECT_GT(checks, 1000u);
    EXPECT_GT(open, 100u);
}

// What the bounds rest on: a word's width scaled from size 24 to another size is within a
// hundredth of a unit of the width measured there, far inside the margin the bounds allow
// (a tenth of a unit and more).
TEST(TextWidthCacheTest, WidthsScaleWithTheSizeAlmostExactly) {
    TextWidthCache at24, other;
    at24.setFormat(bold(24));
    double worst = 0;
    std::size_t words = 0;
    for (const std::string& text : dictionaryTexts(5)) {
        for (std::size_t from = 0; from < text.size();) {
            const std::size_t end = std::min(text.find_first_of(" \n", from), text.size());
            if (end > from) {
                const std::string word = text.substr(from, end - from);
                const double base = at24.lineWidth(word);
                for (int size : {1, 2, 5, 9, 13, 19, 23, 31, 40}) {
                    other.setFormat(bold(size));
                    worst = std::max(worst, std::abs(other.lineWidth(word) - base * size / 24));
                }
                ++words;
            }
            from = end + 1;
        }
    }
    EXPECT_GT(words, 1000u);
    EXPECT_LT(worst, 0.01);
}
