// The work done on a privacy page before the policy view shows it: the layout clean-up, the cut
// to the part worth keeping and the link styling, each in one pass over the page, so a page
// crafted to be slow costs no more than its size.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/HtmlText.h"

namespace privacy {

class PolicyText {
  public:
    // Policy text kept at most, in bytes of UTF-8; a page longer than this is cut.
    static constexpr std::size_t MAX_BYTES = 256 * 1024;
    static constexpr int CLEANUP_PASSES = 500;

    // The page's own layout removed: CLEANUP_PASSES passes, each of which removes the first
    // "  ", removes the first tab, replaces the first "<br /><br />" by "<br />" and removes the
    // first "<br />"; then only "<body>" through "</body>" is kept (a missing marker cuts
    // nothing on its side). The result is the same as doing exactly that, in linear time.
    static std::string cleaned(std::string_view page);

    // At most MAX_BYTES, cut before a character that would not fit and before a tag the cut
    // would leave unfinished, with one log line when anything was cut.
    static std::string capped(std::string text);

    // Every link in `color` and bold: the text field knows no style sheets.
    static std::string styleLinks(std::string_view html, std::string_view color);

    // What laying out text costs, in units of one plain character: a change of format and a
    // paragraph cost far more, and so does every character of a word too long to break at
    // spaces. Measured with the text field's layout, which takes about 2 microseconds a unit.
    static constexpr int COST_CHAR = 1;
    static constexpr int COST_RUN = 40;
    static constexpr int COST_PARAGRAPH = 4;
    static constexpr int COST_LONG_WORD_CHAR = 3;
    static constexpr int LONG_WORD = 100;

    // A parsed text cut into pages whose layout costs at most `budget` each, as markup: at the
    // last paragraph break within the page (the break itself dropped), else after the last
    // space in its second half, else where the budget ran out. One page for a text within it.
    static std::vector<std::string> pages(const platform::HtmlText::Parsed& parsed, int budget);
};

}  // namespace privacy
