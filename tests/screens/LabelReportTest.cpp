// The label report: every screen and popup that shows a dictionary's text, drawn at full size in
// each of the 27 languages and judged label by label. A label fails when a letter of it lies
// outside its box, when it lost or changed characters against the text it was meant to show,
// when a font lacks one of its glyphs, when it shrank too small to read, or when it shows the
// English text where its language has a translation. Each screen gets a contact sheet with a
// readable cell per language when pictures are asked for (tools/make-screenshots.sh).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "localization/DictionaryResources.h"
#include "localization/LocTALLYBIRD.h"
#include "localization/LocalizationGAMETITLE.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/extensions/RatingExtension.h"
#include "platform/library/Library.h"
#include "platform/render/BitmapData.h"
#include "platform/render/ImageCodec.h"
#include "platform/storage/Storage.h"
#include "platform/text/TextField.h"
#include "platform/web/Web.h"
#include "services/RateBoxExample.h"
#include "tallybird/ParentsGate.h"
#include "tallybird/TallyBird.h"
#include "tallybird/banner/TallyBirdBanner.h"
#include "tallybird/moreGamesApp/MoreGamesApp.h"
#include "tallybird/moreGamesApp/View.h"
#include "tests/support/ContactSheet.h"
#include "tests/support/HttpFixture.h"
#include "tests/support/TestApp.h"
#include "tests/support/VisibleTexts.h"
#include "tests/tallybird/TallyBirdBed.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

// Letters smaller than this on the 768-unit-high stage blur into each other on a phone.
constexpr double SMALLEST_READABLE_SIZE = 9;
// Pango places glyphs on fractions of a unit.
constexpr double TOLERANCE = 0.5;

using testing_support::visibleFields;
using testing_support::withoutSpace;

// The text's code points, as the field counts characters.
std::u32string codePoints(const std::string& text) {
    // A multi-byte character counts once here, so an index into the result can be compared with
    // the offsets getLineOffset returns.
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte alone tells the length: below 0x80 one byte, below 0xE0 two, below 0xF0
        // three, otherwise four.
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask strips the length bits from the lead byte. For "é", bytes C3 A9, n is 2, the
        // mask is 0x1F and cp starts as 3; the loop then adds six bits, (3 << 6) | 0x29, which
        // gives 0xE9.
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        // The size check keeps a sequence cut off at the end of the string from reading past it.
        for (int k = 1; k < n && i + std::size_t(k) < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3F);
        out.push_back(cp);
        i += std::size_t(n);
    }
    return out;
}

// A letter of a script that puts spaces between its words, where a line may not break between
// two letters. Chinese, Japanese, Thai and Korean break between their characters.
bool spacedLetter(char32_t c) {
    // Digits count as letters, while a space or a hyphen does not, so a line may end after either
    // of those. The range check also keeps the argument within what isalnum accepts.
    if (c < 0x80) return std::isalnum(int(c)) != 0;
    // The range runs from the accented Latin letters up to, but not including, the Korean jamo at
    // 0x1100, with the Thai block 0xE00 to 0xE7F taken out. Kana and Chinese characters lie above
    // it and come out false.
    return c >= 0xC0 && c < 0x1100 && !(c >= 0xE00 && c < 0xE80);
}

double pointSize(const TextField& field) {
    // The field's own size wins over its default one. With neither set the result is 0, which
    // judgeText reports as too small instead of letting it pass.
    return field.getTextFormat().size.value_or(field.defaultTextFormat().size.value_or(0));
}

// One language file on its own, without the reserve: what its translators wrote.
class FileDictionary : public LocalizationDictionary {
  public:
    explicit FileDictionary(std::string_view resource) {
        parseAndFillDic(decodeResource(DictionaryResources::get(resource)));
    }
};

// A label a screen takes from a dictionary: the key, its case, and the dictionary files whose
// English texts it must not show in another language.
struct Label {
    // Goes into the fault lines, where the tests below look for it.
    std::string name;
    // May be null or something other than a text field; judgeText then reports the label as not
    // shown.
    DisplayObject* field;
    // Not owned, and read when the label is judged, not when it is made. A change of language in
    // between changes the text the label is measured against.
    const Localization* dictionary;
    std::string_view files;  // "LocalizationGAMETITLE_" or "LocTALLYBIRD_"
    std::string_view key;
    std::string_view toCase;
};

// Judges the labels of screens and keeps every fault found, one line each.
class LabelReport {
  public:
    // Works in two passes: the layout of each visible field under root, then the texts of the
    // listed labels. A field without a label is named in its fault by its own text in quotes.
    // Faults and the count add up over calls, so one report can serve many screens and languages.
    void judge(DisplayObject& root, const std::vector<Label>& labels, const std::string& where) {
        std::vector<TextField*> shown;
        visibleFields(root, shown);
        for (TextField* f : shown) {
            auto named = std::find_if(labels.begin(), labels.end(),
                                      [f](const Label& l) { return l.field == f; });
            judgeLayout(
                *f, where + " " + (named != labels.end() ? named->name : "\"" + f->text() + "\""));
        }
        // Goes through the labels rather than the fields shown, so a label that is missing from
        // the screen becomes a fault instead of being passed over.
        for (const Label& label : labels) judgeText(label, shown, where + " " + label.name);
    }

    std::vector<std::string> faults;
    // Counts the labels that were found on screen, whether or not they then failed. The tests
    // compare it with a number they expect, so a report without faults cannot come from screens
    // that showed nothing.
    int checked = 0;

  private:
    void fault(const std::string& text) { faults.push_back(text); }

    // Every letter inside the box, which is all the field draws, every glyph in a font, and
    // no word broken across two lines.
    void judgeLayout(const TextField& f, const std::string& where) {
        const std::u32string text = codePoints(f.text());
        // Starts at the second line, since only a line with another before it can begin inside a
        // word.
        for (int line = 1; line < f.numLines(); ++line) {
            const int at = f.getLineOffset(line);
            // An offset at the start or at the end of the text has no letter on one of its sides,
            // so there is no pair to compare.
            if (at <= 0 || std::size_t(at) >= text.size()) continue;
            // Looks at the last character of the line before and the first of this one. "bitte"
            // followed by "schön" has e and s there and is a fault; after "not " the space makes
            // it a proper break.
            if (spacedLetter(text[std::size_t(at) - 1]) && spacedLetter(text[std::size_t(at)])) {
                fault(where + ": a word broken at line " + std::to_string(line + 1));
                // One fault per field is enough, however many of its words are broken.
                break;
            }
        }
        if (f.unknownGlyphCount() > 0)
            fault(where + ": " + std::to_string(f.unknownGlyphCount()) + " glyphs no font has");
        // A field that has no ink has nothing to cut. The bounds are compared in the field's own
        // units, with the box running from 0 to its width and height: in a box 100 wide, letters
        // may reach from -0.5 to 100.5. The message drops the fractions, so a small overrun can
        // look like an exact fit there.
        const std::optional<Rect> ink = f.inkBounds();
        if (ink && (ink->x < -TOLERANCE || ink->right() > f.boxWidth() + TOLERANCE ||
                    ink->y < -TOLERANCE || ink->bottom() > f.boxHeight() + TOLERANCE))
            fault(where + ": cut, its letters reach " + std::to_string(int(ink->x)) + ".." +
                  std::to_string(int(ink->right())) + " x " + std::to_string(int(ink->y)) + ".." +
                  std::to_string(int(ink->bottom())) + " out of its box of " +
                  std::to_string(int(f.boxWidth())) + " x " + std::to_string(int(f.boxHeight())));
    }

    void judgeText(const Label& label, const std::vector<TextField*>& shown,
                   const std::string& where) {
        // The cast gives null both for a null field and for an object of another type. A text
        // field that exists but was not among the visible ones ends in the same fault.
        auto* f = dynamic_cast<TextField*>(label.field);
        if (!f || std::find(shown.begin(), shown.end(), f) == shown.end()) {
            fault(where + ": not shown");
            return;
        }
        ++checked;
        const Localization& d = *label.dictionary;
        // The text the label should show: the dictionary's entry, put in the label's case by the
        // rules of the current language. A key without an entry becomes "!!!key!!!", so there is
        // still something to compare and to print.
        const std::string meant = Localization::convertCase(
            d.getTxt(label.key).value_or("!!!" + std::string(label.key) + "!!!"), label.toCase,
            d.locale());
        // Both sides of the comparison lose their spacing, so a line break put in by wrapping is
        // not taken for a changed character.
        const std::string text = withoutSpace(f->text());
        // The size after every scale above the field: 16 units under a scale of 0.5 are 8 on
        // screen and fail, 24 units are 12 and pass. The absolute value covers a field that is
        // flipped upside down.
        const double onScreen = pointSize(*f) * std::abs(f->concatenatedMatrix().d);
        // Does not return, so a label that is both too small and wrong gets two faults.
        if (onScreen < SMALLEST_READABLE_SIZE)
            fault(where + ": shrunk to " + std::to_string(onScreen) + " units on screen");
        // Comes before the search for English text, so a translation that happens to equal the
        // English one is no fault.
        if (text == withoutSpace(meant)) return;
        // True for a language whose label begins with "en_", where English is the right text.
        // Without a current language it is false.
        const bool english = d.langNow() && d.langNow()->iconLabel.rfind("en_", 0) == 0;
        for (std::string_view suffix : {"EN", "UK"}) {
            // The files are decoded and parsed anew for each label that gets this far, which
            // matching labels never do.
            const std::optional<std::string> reserve =
                FileDictionary(std::string(label.files) + std::string(suffix)).getTxt(label.key);
            if (!english && reserve &&
                text == withoutSpace(Localization::convertCase(*reserve, label.toCase, "en_GB"))) {
                // Leaves at the first English file that matches; otherwise the other file or the
                // line after the loop would report the same label again.
                fault(where + ": shows the English \"" + f->text() + "\" for \"" + meant + "\"");
                return;
            }
        }
        // Reached when the text matches neither the translation nor an English entry, as when part
        // of it was dropped to make it fit.
        fault(where + ": cut or changed, shows \"" + f->text() + "\" for \"" + meant + "\"");
    }
};

// A dictionary of the game with one language of the test's own over the English reserve.
class MadeUpDictionary : public Localization {
  public:
    // The span handed to addLanguage points into the member _file, not into the caller's string,
    // so those bytes live as long as the dictionary does. The member is ready by then, since the
    // constructor's body runs after the members are initialised.
    MadeUpDictionary(platform::Application& app, const std::string& file)
        : Localization(app, "[MadeUpDictionary]", false), _file(file) {
        addLanguage(std::span(reinterpret_cast<const std::uint8_t*>(_file.data()), _file.size()),
                    "xx", "XX", "made up", "en_GB");
        reserveDictionary(DictionaryResources::get("LocalizationGAMETITLE_EN"));
        changeLang(std::size_t(0));
    }

  private:
    std::string _file;
};

// One language's picture on a contact sheet, with the text written beside it.
struct Cell {
    std::shared_ptr<BitmapData> picture;
    std::string caption;
};

// The stage at full size within `area`.
std::shared_ptr<BitmapData> picture(Stage& stage, const Rect& area) {
    // The bitmap is opaque and starts out white, so parts of the area the stage leaves empty come
    // out white. Fractions of the area's size are dropped.
    auto p = std::make_shared<BitmapData>(int(area.width), int(area.height), false, 0xFFFFFFFF);
    // Shifts the stage so that the area's corner lands on 0, 0: with an area at x 340, what stood
    // at 340 is drawn at 0.
    p->draw(stage, Matrix::translation(-area.x, -area.y));
    return p;
}

// One sheet of a screen: its cells at `scale`, five to a row.
void sheet(const std::string& file, const std::vector<Cell>& cells, double scale) {
    // Guards the cells[0] below. It ends only this function; the calling test goes on, marked as
    // failed.
    ASSERT_FALSE(cells.empty());
    constexpr int COLUMNS = 5;
    // The first picture sets the cell size for the whole sheet. The 8 extra units are a margin of
    // 4 on each side, which is why the bitmap is added at x 4: a picture 1280 wide at 0.6 gets a
    // cell of 776.
    const int w = int(cells[0].picture->width() * scale) + 8;
    const int h =
        int(cells[0].picture->height() * scale) + testing_support::ContactSheet::CAPTION_HEIGHT;
    // Rounds the number of rows up: 27 cells give (27 + 4) / 5 = 6 rows, the last with two cells.
    testing_support::ContactSheet contact(COLUMNS, int(cells.size() + COLUMNS - 1) / COLUMNS, w, h);
    for (const Cell& cell : cells) {
        Bitmap bitmap;
        bitmap.setBitmapData(cell.picture);
        bitmap.setSmoothing(true);
        contact.add(bitmap, 4, 0, scale, cell.caption);
    }
    contact.finish(file);
}

// Holds one app and the screens opened on it. A test calls makeApp before it opens a screen, since
// SetUp only prepares the storage folder and the log.
class LabelReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's storage.
        // Removing the folder first clears what an earlier process with the same id may have left.
        _root = fs::temp_directory_path() / ("hs-label-report-" + std::to_string(::getpid()));
        fs::remove_all(_root);
        Log::setQuiet(true);
    }
    void TearDown() override {
        // The screens go before the app they were opened on.
        closeScreens();
        t.reset();
        Log::setQuiet(false);
        fs::remove_all(_root);
    }
    // Starts a fresh app. The storage folder is the one the app before it used, and it is not
    // emptied here.
    void makeApp() {
        closeScreens();
        // Without this the assignment below would build the new app while the old one still
        // exists.
        t.reset();
        platform::DeviceInfo device;
        device.storageRoot = _root;
        t = std::make_unique<testing_support::TestApp>(1280, 768, device);
        t->app().service<Library>().load();
    }
    void closeScreens() {
        // The gate is reached through static calls, so it is closed by hand, and only while there
        // is an app.
        if (t) tallybird::ParentsGate::close();
        more.reset();
        rateBox.reset();
    }
    // Asks the condition before each round and once more at the end. A condition that already
    // holds costs no tick, and one met in the last round still counts.
    bool tickUntil(const std::function<bool()>& done, int maxTicks = 600) {
        for (int i = 0; i < maxTicks && !done(); ++i) {
            t->app().service<Web>().wait(5);
            t->ticks(1);
        }
        return done();
    }

    // The rating prompt as the game asks it, with the texts of `dictionary`.
    std::vector<Label> openRating(const Localization& dictionary) {
        // Opens the prompt and returns its five labels, tied to the dictionary by pointer, so the
        // dictionary has to outlive them. A field that cannot be found is passed on as it is and
        // shows up as a fault in judgeText.
        services::RateBoxExample::Arguments a;
        a.appId = "";
        rateBox = std::make_unique<services::RateBoxExample>(t->app(), &dictionary, a);
        t->app().service<RatingExtension>().showRatingDialog();
        t->ticks(3);
        const std::pair<const char*, std::string_view> fields[] = {
            {"title_txt", LocalizationGAMETITLE::IDS_TR_RATE_US},
            {"message_txt", LocalizationGAMETITLE::IDS_TR_RATE_AND_COMMENT},
            {"rate_btn.label_txt", LocalizationGAMETITLE::IDS_TR_RATE_NOW},
            {"later_btn.label_txt", LocalizationGAMETITLE::IDS_TR_NOT_NOW},
            {"never_btn.label_txt", LocalizationGAMETITLE::IDS_TR_DO_NOT_ASK_AGAIN},
        };
        std::vector<Label> labels;
        for (const auto& [path, key] : fields)
            labels.push_back({path, t->find(std::string("ratingDialog.") + path), &dictionary,
                              "LocalizationGAMETITLE_", key, Localization::CASE_UP_FIRST});
        return labels;
    }
    // The prompt must be open, since the card is read without a check. The area adds 20 on the
    // left and right, 70 above and 30 below: a card from y 200 to 500 gives 130 to 530.
    Rect ratingArea() {
        const Rect card = t->find("ratingDialog.card")->getBounds(nullptr);
        return {card.x - 20, card.y - 70, card.width + 40, card.height + 100};
    }

    // The more-games list with its heading, install buttons and "New" badges.
    std::vector<Label> openMoreGames(testing_support::HttpFixture& server) {
        // Fills the list with five made-up games and returns six labels: the heading, three
        // install buttons and two badges. Callers can pass the same server again; the icon routes
        // are then set anew.
        nlohmann::json games = nlohmann::json::array();
        const char* titles[] = {"Pony Bakery", "Starlight Stables", "Carrot Quest", "Horseshoe Hop",
                                "Meadow Friends"};
        // One flat colour per game, so the icons can be told apart in the picture.
        const std::uint32_t colours[] = {0xFFFFD6E0, 0xFFD8E8FF, 0xFFE3F4D0, 0xFFFFF0C2,
                                         0xFFDDF3EA};
        for (int i = 0; i < 5; ++i) {
            const std::string path = "/icons/" + std::to_string(i) + ".png";
            BitmapData icon(128, 128, true, colours[i]);
            const std::vector<std::uint8_t> png = ImageCodec::encodePng(icon);
            server.route(path, {200, std::string(png.begin(), png.end()), "image/png"});
            games.push_back(
                {{"campaign_id", 40},
                 {"id_game", 400 + i},
                 {"title", titles[i]},
                 {"icon_url", server.url(path)},
                 {"icon_last_update", "2026-12-01 08:00:00"},
                 {"market_url", "market://details?id=com.example.game" + std::to_string(i)},
                 {"priority", i},
                 {"featured", i % 2 == 0 ? 1 : 0}});
        }
        more = std::make_unique<tallybird::MoreGamesApp>(
            "0123456789abcdef0123456789abcdef", [](const tallybird::GameInfo&) {}, events);
        // The list is handed over directly; the server has routes only for the icons it names.
        more->newGamesListFromServer({{"total", games.size()}, {"games", games}});
        more->show(t->stage());
        // The icons arrive over the web, so the picture has to wait until the five games have
        // theirs. EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(tickUntil([&] {
            for (int k = 0; k < 5; ++k)
                if (!more->getGameInfo(k)->icon_bmp) return false;
            return true;
        }));
        t->ticks(2);
        const LocTALLYBIRD& promotion = LocTALLYBIRD::INS();
        // This screen shows its texts in capitals, unlike the rating prompt, so the expected text
        // is converted the same way.
        auto label = [&](const std::string& name, DisplayObject* field, std::string_view key) {
            return Label{name, field, &promotion, "LocTALLYBIRD_", key, Localization::CASE_UP};
        };
        tallybird::moreGamesApp::View& view = more->view();
        std::vector<Label> labels = {
            label("heading", view.skin().find("mcHead.txt"), LocTALLYBIRD::IDS_TR_MORE_GAMES)};
        // Only the first three rows are judged as labels. The badge is asked for on rows 0 and 2,
        // in line with the games marked as featured above, those with an even number.
        for (int k = 0; k < 3; ++k) {
            Sprite* row = view.rowFor(k);
            labels.push_back(label("row" + std::to_string(k) + " install",
                                   row->find("btnInstall.txt"), LocTALLYBIRD::IDS_TR_INSTALL));
            if (k % 2 == 0)
                labels.push_back(label("row" + std::to_string(k) + " badge",
                                       row->find("featured.txt"), LocTALLYBIRD::IDS_TR_NEW));
        }
        return labels;
    }

    // Declared before the screens, so it is destroyed after them even if TearDown did not get to
    // reset them.
    std::unique_ptr<testing_support::TestApp> t;
    EventDispatcher events;
    std::unique_ptr<services::RateBoxExample> rateBox;
    std::unique_ptr<tallybird::MoreGamesApp> more;

  private:
    fs::path _root;
};

TEST_F(LabelReportTest, EveryDictionaryLabelInEveryLanguageShowsWhole) {
    makeApp();
    // Read once for the loop. The dictionary itself is fetched again after each makeApp, as it
    // belongs to that run.
    const std::size_t count = LocalizationGAMETITLE::INS().languages().size();
    ASSERT_EQ(count, 27u);
    testing_support::HttpFixture server;
    LabelReport report;
    std::vector<Cell> rating, moreGames, gate;

    for (std::size_t i = 0; i < count; ++i) {
        // A run of the game in the language the player picked, with the dictionary of that run.
        makeApp();
        LocalizationGAMETITLE& dictionary = LocalizationGAMETITLE::INS();
        const auto& languages = dictionary.languages();
        // Has to come before openRating: the prompt takes its texts when it opens, as the last
        // test of this fixture shows.
        dictionary.changeLang(i);
        const std::string language = languages[i]->iconLabel + "  " + languages[i]->longName;

        report.judge(t->stage(), openRating(dictionary), language + ", rating prompt:");
        rating.push_back({picture(t->stage(), ratingArea()), language});
        // Dismisses the prompt by its own button, so that it does not lie over the games list that
        // is opened next.
        ASSERT_TRUE(t->tap("ratingDialog.later_btn"));
        closeScreens();
        t->ticks(2);

        // The promotion dictionary takes the stored code: "en_us" shows as "en_uk", and the
        // Argentine Spanish as Arabic, whose code it shares.
        const std::vector<Label> labels = openMoreGames(server);
        const LocLanguage* shown = LocTALLYBIRD::INS().langNow();
        // When the two dictionaries settle on different languages, the caption names both, as in
        // "(shows en_uk)".
        const std::string caption = shown && shown->iconLabel != languages[i]->iconLabel
                                        ? language + "  (shows " + shown->iconLabel + ")"
                                        : language;
        report.judge(t->stage(), labels, caption + ", more games:");
        moreGames.push_back({picture(t->stage(), {0, 0, 1280, 390}), caption});

        // The gate must be switched on before the tap, which is meant to bring it up.
        tallybird::ParentsGate::setEnabled(true);
        // The same seed for each language, so whatever is drawn at random from here on does not
        // differ between the pictures.
        Random::seed(9);
        ASSERT_TRUE(t->tap("moreGamesApp.strip.row2"));
        t->ticks(2);
        ASSERT_TRUE(tallybird::ParentsGate::showing());
        // No labels are passed, so only the layout is judged and nothing is added to the count.
        // The root is the panel, which keeps the list behind it from being judged twice.
        report.judge(*tallybird::ParentsGate::panel(), {}, language + ", parents' gate:");
        Rect panel = tallybird::ParentsGate::panel()->getBounds(nullptr);
        gate.push_back(
            {picture(t->stage(), {panel.x - 10, panel.y - 10, panel.width + 20, panel.height + 20}),
             language});
    }

    // Reported after the loop, so one run names the faults of all the languages and still draws
    // the sheets.
    for (const std::string& f : report.faults) ADD_FAILURE() << f;
    // Each language has 11 labels, five of the prompt and six of the games list, which makes 297;
    // the bound of 243 leaves some room.
    EXPECT_GE(report.checked, 27 * 9) << "the screens showed no dictionary label to check";
    RecordProperty("dictionaryLabelsChecked", report.checked);
    sheet("languages-rating.jpg", rating, 0.5);
    sheet("languages-more-games.jpg", moreGames, 0.6);
    sheet("languages-parents-gate.jpg", gate, 0.4);
}

// Shows that the report can fail. Each case swaps one line of the English file for a made-up text
// and expects exactly the fault that text provokes; the last case is harmless and expects none.
TEST_F(LabelReportTest, FailsOnAnOverLongTranslation) {
    const std::string english = LocalizationDictionary::decodeResource(
        DictionaryResources::get("LocalizationGAMETITLE_UK"));
    struct Case {
        std::string_view key;
        std::string text;
        // Only a piece of the fault line. "cut" fits both messages that start with it, letters
        // outside the box and characters lost.
        std::string fault;  // empty: the report finds nothing
    };
    const Case cases[] = {
        {LocalizationGAMETITLE::IDS_TR_NOT_NOW,
         "not now, but maybe tomorrow or the day after, or next week when the horses are fed, "
         "brushed, saddled, walked around the meadow twice and asleep in the stable with their "
         "blankets on, and then again after that",
         "later_btn.label_txt: cut"},
        {LocalizationGAMETITLE::IDS_TR_RATE_NOW, "jetztsofortbewertenundkommentierenbitteschön",
         "rate_btn.label_txt: a word broken"},
        {LocalizationGAMETITLE::IDS_TR_RATE_US, "rate us \uE000",
         "title_txt: 1 glyphs no font has"},
        {LocalizationGAMETITLE::IDS_TR_RATE_US, "rate us", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        makeApp();
        std::string file = english;
        const std::string line = std::string(c.key) + "=";
        // The line break in front keeps the key from matching the tail of a longer key.
        const std::size_t at = file.find("\n" + line);
        ASSERT_NE(at, std::string::npos);
        // The lines of the file end in \r\n, so the value runs up to the \r, which stays in place.
        const std::size_t end = file.find('\r', at);
        // For "\nKEY=old\r" at is 0 and end is 8: seven characters from position 1 are replaced,
        // and the line ending on either side is untouched.
        file.replace(at + 1, end - at - 1, line + c.text);

        MadeUpDictionary made(t->app(), file);
        LabelReport report;
        report.judge(t->stage(), openRating(made), "made up:");
        // Holds for the failing cases too, since a label is counted before its text is compared.
        EXPECT_EQ(report.checked, 5);
        if (c.fault.empty()) {
            EXPECT_EQ(report.faults, std::vector<std::string>{});
            continue;
        }
        // Exactly one, so the damaged label must not trip a second check, nor the four untouched
        // labels any.
        ASSERT_EQ(report.faults.size(), 1u) << ::testing::PrintToString(report.faults);
        EXPECT_NE(report.faults[0].find(c.fault), std::string::npos) << report.faults[0];
        closeScreens();
    }
}

TEST_F(LabelReportTest, FailsOnAPromptLeftInEnglish) {
    // The prompt took its texts before the player picked German.
    makeApp();
    LocalizationGAMETITLE& dictionary = LocalizationGAMETITLE::INS();
    const auto& languages = dictionary.languages();
    // Gives the number of languages, one past the last index, when no label matches.
    const auto index = [&](const std::string& icon) {
        return std::size_t(std::find_if(languages.begin(), languages.end(),
                                        [&](const auto& l) { return l->iconLabel == icon; }) -
                           languages.begin());
    };
    dictionary.changeLang(index("en_uk"));
    std::vector<Label> labels = openRating(dictionary);
    // The open prompt keeps its English texts while the labels now read German from the same
    // dictionary, which is the mismatch the report has to name.
    dictionary.changeLang(index("de"));
    LabelReport report;
    report.judge(t->stage(), labels, "de:");
    EXPECT_EQ(report.checked, 5);
    ASSERT_EQ(report.faults.size(), 5u) << ::testing::PrintToString(report.faults);
    // The labels are judged in the order openRating lists them, so the title comes first.
    EXPECT_EQ(report.faults[0], "de: title_txt: shows the English \"Rate us\" for \"Bewerte uns\"");
}

// The cross-promotion banner as a screen's art places it, its "more games" label in every
// language; the banner's own pictures come from the loopback server.
TEST(BannerLabelReport, TheBannersLabelInEveryLanguageShowsWhole) {
    tallybird_testing::TallyBirdBed bed;
    // One picture serves as both icons and both backgrounds; the test is about the label, not the
    // art.
    BitmapData icon(64, 64, true, 0xFF3366CC);
    const std::vector<std::uint8_t> png = ImageCodec::encodePng(icon);
    for (const char* name : {"icon0.png", "icon1.png", "bg_h.png", "bg_v.png"})
        bed.server.route(std::string("/images/uploads/") + name,
                         {200, std::string(png.begin(), png.end()), "image/png"});
    nlohmann::json games = nlohmann::json::array();
    for (int i = 0; i < 2; ++i)
        games.push_back({{"game_id", 100 + i},
                         {"campaign_id", 3},
                         {"icon", "icon" + std::to_string(i) + ".png"},
                         {"market_url", "market://details?id=com.example.b" + std::to_string(i)},
                         {"name", i == 0 ? "Pony Bakery" : "Carrot Quest"}});
    // Used twice: inside the sign-in answer and as the answer to the campaign request.
    const nlohmann::json banners = {{"total", 2}, {"games", games}};
    const nlohmann::json auth = {
        {"success", true},      {"master_id", 9},
        {"banners", banners},   {"moreapps", {{"total", 0}, {"games", nlohmann::json::array()}}},
        {"banner_version", 0},  {"image_h", "bg_h.png"},
        {"image_v", "bg_v.png"}};
    bed.answer("getAuth/index", auth.dump());
    bed.answer("campaign/view", banners.dump());
    // The answers are set up first, so they are there when the client asks.
    bed.startClient();
    // The id comes from the sign-in answer above, so seeing it in the state means that answer was
    // taken in.
    ASSERT_TRUE(bed.tickUntil([&] { return bed.state().master_id == 9; }));

    // A holder over an area of a screen, as the screens' art places one.
    SpritePtr holder = bed.app().service<Library>().createSprite("Tallybird");
    ASSERT_NE(holder, nullptr);
    holder->setName("tallybirdMc");
    // Both scales come to about 0.77, and they count in the readable size: a label of 12 units is
    // about 9.2 on screen, just above the limit of 9.
    holder->setScaleX(600.0 / 780);
    holder->setScaleY(230.0 / 300);
    holder->setPosition(340, 270);
    auto screen = std::make_shared<Sprite>();
    screen->setName("screen");
    screen->addChild(holder);
    bed.app().stage().addChild(screen);
    // Gives the banner time to appear in the holder; the assertion below checks that it was built.
    bed.t().ticks(4);
    auto* banner = dynamic_cast<tallybird::TallyBirdBanner*>(bed.state().banner.get());
    ASSERT_TRUE(banner && banner->built());

    LocTALLYBIRD& promotion = LocTALLYBIRD::INS();
    LabelReport report;
    std::vector<Cell> cells;
    // The banner is built once and the language changes under it, so this also checks that a label
    // already on screen follows the change.
    for (std::size_t i = 0; i < promotion.languages().size(); ++i) {
        promotion.changeLang(i);
        bed.t().ticks(2);
        const LocLanguage& language = *promotion.languages()[i];
        const std::string caption = language.iconLabel + "  " + language.longName;
        report.judge(*holder,
                     {{"more games", banner->bannerMc->getChildByName("txtMG"), &promotion,
                       "LocTALLYBIRD_", LocTALLYBIRD::IDS_TR_MORE_GAMES, Localization::CASE_UP}},
                     caption + ", banner:");
        const Rect area = banner->bannerMc->getBounds(nullptr);
        cells.push_back({picture(bed.app().stage(),
                                 {area.x - 10, area.y - 10, area.width + 20, area.height + 20}),
                         caption});
    }
    for (const std::string& f : report.faults) ADD_FAILURE() << f;
    // One label per language.
    EXPECT_EQ(report.checked, 27);
    sheet("languages-banner.jpg", cells, 1.0);
}

}  // namespace
