/*
 * Checks text fields from measuring and wrapping through formats, markup and links to scripts and
 * raster caching. Most tests build a field with a fixed size and box, change it through its
 * setters, then read back measures, character boxes or format ranges, which count characters from
 * zero with an exclusive end. Tests about pixels draw the field into a picture and count ink,
 * while the caching tests render it to a canvas that notes which picture it was handed. Link tests
 * send taps through a whole test application, and the link opener they install is shared by all
 * fields, so it has to be cleared again.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/render/BitmapData.h"
#include "platform/render/Canvas.h"
#include "platform/text/TextEvent.h"
#include "platform/text/TextField.h"
#include "tests/support/TestApp.h"

using namespace platform;
using testing_support::TestApp;

namespace {

// The box of 600 by 100 is wide enough for the short texts here to stay on one line. An empty font
// name leaves the font unset, so the field falls back on its own default.
std::shared_ptr<TextField> makeField(const std::string& text, double size = 24,
                                     const std::string& font = "") {
    auto f = std::make_shared<TextField>();
    TextFormat fmt;
    fmt.size = size;
    if (!font.empty()) fmt.font = font;
    // The default format must be in place before the text is set, because new text takes the
    // format that is the default at that moment.
    f->setDefaultTextFormat(fmt);
    f->setBoxSize(600, 100);
    f->setText(text);
    return f;
}

// Pixels with any ink once the field is drawn into a picture of its box.
int inkPixels(TextField& f, std::uint32_t* darkest = nullptr) {
    // The picture has an alpha channel, so a pixel the field does not touch keeps alpha 0 and is
    // not counted as ink.
    BitmapData picture(int(f.boxWidth()), int(f.boxHeight()), true);
    picture.draw(f);
    int ink = 0;
    std::uint32_t minRgb = 0xFFFFFF;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            std::uint32_t p = picture.getPixel32(x, y);
            if ((p >> 24) == 0) continue;
            ++ink;
            // Just fully opaque pixels count for the colour, which leaves out the blended edges of
            // letters. The minimum compares the colours as plain numbers, so red weighs more than
            // green and green more than blue. With no opaque pixel the result stays 0xFFFFFF.
            if ((p >> 24) == 0xFF) minRgb = std::min(minRgb, p & 0xFFFFFF);
        }
    if (darkest) *darkest = minRgb;
    return ink;
}

// Keeps what the field hands to the screen, to see whether a frame rasterised anything.
class RecordingCanvas : public Canvas {
  public:
    void clear(std::uint32_t) override {}
    void setClip(const PixelBox*) override {}
    // Matrix and colour are ignored: the picture's version tells whether its pixels were made
    // anew, its width tells the scale it was made at, and the count tells how often it was handed
    // over.
    void drawBitmap(const BitmapData& picture, const Matrix&, const ColorTransform&,
                    bool) override {
        width_ = picture.width();
        version_ = picture.version();
        ++draws_;
    }
    int width() const override { return 1280; }
    int height() const override { return 768; }
    int width_ = 0;
    std::uint64_t version_ = 0;
    int draws_ = 0;
};

}  // namespace

// Each text begins with the one before it, so every step must add width. Starting from 0 also
// demands that the single letter has a width of its own.
TEST(TextFieldMeasure, GrowsWithTextAndSize) {
    double last = 0;
    for (const char* text : {"L", "Level", "Level 1", "Level 1 of 5"}) {
        double w = makeField(text)->textWidth();
        EXPECT_GT(w, last) << text;
        last = w;
    }
    EXPECT_EQ(makeField("")->textWidth(), 0);

    // A size unit is a design unit: doubling the size doubles the measure.
    auto small = makeField("Level 1", 12), medium = makeField("Level 1", 24),
         large = makeField("Level 1", 48);
    EXPECT_NEAR(large->textWidth() / medium->textWidth(), 2.0, 0.1);
    EXPECT_NEAR(medium->textWidth() / small->textWidth(), 2.0, 0.1);
    // At size 24 one line is taller than the size itself but less than twice it, since a line also
    // has room above and below the letters.
    EXPECT_GT(medium->textHeight(), 24);
    EXPECT_LT(medium->textHeight(), 48);
    EXPECT_NEAR(large->textHeight() / medium->textHeight(), 2.0, 0.1);

    // Bold text is wider than regular.
    auto bold = makeField("Level 1");
    // Only bold is set, so the size stays 24 and the comparison with the medium field shows the
    // effect of weight alone.
    TextFormat b;
    b.bold = true;
    bold->setTextFormat(b);
    EXPECT_GT(bold->textWidth(), medium->textWidth());
}

TEST(TextFieldMeasure, AutoSizeAddsTheGutterAndKeepsItsEdge) {
    struct Case {
        TextField::AutoSize mode;
        double keptBefore;  // the edge or centre that must not move: x + k * width
        // The share of the width that lies before the fixed point: 0 for the left edge, 0.5 for
        // the centre, 1 for the right edge.
        double k;
    };
    for (Case c : {Case{TextField::AutoSize::Left, 0, 0}, Case{TextField::AutoSize::Center, 0, 0.5},
                   Case{TextField::AutoSize::Right, 0, 1}}) {
        auto f = makeField("Hello");
        f->setX(100);
        f->setBoxSize(300, 40);
        // With x 100 and width 300 the fixed point is 100 for left, 250 for centre and 400 for
        // right. If the box shrank to 64, a right-sized field would have to move to x 336 and a
        // centred one to 218.
        double kept = f->x() + c.k * f->boxWidth();
        f->setAutoSize(c.mode);
        // The 4 is a gutter of 2 on each side. The text measure is rounded up first, so a
        // fractional width still fits into a whole-numbered box.
        EXPECT_DOUBLE_EQ(f->boxWidth(), std::ceil(f->textWidth()) + 4);
        EXPECT_DOUBLE_EQ(f->boxHeight(), std::ceil(f->textHeight()) + 4);
        EXPECT_NEAR(f->x() + c.k * f->boxWidth(), kept, 1e-9);
        // Longer text makes the box grow again, and the same point must hold then too, not just
        // when the mode is first set.
        f->setText("Hello, wide world");
        EXPECT_DOUBLE_EQ(f->boxWidth(), std::ceil(f->textWidth()) + 4);
        EXPECT_NEAR(f->x() + c.k * f->boxWidth(), kept, 1e-9);
        // The text starts inside the gutter of its grown box.
        EXPECT_NEAR(f->getCharBoundaries(0)->x, 2, 0.5);
    }
}

TEST(TextFieldLayout, WrapsWordsInsideTheBox) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    auto f = makeField(text, 20);
    EXPECT_EQ(f->numLines(), 1);
    f->setBoxSize(130, 200);
    f->setWordWrap(true);
    ASSERT_GE(f->numLines(), 3);
    std::string joined;
    for (int i = 0; i < f->numLines(); ++i) {
        std::string line = f->getLineText(i);
        EXPECT_FALSE(line.empty());
        // Wrapping drops no characters, so a line starts where the lengths of the lines before it
        // add up to. Byte lengths can stand for character indices here because the text is plain
        // ASCII.
        EXPECT_EQ(f->getLineOffset(i), int(joined.size()));
        joined += line;
        int last = f->getLineOffset(i) + int(line.size()) - 1;
        if (line.back() == ' ') --last;  // a trailing space may hang past the edge
        // The box is 130 wide and the right gutter takes 2, which leaves 128 as the limit, with
        // half a unit for rounding.
        EXPECT_LE(f->getCharBoundaries(last)->right(), 128.5) << line;
    }
    EXPECT_EQ(joined, text);
    EXPECT_GT(f->textHeight(), 2.5 * makeField(text, 20)->textHeight());
    // Line numbers outside the text are answered rather than fatal: an empty string for the text,
    // -1 for the offset.
    EXPECT_EQ(f->getLineText(f->numLines()), "");
    EXPECT_EQ(f->getLineOffset(-1), -1);

    // A word wider than the box breaks between characters rather than overflowing.
    auto word = makeField("Supercalifragilistic", 20);
    word->setBoxSize(60, 200);
    word->setWordWrap(true);
    EXPECT_GE(word->numLines(), 2);
    // 60 less the two gutters of 2 is 56, again with half a unit of tolerance.
    EXPECT_LE(word->textWidth(), 56.5);
}

// Both kinds of break are stored as a single newline, and a break at the very end opens one more,
// empty line. Unlike a wrapped line with its trailing space, a line ended by a break is returned
// without it.
TEST(TextFieldLayout, BreaksStartLinesAndLinesKeepTheirText) {
    auto f = makeField("one\ntwo\r\nthree\n");
    EXPECT_EQ(f->text(), "one\ntwo\nthree\n");
    ASSERT_EQ(f->numLines(), 4);
    EXPECT_EQ(f->getLineText(0), "one");
    EXPECT_EQ(f->getLineText(1), "two");
    EXPECT_EQ(f->getLineText(2), "three");
    EXPECT_EQ(f->getLineText(3), "");
    // "one" and "two" with their breaks take 4 characters each, so "three" starts at 8. The
    // carriage return no longer counts.
    EXPECT_EQ(f->getLineOffset(2), 8);
    EXPECT_GT(f->getCharBoundaries(4)->y, f->getCharBoundaries(0)->y);
}

// Left and right mean sides of the box whatever the direction of the script, so Arabic set to the
// left must start at the left gutter too. Each case runs with and without wrapping, since both
// must place the text alike.
TEST(TextFieldLayout, AlignmentPlacesTextInTheBox) {
    struct Case {
        const char* name;
        TextFormat::Align align;
        const char* text;
    };
    for (bool wrap : {false, true})
        for (Case c : {Case{"left", TextFormat::Align::Left, "Hi there"},
                       Case{"center", TextFormat::Align::Center, "Hi there"},
                       Case{"right", TextFormat::Align::Right, "Hi there"},
                       Case{"arabic left", TextFormat::Align::Left, "مرحبا بالعالم"},
                       Case{"arabic right", TextFormat::Align::Right, "مرحبا بالعالم"}}) {
            auto f = makeField(c.text);
            f->setBoxSize(400, 60);
            f->setWordWrap(wrap);
            TextFormat a;
            a.align = c.align;
            f->setTextFormat(a);
            // The extent is gathered over all characters, as the first one is not the leftmost in
            // right-to-left text.
            double left = 1e9, right = -1e9;
            for (int i = 0; i < f->length(); ++i) {
                left = std::min(left, f->getCharBoundaries(i)->x);
                right = std::max(right, f->getCharBoundaries(i)->right());
            }
            // In a box of 400 the gutters leave 2 to 398. A text 100 wide therefore starts at 2,
            // at 298 or, centred on 200, at 150.
            double expectedLeft = c.align == TextFormat::Align::Left    ? 2
                                  : c.align == TextFormat::Align::Right ? 398 - f->textWidth()
                                                                        : 200 - f->textWidth() / 2;
            EXPECT_NEAR(left, expectedLeft, 1.0) << c.name << " wrap " << wrap;
            EXPECT_NEAR(right - left, f->textWidth(), 1.0) << c.name << " wrap " << wrap;
        }
}

// "big" is characters 6 to 9, the first paragraph with its break is 0 to 16, and the second runs
// from 16 to 27.
TEST(TextFieldFormat, RangesChangeOnlyTheirCharacters) {
    auto f = makeField("Hello big world\nsecond line");
    TextFormat bold;
    bold.bold = true;
    bold.color = 0x336699;
    f->setTextFormat(bold, 6, 9);
    EXPECT_EQ(f->getTextFormat(6, 9).bold, true);
    EXPECT_EQ(f->getTextFormat(6, 9).color, 0x336699u);
    EXPECT_EQ(f->getTextFormat(0, 5).bold, false);
    EXPECT_EQ(f->getTextFormat(10, 15).color, 0u);
    // Mixed ranges report the properties that differ as unset.
    EXPECT_FALSE(f->getTextFormat(0, 9).bold.has_value());
    EXPECT_EQ(f->getTextFormat(0, 9).size, 24);
    // One character when only the start is given.
    f->setTextFormat(bold, 0);
    EXPECT_EQ(f->getTextFormat(0).bold, true);
    EXPECT_EQ(f->getTextFormat(1).bold, false);

    // Alignment goes to the whole paragraph the range touches, and only to it.
    TextFormat centre;
    centre.align = TextFormat::Align::Center;
    // One character in the middle of the first paragraph is enough to centre all of it, while the
    // second paragraph keeps its left alignment.
    f->setTextFormat(centre, 2, 3);
    EXPECT_EQ(f->getTextFormat(0, 16).align, TextFormat::Align::Center);
    EXPECT_EQ(f->getTextFormat(16, 27).align, TextFormat::Align::Left);

    // Out-of-range requests are clamped or ignored, never fatal.
    f->setTextFormat(bold, 500, 900);
    // Here the end lies before the start, and the range above lies wholly past the 27 characters.
    // Neither may change anything, which the regular weight of character 20 confirms.
    f->setTextFormat(bold, 20, 3);
    EXPECT_EQ(f->getTextFormat(20).bold, false);

    // New text takes the default format again; the colour setter covers both.
    f->setText("plain");
    EXPECT_EQ(f->getTextFormat().bold, false);
    // The colour has to reach the present text as well as the default format; otherwise the text
    // set two lines below would come out black again.
    f->setTextColor(0xFF0000);
    EXPECT_EQ(f->textColor(), 0xFF0000u);
    f->setText("still red");
    EXPECT_EQ(f->textColor(), 0xFF0000u);
    std::uint32_t darkest = 0;
    EXPECT_GT(inkPixels(*f, &darkest), 0);
    EXPECT_EQ(darkest, 0xFF0000u);
}

TEST(TextFieldHtml, ParsesTheSubsetAndSurvivesMalformedMarkup) {
    struct Case {
        const char* html;
        const char* text;
    };
    // Markup is never refused: what does not form a tag or a known entity stays as text. In
    // "<<b>>" the first bracket is text, "<b>" is a tag and the last bracket is text again, giving
    // "<>". Unknown tags vanish but keep their content, a tag without its closing bracket is shown
    // as written, and an empty paragraph still takes up a line.
    const Case cases[] = {
        {"<b>Hi</b> there", "Hi there"},
        {"a<br>b<BR/>c", "a\nb\nc"},
        {"<p>one</p><p align=\"center\">two</p>", "one\ntwo"},
        {"<p>one</p><p></p><p>three</p>", "one\n\nthree"},
        {"&lt;tag&gt; &amp; &quot;q&quot; &apos;s&apos;", "<tag> & \"q\" 's'"},
        {"x&nbsp;y &#65;&#x42;", "x\u00A0y AB"},
        {"a < b and c > d", "a < b and c > d"},
        {"<b>unclosed", "unclosed"},
        {"</i>stray</b>", "stray"},
        {"<unknown attr='1'>kept</unknown>", "kept"},
        {"<font color=>x</font><font size=abc>y</font>", "xy"},
        {"&bogus; & &#0; &#xZZ;", "&bogus; & &#0; &#xZZ;"},
        {"<", "<"},
        {"<<b>>", "<>"},
        {"<!-- note -->ok", "ok"},
        {"<a href='event:x'", "<a href='event:x'"},
        {"<p align=\"center\"><font face=\"Missing\" size=\"30\">big", "big"},
        {"", ""},
    };
    for (const auto& c : cases) {
        auto f = makeField("");
        // Without this the breaks from "<br>" and "<p>" would be dropped, as the single-line case
        // at the end shows.
        f->setMultiline(true);
        f->setHtmlText(c.html);
        EXPECT_EQ(f->text(), c.text) << c.html;
        f->textWidth();  // lays the result out without trouble
    }

    // Replacing text by empty markup leaves a clean, empty field.
    auto emptied = makeField("some text");
    emptied->setHtmlText("");
    EXPECT_EQ(emptied->text(), "");
    EXPECT_EQ(emptied->length(), 0);
    // Even an empty text has one line, but no character, so asking for the box of character 0
    // gives no value and callers have to check before using it.
    EXPECT_EQ(emptied->numLines(), 1);
    EXPECT_EQ(emptied->textWidth(), 0);
    EXPECT_FALSE(emptied->getCharBoundaries(0).has_value());

    // A single-line field takes no breaks from markup.
    auto single = makeField("");
    single->setHtmlText("<p>a</p><p>b<br>c</p>");
    EXPECT_EQ(single->text(), "abc");
}

// The text comes out as "red bold iu big", a break and "end", so the ranges below are 0-3, 4-8,
// 9-11, 12-15 and 16-19. The newline in the markup and the paragraph that opens right after it
// make one break together.
TEST(TextFieldHtml, TagsBecomeFormatRuns) {
    auto f = makeField("");
    f->setMultiline(true);
    f->setHtmlText(
        "<font color=\"#ff0000\">red</font> <b>bold</b> <i><u>iu</u></i> "
        "<font size=\"+6\" face=\"Noto Serif\">big</font>\n<p align='right'>end</p>");
    ASSERT_EQ(f->text(), "red bold iu big\nend");
    TextFormat red = f->getTextFormat(0, 3);
    EXPECT_EQ(red.color, 0xFF0000u);
    EXPECT_EQ(red.bold, false);
    TextFormat bold = f->getTextFormat(4, 8);
    EXPECT_EQ(bold.bold, true);
    EXPECT_EQ(bold.color, 0u);
    EXPECT_EQ(f->getTextFormat(9, 11).italic, true);
    EXPECT_EQ(f->getTextFormat(9, 11).underline, true);
    EXPECT_EQ(f->getTextFormat(8, 9).underline, false);
    // A signed size is relative: +6 on the default of 24 gives 30.
    EXPECT_EQ(f->getTextFormat(12, 15).size, 30);
    EXPECT_EQ(f->getTextFormat(12, 15).font, "Noto Serif");
    EXPECT_EQ(f->getTextFormat(16, 19).align, TextFormat::Align::Right);
    EXPECT_EQ(f->getTextFormat(0, 3).align, TextFormat::Align::Left);
    // Over the whole text the colour differs between the red word and the rest, so it is reported
    // as unset.
    EXPECT_FALSE(f->getTextFormat().color.has_value());

    // What htmlText gives back reads in again as the same text and formats.
    auto copy = makeField("");
    copy->setMultiline(true);
    // The copy is compared by its markup as well as its text, so writing must settle: reading what
    // was written and writing it again yields the same string.
    copy->setHtmlText(f->htmlText());
    EXPECT_EQ(copy->text(), f->text());
    EXPECT_EQ(copy->htmlText(), f->htmlText());
    EXPECT_EQ(copy->getTextFormat(12, 15), f->getTextFormat(12, 15));
    EXPECT_EQ(copy->getTextFormat(16, 19), f->getTextFormat(16, 19));
}

// The two bytes 0xFF and 0xFE can occur nowhere in UTF-8. The stored text must be valid as a
// whole, yet what follows the broken bytes has to survive and still be laid out.
TEST(TextFieldText, RepairsBrokenUtf8) {
    auto f = makeField("ok \xff\xfe end");
    EXPECT_TRUE(g_utf8_validate(f->text().c_str(), -1, nullptr));
    EXPECT_NE(f->text().find("end"), std::string::npos);
    EXPECT_GT(f->textWidth(), 0);
}

TEST(TextFieldLinks, TapsOnLinksRaiseEventsOrOpenAddresses) {
    TestApp t;
    // Taps that miss the field land on this rather than on the bare stage.
    auto backdrop = std::make_shared<Shape>();
    backdrop->graphics().beginFill(0xFFFFFF);
    backdrop->graphics().drawRect(0, 0, 1280, 768);
    t.stage().addChild(backdrop);
    auto f = makeField("", 30);
    f->setPosition(100, 100);
    f->setHtmlText(
        "Tap <a href=\"event:hndShowPrivacy\">here</a> or "
        "<a href=\"https://example.com/privacy\">there</a>");
    t.stage().addChild(f);
    std::vector<std::string> links;
    // The listener sits on the stage, so this also shows that the event travels up from the field
    // and that its target remains the field.
    t.stage().addEventListener(TextEvent::LINK, [&](Event& e) {
        links.push_back(static_cast<TextEvent&>(e).text());
        EXPECT_EQ(e.target(), f.get());
    });
    std::vector<std::string> opened;
    // The opener belongs to the class and holds a reference to the local list, so it must be
    // replaced before that list goes out of scope.
    TextField::setLinkOpener([&](const std::string& url) { opened.push_back(url); });

    // Character boxes are in the field's own coordinates. The middle of the box is converted to
    // stage coordinates, so the tap hits the letter wherever the field is placed.
    auto tapChar = [&](int index) {
        Rect r = *f->getCharBoundaries(index);
        t.tapAt(f->localToGlobal({r.x + r.width / 2, r.y + r.height / 2}));
    };
    tapChar(1);  // plain text
    EXPECT_TRUE(links.empty());
    // In "Tap here or there" character 5 lies in "here" and character 12 is the first of "there".
    // The "event:" prefix selects the event and is cut from the text it carries.
    tapChar(5);
    EXPECT_EQ(links, std::vector<std::string>{"hndShowPrivacy"});
    tapChar(12);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/privacy"});
    // A web address goes to the opener alone, so the list of link events has not grown.
    EXPECT_EQ(links.size(), 1u);

    // Without an opener the address is only reported.
    TextField::setLinkOpener(nullptr);
    Log::setQuiet(true);
    Log::startCapture();
    tapChar(12);
    EXPECT_TRUE(Log::contains("[Platform] TextField"));
    Log::stopCapture();
    Log::setQuiet(false);

    // A field that takes no taps raises nothing.
    f->setMouseEnabled(false);
    tapChar(5);
    EXPECT_EQ(links.size(), 1u);
}

TEST(TextFieldScripts, ArabicIsJoinedAndRightToLeft) {
    auto f = makeField("مرحبا بالعالم");
    EXPECT_EQ(f->unknownGlyphCount(), 0);
    // Indices follow the order in which the text is read, so in Arabic the first character lies
    // furthest to the right.
    EXPECT_GT(f->getCharBoundaries(0)->x, f->getCharBoundaries(f->length() - 1)->x);
    // Joined letters take their narrow connecting forms: three behs in a row are much
    // narrower than three standing alone.
    double alone = makeField("ب")->textWidth();
    double joined = makeField("ببب")->textWidth();
    // Three separate letters would measure 3 times the width of one; joined they must stay below
    // 2.25 times.
    EXPECT_LT(joined, 0.75 * 3 * alone);
    EXPECT_GT(inkPixels(*f), 200);

    // A Latin word inside Arabic keeps its own left-to-right order.
    auto mixed = makeField("مرحبا ABC");
    // Five Arabic letters and a space take indices 0 to 5, so A is 6 and C is 8. The line as a
    // whole runs from right to left, which puts the Latin word to the left of the Arabic one.
    int a = 6, c = 8;
    EXPECT_LT(mixed->getCharBoundaries(a)->x, mixed->getCharBoundaries(c)->x);
    EXPECT_GT(mixed->getCharBoundaries(0)->x, mixed->getCharBoundaries(c)->x);
}

TEST(TextFieldScripts, EveryLanguageHasGlyphsAndInk) {
    struct Case {
        const char* language;
        const char* text;
    };
    const Case cases[] = {
        {"Thai", "สวัสดีครับ"},
        {"Hindi", "नमस्ते दुनिया"},
        {"Chinese", "你好世界"},
        {"Japanese", "こんにちは世界、カタカナ"},
        {"Korean", "안녕하세요"},
        {"Polish", "Zażółć gęślą jaźń"},
        {"Czech", "Příliš žluťoučký kůň"},
        {"Russian", "Привет, мир"},
        {"Greek", "Γειά σου Κόσμε"},
        {"Turkish", "İstanbul'da şöyle ğüç"},
        {"Arabic", "العب مع الخيول"},
        {"Vietnamese", "Tiếng Việt có dấu"},
    };
    for (const auto& c : cases) {
        auto f = makeField(c.text);
        // Ink alone would not prove much, because a placeholder drawn for a missing glyph can
        // leave pixels too. The count of unknown glyphs tells the two apart.
        EXPECT_EQ(f->unknownGlyphCount(), 0) << c.language;
        EXPECT_GT(f->textWidth(), 24) << c.language;
        EXPECT_GT(inkPixels(*f), 100) << c.language;
    }
    // The check above can fail: a private-use character has no glyph in any font.
    EXPECT_GT(makeField("\uE000\uE001")->unknownGlyphCount(), 0);
}

TEST(TextFieldScripts, MissingFontsFallBackToNotoSans) {
    auto asked = makeField("Level 1", 24, "Arial Rounded MT Bold Nowhere");
    auto noto = makeField("Level 1", 24, "Noto Sans");
    auto device = makeField("Level 1", 24, "_sans");
    // The widths must match exactly, not nearly, since all three names should end up at the same
    // font. "_sans" is a generic name rather than that of an installed font.
    EXPECT_DOUBLE_EQ(asked->textWidth(), noto->textWidth());
    EXPECT_DOUBLE_EQ(device->textWidth(), noto->textWidth());
    EXPECT_GT(inkPixels(*asked), 100);
    // Scripts the asked-for font lacks still come through the fallback chain.
    auto thai = makeField("สวัสดี", 24, "Arial Rounded MT Bold Nowhere");
    EXPECT_EQ(thai->unknownGlyphCount(), 0);
}

TEST(TextFieldCache, IdleFramesLayOutAndRasteriseNothing) {
    auto f = makeField("Level 1");
    RecordingCanvas canvas;
    // The first frame has to do the layout and the raster, so the values to compare with are taken
    // after it.
    f->renderTo(canvas, Matrix{}, {});
    std::uint64_t laidOut = f->layoutCount();
    std::uint64_t picture = canvas.version_;
    for (int i = 0; i < 3; ++i) f->renderTo(canvas, Matrix{}, {});
    EXPECT_EQ(f->layoutCount(), laidOut);
    EXPECT_EQ(canvas.version_, picture);
    // One first frame and three idle ones: the picture is still handed over every frame, but it is
    // the same one with unchanged pixels.
    EXPECT_EQ(canvas.draws_, 4);

    // Setters that change nothing stay idle too.
    f->setText("Level 1");
    f->setBoxSize(600, 100);
    f->setWordWrap(false);
    TextFormat same;
    // 24 is the size the field was made with, and the other properties are unset, so applying this
    // format leaves every character as it was.
    same.size = 24;
    f->setTextFormat(same);
    f->renderTo(canvas, Matrix{}, {});
    EXPECT_EQ(f->layoutCount(), laidOut);
    EXPECT_EQ(canvas.version_, picture);

    // Moving or fading the field is not a text change either.
    f->setPosition(40, 50);
    f->setAlpha(0.5);
    f->renderTo(canvas, Matrix{}, {});
    EXPECT_EQ(f->layoutCount(), laidOut);

    // A real change lays out and rasterises once, then idles again.
    f->setText("Level 2");
    f->renderTo(canvas, Matrix{}, {});
    std::uint64_t after = f->layoutCount();
    EXPECT_GT(after, laidOut);
    EXPECT_NE(canvas.version_, picture);
    // The new version becomes the mark for the last frame, which must again reuse both layout and
    // pixels.
    picture = canvas.version_;
    f->renderTo(canvas, Matrix{}, {});
    EXPECT_EQ(f->layoutCount(), after);
    EXPECT_EQ(canvas.version_, picture);
}

TEST(TextFieldCache, RasterisesAtTheOnScreenScale) {
    auto f = makeField("Level 1");
    f->setBoxSize(100, 40);
    RecordingCanvas canvas;
    // The raster keeps one pixel of room on each side for anti-aliased edges.
    f->renderTo(canvas, Matrix{}, {});
    // The raster covers the box of 100, not just the letters, plus the room on both sides. At
    // double scale the box becomes 200 while that room stays 2 pixels.
    EXPECT_EQ(canvas.width_, 100 + 2);
    std::uint64_t laidOut = f->layoutCount();
    f->renderTo(canvas, Matrix::scaling(2, 2), {});
    EXPECT_EQ(canvas.width_, 200 + 2);
    // A new scale needs new pixels, not a new layout.
    EXPECT_EQ(f->layoutCount(), laidOut);

    // On a stretched stage the text picture follows the window's scale.
    TestApp t(2560, 1536);
    t.stage().addChild(f);
    RecordingCanvas window;
    t.stage().render(window);
    EXPECT_EQ(window.width_, 200 + 2);
}
