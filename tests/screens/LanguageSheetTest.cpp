// Every screen and popup of the game in each of the 27 languages: no text on them may be wider or
// taller than its box, lose characters, or miss glyphs in the fonts. The title, the level
// select, a play screen and the leave dialog of every language go onto contact sheets
// when pictures are asked for (tools/make-screenshots.sh).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/GameRoot.h"
#include "localization/LocTALLYBIRD.h"
#include "localization/LocalizationGAMETITLE.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/display/Bitmap.h"
#include "platform/display/KeyEvent.h"
#include "platform/display/Stage.h"
#include "platform/extensions/RatingExtension.h"
#include "platform/render/BitmapData.h"
#include "platform/storage/Storage.h"
#include "platform/text/TextField.h"
#include "privacy/AdId.h"
#include "privacy/BootUp.h"
#include "privacy/ConsentSettings.h"
#include "privacy/PrivacyPolicy.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestApp.h"

using namespace platform;

namespace {

constexpr int THUMB_W = 213;
constexpr int THUMB_H = 128;
constexpr int LABEL_H = 24;
constexpr int COLUMNS = 6;

std::string withoutSpace(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') out += c;
    return out;
}

void visibleFields(DisplayObject& object, std::vector<TextField*>& out) {
    if (!object.visible() || object.alpha() <= 0) return;
    if (auto* field = dynamic_cast<TextField*>(&object)) {
        if (!field->text().empty()) out.push_back(field);
        return;
    }
    if (auto* container = dynamic_cast<DisplayContainer*>(&object))
        for (const auto& child : container->children()) visibleFields(*child, out);
}

class LanguageSheetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _root = std::filesystem::temp_directory_path() /
                ("hs-language-sheet-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_root);
        t.app().device().storageRoot = _root;
        // Nothing answers on port 1: the built-in consent script settles the start at once.
        privacy::ConsentSettings::setServerBase("http://127.0.0.1:1/");
        Log::setQuiet(true);
        Random::seed(20261224);
        game = std::make_shared<game::GameRoot>(t.app(), game::GameServices::desktop(t.app()));
        t.stage().addChild(game);
        game->start();
        for (int i = 0; i < 600 && game->currentLabel() != "title"; ++i) t.ticks(1);
    }
    void TearDown() override {
        Log::setQuiet(false);
        game.reset();
        std::filesystem::remove_all(_root);
    }
    // Every text on the display as it is now, judged against its box and the fonts; a label
    // one of the dictionaries placed is also judged against the text it was meant to show.
    void checkTexts(const std::string& where) {
        std::vector<TextField*> fields;
        visibleFields(t.stage(), fields);
        for (TextField* f : fields) {
            SCOPED_TRACE(where + ": \"" + f->text() + "\"");
            ++checked;
            EXPECT_EQ(f->unknownGlyphCount(), 0);
            std::optional<std::string> meant = LocalizationGAMETITLE::INS().intendedText(*f);
            if (!meant) meant = LocTALLYBIRD::INS().intendedText(*f);
            if (meant) {
                ++fitted;
                EXPECT_LE(f->textWidth() + 5, f->boxWidth());
                EXPECT_LE(f->textHeight() + 5, f->boxHeight());
                EXPECT_EQ(withoutSpace(f->text()), withoutSpace(*meant));
            } else {
                EXPECT_LE(f->textWidth(), f->boxWidth() + 1);
                EXPECT_LE(f->textHeight(), f->boxHeight() + 1);
            }
        }
    }

    std::shared_ptr<BitmapData> thumbnail() {
        auto picture = std::make_shared<BitmapData>(THUMB_W, THUMB_H, false, 0xFFFFFFFF);
        Matrix scale;
        scale.a = double(THUMB_W) / t.stage().stageWidth();
        scale.d = double(THUMB_H) / t.stage().stageHeight();
        picture->draw(t.stage(), scale);
        return picture;
    }

    testing_support::TestApp t;
    std::shared_ptr<game::GameRoot> game;
    int checked = 0;
    int fitted = 0;

  private:
    std::filesystem::path _root;
};

TEST_F(LanguageSheetTest, EveryScreenInEveryLanguageShowsItsTextsWhole) {
    ASSERT_EQ(game->currentLabel(), "title");
    // The player has told the rating prompt never to ask: this long session would make it due
    // halfway, and the open prompt would take the back key meant for the leave dialog.
    t.app().service<platform::RatingExtension>().showRatingDialog();
    ASSERT_TRUE(t.tap("ratingDialog.never_btn"));
    LocalizationGAMETITLE& dictionary = LocalizationGAMETITLE::INS();
    LocTALLYBIRD& promotion = LocTALLYBIRD::INS();
    const auto& languages = dictionary.languages();
    ASSERT_EQ(languages.size(), 27u);

    const std::vector<std::string> screens = {"title",     "playgame", "Levelselect", "level1",
                                              "level2",    "level3",   "level4",      "level5",
                                              "gameover1", "congrats1"};
    const std::vector<std::string> sheets = {"title", "Levelselect", "level1", "leave"};
    std::map<std::string, std::vector<std::shared_ptr<BitmapData>>> thumbs;

    for (std::size_t i = 0; i < languages.size(); ++i) {
        const std::string language = languages[i]->iconLabel;
        SCOPED_TRACE(language);
        dictionary.changeLang(i);
        promotion.changeLang(i);
        for (const std::string& label : screens) {
            game->gotoAndStop(label);
            t.ticks(20);  // past the entrance effects
            checkTexts(label);
            if (std::find(sheets.begin(), sheets.end(), label) != sheets.end())
                thumbs[label].push_back(thumbnail());
        }
        // The popups over a screen: the pause panel, the leave question, the resume panel.
        game->gotoAndStop("level1");
        t.ticks(20);
        if (t.tap(game->path() + ".level1.pauseMc.pause_btn")) {
            t.ticks(10);
            checkTexts("pause");
            t.tap(game->path() + ".level1.pauseMc.p_Btn");
        }
        game->gotoAndStop("title");
        t.ticks(20);
        t.press(Keyboard::BACK);
        t.ticks(10);
        checkTexts("leave question");
        thumbs["leave"].push_back(thumbnail());
        t.press(Keyboard::BACK);
        t.background();
        t.foreground();
        t.ticks(10);
        checkTexts("resume panel");
        // Leaves the dialog by its own way out, as a player would.
        std::vector<DisplayObject*> panels;
        for (const auto& c : t.stage().children())
            if (auto* resume =
                    dynamic_cast<DisplayContainer*>(c.get())
                        ? dynamic_cast<DisplayContainer*>(c.get())->getChildByName("resume_ui")
                        : nullptr)
                panels.push_back(resume);
        for (DisplayObject* panel : panels)
            if (panel->visible()) t.tap(panel->path());
        t.ticks(5);
    }
    EXPECT_GT(checked, 27 * 10) << "the screens showed no texts to check";
    RecordProperty("fittedLabelsChecked", fitted);

    if (!testing_support::Screenshots::folder()) return;
    // One sheet a screen: a thumbnail of every language with its flag label beneath.
    game->setVisible(false);
    for (const auto& c : t.stage().children()) c->setVisible(false);
    for (const std::string& sheetName : sheets) {
        auto sheet = std::make_shared<Sprite>();
        sheet->graphics().beginFill(0xFFF6E3);
        sheet->graphics().drawRect(0, 0, 1280, 768);
        const auto& pictures = thumbs[sheetName];
        ASSERT_EQ(pictures.size(), languages.size());
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const double x = 1 + double(i % COLUMNS) * THUMB_W;
            const double y = double(i / COLUMNS) * (THUMB_H + LABEL_H);
            auto picture = std::make_shared<Bitmap>();
            picture->setBitmapData(pictures[i]);
            picture->setPosition(x, y);
            sheet->addChild(picture);
            auto name = std::make_shared<TextField>();
            TextFormat format;
            format.size = 15;
            format.bold = true;
            format.color = 0x6B4226;
            format.align = TextFormat::Align::Center;
            name->setDefaultTextFormat(format);
            name->setBoxSize(THUMB_W, LABEL_H);
            name->setText(languages[i]->iconLabel + "  " + languages[i]->longName);
            name->setPosition(x, y + THUMB_H);
            sheet->addChild(name);
        }
        t.stage().addChild(sheet);
        t.ticks(1);
        testing_support::Screenshots::save(t, "languages-" + sheetName + ".png");
        t.stage().removeChild(sheet.get());
    }
}

}  // namespace
