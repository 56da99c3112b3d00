#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/display/Stage.h"
#include "tests/localization/DictionaryTexts.h"
#include "tests/localization/LocalizationFixture.h"

using loc_testing::LocalizationFixture;

namespace {

class TextFitTest : public LocalizationFixture {
  protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        newRun("en");
        promo = std::make_unique<LocTALLYBIRD>(_app->app());
    }
    void TearDown() override {
        promo.reset();
        LocalizationFixture::TearDown();
    }
    // Switches to the language of the table row with this flag label.
    void switchTo(const std::string& iconLabel) {
        const auto& langs = promo->languages();
        for (std::size_t i = 0; i < langs.size(); ++i)
            if (langs[i]->iconLabel == iconLabel) return promo->changeLang(i);
        FAIL() << iconLabel;
    }
    std::unique_ptr<LocTALLYBIRD> promo;
};

TEST_F(TextFitTest, CaseModes) {
    struct Case {
        std::string_view mode;
        std::string_view locale;
        std::string text;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {Localization::CASE_UP_FIRST_ALL, "en_GB", "rate now", "Rate Now"},
        {Localization::CASE_UP_FIRST, "en_GB", "rate now", "Rate now"},
        {Localization::CASE_UP_FIRST, "en_GB", "  rate now", "  Rate now"},
        {Localization::CASE_UP_FIRST_ALL, "en_GB", "a\nb c", "A\nb C"},
        {Localization::CASE_UP_FIRST_ALL, "fr", "évier à 2", "Évier À 2"},
        {Localization::CASE_UP, "de", "größe straße", "GRÖSSE STRASSE"},
        {Localization::CASE_UP, "pl", "język polski", "JĘZYK POLSKI"},
        {Localization::CASE_LOW, "pl", "ŻÓŁW Rate", "żółw rate"},
        {Localization::CASE_NO, "en_GB", "rate Now", "rate Now"},
        {"somethingElse", "en_GB", "rate now", "rate now"},
        // By the language's own rules, and the first letter in title case.
        {Localization::CASE_UP, "tr", "yeni", "YENİ"},
        {Localization::CASE_UP, "tr", "istanbul", "İSTANBUL"},
        {Localization::CASE_UP, "en_GB", "istanbul", "ISTANBUL"},
        {Localization::CASE_LOW, "tr", "IŞIK", "ışık"},
        {Localization::CASE_UP_FIRST, "en_GB", "ﬁx it", "Fix it"},
        {Localization::CASE_UP_FIRST, "en_GB", "ǆungla", "ǅungla"},
        {Localization::CASE_UP_FIRST_ALL, "tr", "iyi iş", "İyi İş"},
        // Punctuation before the first letter stays; the letter after it is the one raised.
        {Localization::CASE_UP_FIRST, "es_ES", "¡valora y/o comenta!", "¡Valora y/o comenta!"},
        {Localization::CASE_UP_FIRST_ALL, "es_MX", "¡bien hecho!", "¡Bien Hecho!"},
        {Localization::CASE_UP_FIRST_ALL, "fr", "« oui » non", "« Oui » Non"},
        {Localization::CASE_UP_FIRST, "es_ES", "¿ y/o", "¿ y/o"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Localization::convertCase(c.text, c.mode, c.locale), c.expected)
            << c.mode << " " << c.locale << " " << c.text;
    }

    auto f = field(400, 60, 20);
    promo->lcTxt(*f, LocTALLYBIRD::IDS_TR_MORE_GAMES, 1, Localization::CASE_UP);
    EXPECT_EQ(f->text(), "MORE GAMES");
}

TEST_F(TextFitTest, PlacedTextsTakeTheCaseRulesOfTheCurrentLanguage) {
    // The cross-promotion badge and the Spanish rating message, through the dictionaries.
    switchTo("tr");
    EXPECT_EQ(promo->locale(), "tr");
    auto badge = field(400, 60, 20);
    promo->lcTxt(*badge, LocTALLYBIRD::IDS_TR_NEW, 1, Localization::CASE_UP);
    EXPECT_EQ(badge->text(), "YENİ");
    switchTo("en_uk");
    EXPECT_EQ(badge->text(), "NEW") << "placed again by the English rules";

    LocalizationGAMETITLE game(_app->app());
    for (const auto& [language, start] :
         {std::pair<std::string, std::string>{"es", "¡V"}, {"es_mx", "¡C"}}) {
        for (std::size_t i = 0; i < game.languages().size(); ++i)
            if (game.languages()[i]->iconLabel == language) game.changeLang(i);
        auto message = field(600, 200, 20);
        game.lcTxt(*message, LocalizationGAMETITLE::IDS_TR_RATE_AND_COMMENT, 3,
                   Localization::CASE_UP_FIRST);
        EXPECT_EQ(message->text().substr(0, start.size()), start)
            << language << ": " << message->text();
    }
}

// The 400 by 80 box holds both short texts at the first size tried, so the size read back is the
// starting size and not the result of shrinking.
TEST_F(TextFitTest, FirstSizeTriedAndEveryFitIsBold) {
    // A direct placement starts at the design size, a key's one point above it.
    auto direct = field(400, 80, 20);
    promo->writeInArea(*direct, "rate now");
    EXPECT_EQ(sizeOf(*direct), 20);
    EXPECT_EQ(direct->getTextFormat().bold, true);
    auto byKey = field(400, 80, 20);
    promo->lcTxt(*byKey, LocTALLYBIRD::IDS_TR_NEW);
    EXPECT_EQ(sizeOf(*byKey), 21);
    EXPECT_EQ(byKey->getTextFormat().bold, true);
}

TEST_F(TextFitTest, ShrinksAndBreaksAtSpacesWithinTheLineLimit) {
    const std::string text = "rate and/or comment this game if you like it!";
    for (int maxLine : {1, 2, 3}) {
        SCOPED_TRACE(maxLine);
        auto f = field(180, 90, 24);
        promo->writeInArea(*f, text, maxLine);
        const std::string shown = f->text();
        // The count of line breaks in the text must agree with the lines the field lays out. If
        // the field wrapped a line by itself, numLines would be larger than breaks + 1.
        const int breaks = int(std::count(shown.begin(), shown.end(), '\n'));
        EXPECT_LE(breaks + 1, maxLine);
        EXPECT_EQ(f->numLines(), breaks + 1);
        std::string joined = shown;
        std::replace(joined.begin(), joined.end(), '\n', ' ');
        EXPECT_EQ(joined, text) << "breaks replace spaces only";
        // The fit keeps 5 units clear of the box in both directions, so the widest line may
        // measure 175 in this box of 180 and the height 85 of 90.
        EXPECT_LE(f->textWidth() + 5, 180);
        EXPECT_LE(f->textHeight() + 5, 90);
        EXPECT_LT(sizeOf(*f), 24);
    }
    // More lines allowed leave a larger size.
    auto one = field(180, 90, 24), three = field(180, 90, 24);
    promo->writeInArea(*one, text, 1);
    promo->writeInArea(*three, text, 3);
    EXPECT_GT(sizeOf(*three), sizeOf(*one));
}

// The size a fit keeps is the first, going down from the start, that fits: held against fits
// started at each size in turn, each of which keeps its start size exactly when it fits there.
// The first two boxes have sizes that fit out of turn (a size fits, the one below does not).
TEST_F(TextFitTest, TheSizeKeptIsTheFirstThatFitsGoingDown) {
    const std::string text = "rate and/or comment this game if you like it!";
    for (auto [width, height, maxLine] : {std::tuple{60, 200, 3}, std::tuple{140, 50, 2},
                                          std::tuple{260, 40, 1}, std::tuple{500, 300, 2}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        auto f = field(width, height, 24);
        promo->writeInArea(*f, text, maxLine, 60);
        int firstFitting = 0;
        for (int size = 60; size > 0 && !firstFitting; --size) {
            auto g = field(width, height, 24);
            promo->writeInArea(*g, text, maxLine, size);
            if (sizeOf(*g) == size) firstFitting = size;
        }
        EXPECT_EQ(sizeOf(*f), firstFitting);
    }
}

TEST_F(TextFitTest, AWordThatNeverFitsStopsAfterAHundredSizesUnbroken) {
    auto f = field(30, 60, 24);
    // The box is 30 wide, so the long word stays too wide at each size tried. Although two lines
    // are allowed, the text must come back without a break once the search gives up.
    promo->writeInArea(*f, "Donaudampfschifffahrt wins", 2, 119);
    EXPECT_EQ(f->text(), "Donaudampfschifffahrt wins");
    EXPECT_EQ(sizeOf(*f), 20);  // 120 - 100

    // A box that holds the long word alone at the design size: the short word before it goes
    // onto a line of its own, and the size stays.
    auto probe = field(1000, 80, 20);
    promo->writeInArea(*probe, "Donaudampfschifffahrt");
    // The fit needs 5 spare units and the box leaves 8, so the long word passes at size 20 with 3
    // units over, while "Ja " in front of it no longer fits on the same line.
    auto g = field(probe->textWidth() + 8, 80, 20);
    promo->writeInArea(*g, "Ja Donaudampfschifffahrt", 2);
    EXPECT_EQ(g->text(), "Ja\nDonaudampfschifffahrt");
    EXPECT_EQ(sizeOf(*g), 20);
    // With one line allowed the same text must shrink instead.
    auto h = field(probe->textWidth() + 8, 80, 20);
    promo->writeInArea(*h, "Ja Donaudampfschifffahrt", 1);
    EXPECT_EQ(h->text(), "Ja Donaudampfschifffahrt");
    EXPECT_LT(sizeOf(*h), 20);
}

TEST_F(TextFitTest, FieldsSqueezedToThreeOrFourFifthsFitAsIfTenPercentWider) {
    // A box that holds the word at size 20 with exactly 6 units to spare.
    auto probe = field(1000, 80, 20);
    promo->writeInArea(*probe, "Installation");
    const double width = probe->textWidth();
    struct Case {
        double scaleX;
        bool shrinks;
    };
    // At scales 0.9 and 1.0 the word needs its width plus 5 and the box gives width plus 6, so
    // size 20 stays. Counted ten percent wider, a word of 100 would need 110 + 5 = 115 against a
    // box of 106, so the scales 0.75 and 0.8 must shrink it.
    for (const Case& c : {Case{0.75, true}, Case{0.8, true}, Case{0.9, false}, Case{1.0, false}}) {
        SCOPED_TRACE(c.scaleX);
        auto holder = std::make_shared<platform::Sprite>();
        auto f = field(width + 6, 80, 20);
        f->setScaleX(c.scaleX);
        holder->addChild(f);
        promo->writeInArea(*f, "Installation");
        if (c.shrinks)
            EXPECT_LT(sizeOf(*f), 20);
        else
            EXPECT_EQ(sizeOf(*f), 20);
    }
}

TEST_F(TextFitTest, PerLanguageSizeCorrection) {
    struct Case {
        const char* iconLabel;
        double size;
    };
    // "ok" fits easily in 400 by 80, so any difference from the design size 20 is the language's
    // own correction: two points less for "sv", one less for "fr" and "pl", none for "de".
    for (const Case& c : {Case{"sv", 18}, Case{"fr", 19}, Case{"pl", 19}, Case{"de", 20}}) {
        SCOPED_TRACE(c.iconLabel);
        switchTo(c.iconLabel);
        auto f = field(400, 80, 20);
        promo->writeInArea(*f, "ok");
        EXPECT_EQ(sizeOf(*f), c.size);
    }
}

TEST_F(TextFitTest, CentringOnTheFieldsCentreLine) {
    auto f = field(400, 60, 20, 100);
    promo->writeInArea(*f, "more games");
    // The field starts at y 100 and is 60 high, so its centre line is 130. The text is centred on
    // that line and then raised by 2.
    EXPECT_DOUBLE_EQ(f->y(), -2 + 130 - f->textHeight() / 2);

    // First placed by key without taking the centre line from the field: centred on y 0.
    auto g = field(400, 60, 20, 100);
    promo->locText(*g, LocTALLYBIRD::IDS_TR_NEW, 3, false);
    EXPECT_DOUBLE_EQ(g->y(), -2 - g->textHeight() / 2);
}

TEST_F(TextFitTest, ChangeOfLanguagePlacesEveryRegisteredFieldAgain) {
    auto byKey = field(300, 60, 20, 10);
    promo->lcTxt(*byKey, LocTALLYBIRD::IDS_TR_INSTALL, 1, Localization::CASE_NO);
    const double centredY = byKey->y();
    // A second placement keeps the first placement's key and limits.
    promo->lcTxt(*byKey, LocTALLYBIRD::IDS_TR_NEW, 3, Localization::CASE_UP);
    EXPECT_EQ(byKey->text(), "Install");

    auto direct = field(300, 60, 20, 200);
    promo->writeInArea(*direct, "Horse Stable");
    auto gone = field(300, 60, 20);
    promo->lcTxt(*gone, LocTALLYBIRD::IDS_TR_NEW);
    // The field is destroyed while still registered, so the language changes below must cope with
    // an entry whose field no longer exists.
    gone.reset();

    switchTo("sv");
    EXPECT_EQ(byKey->text(), fileText("LocTALLYBIRD_SV", "IDS_TR_INSTALL"));
    EXPECT_NEAR(byKey->y() + byKey->textHeight() / 2, centredY + byKey->textHeight() / 2, 3);
    EXPECT_EQ(direct->text(), "Horse Stable");
    EXPECT_EQ(sizeOf(*direct), 18);  // fitted again at its first size, then corrected for Swedish

    switchTo("ja");
    EXPECT_EQ(byKey->text(), fileText("LocTALLYBIRD_JA", "IDS_TR_INSTALL"));
    // Back at 20 and not 18: each change fits from the first size again, so the Swedish correction
    // does not carry over into the next language.
    EXPECT_EQ(sizeOf(*direct), 20);
}

// A field first placed without setY keeps its text and its size rule at every change of
// language: it ends as its twin placed with setY does, apart from where it is centred.
TEST_F(TextFitTest, AFieldFirstPlacedWithoutSetYKeepsItsTextOverChangesOfLanguage) {
    // Both fields of a pair have the same box, size and y, so setY is the one difference between
    // their placements.
    auto byKey = field(240, 60, 24, 40);
    auto byKeyTwin = field(240, 60, 24, 40);
    promo->locText(*byKey, LocTALLYBIRD::IDS_TR_MORE_GAMES, 1, false, Localization::CASE_UP);
    promo->locText(*byKeyTwin, LocTALLYBIRD::IDS_TR_MORE_GAMES, 1, true, Localization::CASE_UP);
    auto direct = field(260, 70, 22, 300);
    auto directTwin = field(260, 70, 22, 300);
    promo->writeInArea(*direct, "Starmane Horse Stable", 2, -1, true, false);
    promo->writeInArea(*directTwin, "Starmane Horse Stable", 2, -1, true, true);
    for (const char* language : {"sv", "ja", "de"}) {
        SCOPED_TRACE(language);
        switchTo(language);
        EXPECT_EQ(byKey->text(), byKeyTwin->text());
        // Equal texts alone would also pass if both twins were empty or showed nothing but the
        // exclamation marks that surround a missing key.
        EXPECT_NE(byKey->text().find_first_not_of("!"), std::string::npos) << byKey->text();
        EXPECT_EQ(sizeOf(*byKey), sizeOf(*byKeyTwin));
        // Equal sizes would also pass if both twins had shrunk away together, so a lower bound is
        // checked as well.
        EXPECT_GT(sizeOf(*byKey), 10);
        EXPECT_EQ(direct->text(), directTwin->text());
        EXPECT_EQ(sizeOf(*direct), sizeOf(*directTwin));
        EXPECT_GT(sizeOf(*direct), 10);
        EXPECT_DOUBLE_EQ(direct->y(), directTwin->y());
    }
}

TEST_F(TextFitTest, AFieldLeavingTheRedrawListKeepsItsLastFit) {
    auto f = field(300, 60, 20);
    promo->writeInArea(*f, "Horse Stable");
    promo->removeTextFieldFromRedrawList(*f);
    auto unknown = field(300, 60, 20);
    // Removing a field that was never placed must do no harm and must leave the rest of the list
    // working.
    promo->removeTextFieldFromRedrawList(*unknown);
    switchTo("sv");
    // A field still on the list would have been fitted again and corrected to 18 for Swedish.
    EXPECT_EQ(sizeOf(*f), 20);
}

TEST_F(TextFitTest, KeyWithoutAnyTextShowsAsMarkedKey) {
    auto f = field(600, 60, 20);
    platform::Log::startCapture();
    promo->lcTxt(*f, "IDS_TR_NOTHING_HERE");
    EXPECT_EQ(f->text(), "!!!IDS_TR_NOTHING_HERE!!!");
    EXPECT_TRUE(platform::Log::contains("::getTxt text is absent: IDS_TR_NOTHING_HERE"));
}

TEST_F(TextFitTest, NothingIsPlacedBeforeALanguageIsChosen) {
    struct Empty : LocalizationTb {
        using LocalizationTb::LocalizationTb;
    } empty(_app->app());
    EXPECT_EQ(empty.langNow(), nullptr);
    auto f = field(300, 60, 20);
    f->setText("as drawn");
    empty.lcTxt(*f, LocTALLYBIRD::IDS_TR_NEW);
    EXPECT_EQ(f->text(), "as drawn");
    empty.loadCookiesOrUseOSlangOrSetDefault();
    EXPECT_EQ(empty.langNow(), nullptr);
    EXPECT_EQ(empty.mcComboBox(), nullptr);
}

TEST_F(TextFitTest, TwoPoseButtons) {
    platform::SpritePtr button =
        _app->app().service<platform::Library>().createSprite("McLangButton");
    button->setName("b");
    button->setPosition(500, 300);
    _app->stage().addChild(button);
    promo->mcToBtn(*button);
    // The second call is deliberate: preparing a button twice must still give one clean change of
    // frame on entering and on leaving.
    promo->mcToBtn(*button);
    EXPECT_TRUE(button->buttonMode());
    EXPECT_FALSE(button->mouseChildren());
    // The button's origin is at (500, 300), so this point lies 20 right and 10 below it, inside
    // its area. The later point (100, 100) is well outside.
    _app->moveTo({520, 310});
    EXPECT_EQ(button->currentFrame(), 2);
    _app->moveTo({100, 100});
    EXPECT_EQ(button->currentFrame(), 1);
}

// Breaking lines the slow way: the whole partial text laid out again after every character.
std::string breakOneCharacterAtATime(const std::string& text, double size, int boxWidth) {
    // The probe's box is 100000 wide, so lines end just where this function puts a break. The
    // format must match the fitted field, bold and at the same size, or the measured widths would
    // differ.
    platform::TextField probe;
    platform::TextFormat format;
    format.size = size;
    format.bold = true;
    probe.setDefaultTextFormat(format);
    probe.setBoxSize(100000, 1000);
    const auto tooWide = [&](const std::string& s) {
        probe.setText(s);
        // The width is cut to a whole number before comparing, so 200.9 still counts as fitting a
        // box of 200.
        return int(probe.textWidth()) > boxWidth;
    };
    if (!tooWide(text)) return text;
    std::string partial;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t next = i + 1;
        // Continuation bytes of UTF-8 have the form 10xxxxxx. Taking them along keeps a character
        // whole: "ś" is two bytes and is added in one step, so half a character is never measured.
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        partial.append(text, i, next - i);
        if (tooWide(partial)) {
            // The last remaining space becomes the break, which moves the word being built onto
            // the next line. Earlier breaks are no longer spaces and so are not found again.
            const std::size_t space = partial.rfind(' ');
            if (space == std::string::npos) return "";  // cut words: not compared
            partial[space] = '\n';
        }
        i = next;
    }
    return partial;
}

TEST_F(TextFitTest, BreaksEqualThoseOfLayingOutEveryCharacter) {
    const std::vector<std::string> texts = {
        "rate and/or comment this game if you like it!",
        "oceń i/lub skomentuj tę grę, jeśli ci się podoba!",
        "قيّم هذه اللعبة و/أو علّق عليها إذا أعجبتك!",
        "अगर आपको यह गेम पसंद है, तो इसे रेटिंग दें और/या टिप्पणी करें!",
        "ถ้าชอบเกมนี้ ให้คะแนนและ/หรือแสดงความคิดเห็นได้เลย!",
        "a  double  spaced   label with trailing space ",
    };
    for (const std::string& text : texts) {
        for (int width : {120, 200, 310}) {
            SCOPED_TRACE(text + " in " + std::to_string(width));
            auto f = field(width, 2000, 16);
            // A height of 2000 and a limit of 999 lines leave the width as the one thing that can
            // force a break or a smaller size.
            promo->writeInArea(*f, text, 999, 16, false);
            // The fit also keeps 5 units clear of the box, so it may end a size or two lower;
            // the breaks at that size are what laying out every character gives.
            EXPECT_LE(sizeOf(*f), 16);
            const std::string expected = breakOneCharacterAtATime(text, sizeOf(*f), width);
            if (expected.empty()) continue;
            EXPECT_EQ(f->text(), expected);
        }
    }
}

}  // namespace

namespace {

// The fit as its rules read, with nothing skipped or searched: every size from the start down,
// each line measured as the sum of its words and spaces, each laid out on a field of its own,
// every line broken, and the first size that fits kept.
class ReferenceFit {
  public:
    struct Result {
        std::string text;
        double size = 0;
        bool fits = false;
    };

    Result fit(const std::string& text, int width, int height, int maxLine, int start) {
        for (int down = 1; down <= 100; ++down) {
            const int size = std::max(start + 1 - down, 1);
            _widths = &_bySize[size];
            _size = size;
            int lines = 0;
            std::string broken = breakLines(text, width, lines);
            if (lines > maxLine) continue;
            platform::TextField laidOut;
            laidOut.setBoxSize(width, height);
            laidOut.setDefaultTextFormat(format(size));
            laidOut.setText(broken);
            if (laidOut.textHeight() + 5 <= height && laidOut.textWidth() + 5 <= width)
                return {broken, double(size), true};
        }
        return {text, double(std::max(start + 1 - 100, 1)), false};
    }

  private:
    static platform::TextFormat format(int size) {
        platform::TextFormat f;
        f.size = size;
        f.bold = true;
        return f;
    }
    double wordWidth(const std::string& word) {
        if (auto it = _widths->find(word); it != _widths->end()) return it->second;
        platform::TextField probe;
        probe.setBoxSize(100000, 1000);
        platform::TextFormat f = platform::TextFormat::defaults().mergedWith(format(_size));
        f.align = platform::TextFormat::Align::Left;
        probe.setDefaultTextFormat(f);
        probe.setText(word);
        return (*_widths)[word] = probe.textWidth();
    }
    double textWidth(const std::string& text) {
        double widest = 0;
        std::size_t start = 0;
        while (true) {
            const std::size_t lf = std::min(text.find('\n', start), text.size());
            const std::string line = text.substr(start, lf - start);
            double width = 0;
            std::size_t from = 0;
            while (from < line.size()) {
                const std::size_t space = std::min(line.find(' ', from), line.size());
                if (space > from) width += wordWidth(line.substr(from, space - from));
                if (space == line.size()) break;
                width += wordWidth(" ");
                from = space + 1;
            }
            widest = std::max(widest, width);
            if (lf == text.size()) return widest;
            start = lf + 1;
        }
    }
    static std::size_t nextCodePoint(const std::string& s, std::size_t i) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        return i;
    }
    // Whole words are appended while the line stays narrow enough; a word that makes it too
    // wide is taken back and given again one code point at a time. The line breaks at the
    // last space written so far, or else cuts the word, which costs 1000 lines.
    std::string breakLines(const std::string& text, int width, int& lines) {
        const auto tooWide = [&](const std::string& t) { return int(textWidth(t)) > width; };
        lines = 1;
        if (!tooWide(text)) return text;
        std::string partial;
        std::size_t i = 0;
        while (i < text.size()) {
            std::size_t next = nextCodePoint(text, i);
            if (text[i] != ' ' && text[i] != '\n') {
                const std::size_t wordEnd = std::min(text.find_first_of(" \n", i), text.size());
                const std::size_t base = partial.size();
                partial.append(text, i, wordEnd - i);
                if (!tooWide(partial)) {
                    i = wordEnd;
                    continue;
                }
                for (next = nextCodePoint(text, i);; next = nextCodePoint(text, next)) {
                    partial.resize(base);
                    partial.append(text, i, next - i);
                    if (next >= wordEnd || tooWide(partial)) break;
                }
            } else {
                partial.append(text, i, next - i);
                if (!tooWide(partial)) {
                    i = next;
                    continue;
                }
            }
            ++lines;
            const std::size_t space = partial.rfind(' ');
            if (space != std::string::npos) {
                partial[space] = '\n';
            } else {
                std::size_t last = partial.size() - 1;
                while (last > 0 && (static_cast<unsigned char>(partial[last]) & 0xC0) == 0x80)
                    --last;
                partial.resize(last);
                partial.push_back('\n');
                lines += 1000;
            }
            i = next;
        }
        return partial;
    }

    std::map<int, std::map<std::string, double>> _bySize;
    std::map<std::string, double>* _widths = nullptr;
    int _size = 0;
};

}  // namespace

// Every text of every dictionary of the game, in a few boxes from roomy to one where long words
// never fit, fits as the plain size-by-size descent fits it: same size, same line breaks.
TEST_F(TextFitTest, EveryDictionaryTextFitsAsTheSizeBySizeDescentFitsIt) {
    struct Box {
        int width, height, maxLine, start;
    };
    const std::vector<Box> boxes = {{180, 70, 2, 24}, {260, 40, 1, 24}, {120, 90, 3, 30},
                                    {60, 200, 3, 24}, {400, 60, 1, 40}, {14, 300, 3, 24}};
    ReferenceFit reference;
    std::size_t index = 0, broken = 0, fitted = 0;
    for (const auto& [resource, key, text] : loc_testing::dictionaryTexts()) {
        const Box& b = boxes[index++ % boxes.size()];
        SCOPED_TRACE(resource + " " + key + " in " + std::to_string(b.width) + "x" +
                     std::to_string(b.height));
        auto f = field(b.width, b.height, 24);
        promo->writeInArea(*f, text, b.maxLine, b.start);
        const ReferenceFit::Result expected =
            reference.fit(text, b.width, b.height, b.maxLine, b.start);
        ASSERT_EQ(sizeOf(*f), expected.size);
        ASSERT_EQ(f->text(), expected.text);
        if (expected.fits) ++fitted;
        if (expected.fits && expected.text != text) ++broken;
    }
    // The table covers texts that fit, texts that had to break and texts that never fit.
    EXPECT_GT(fitted, index / 2);
    EXPECT_GT(broken, index / 10);
    EXPECT_LT(fitted, index);
}
