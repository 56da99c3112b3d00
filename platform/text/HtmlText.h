#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/TextFormat.h"

namespace platform {

// The small HTML dialect of text fields: <p align>, <br>, <b>, <i>, <u>,
// <font color="#rrggbb" size="N|+N|-N" face>, <a href>, <textformat leading letterspacing> and
// the entities &amp; &lt; &gt; &quot; &apos; &nbsp; &#N; &#xN;. Tag names are read in any case.
// Markup it cannot read never fails the parse: an unknown tag is dropped, a stray "<" or "&"
// stays as text, a closing tag without its opening one is ignored and tags left open at the
// end simply close there.
class HtmlText {
  public:
    // A stretch of characters [begin, end) in one format. Indices count Unicode code points.
    struct Run {
        int begin = 0;
        int end = 0;
        TextFormat format;
        bool operator==(const Run&) const = default;
    };
    struct Parsed {
        std::string text;  // UTF-8, paragraphs separated by '\n'
        std::vector<Run> runs;
    };

    // Formats in `base` are in force outside any tag. In a single-line field (`multiline`
    // false) paragraphs and <br> break no lines.
    static Parsed parse(std::string_view html, const TextFormat& base, bool multiline = true);
    // Markup that parses back to the same text and formats (each paragraph as a <p>).
    static std::string write(std::string_view text, const std::vector<Run>& runs);
    static std::string escape(std::string_view text);
    static int codePointCount(std::string_view utf8);
};

}  // namespace platform
