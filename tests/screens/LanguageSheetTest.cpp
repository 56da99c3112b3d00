// Every screen and popup of the game in each of the 27 languages: no text on them may be wider or
// taller than its box, lose characters, or miss glyphs in the fonts. Their texts are the art's
// own, the same in every language; the screens that show the dictionaries' texts have their
// label report and contact sheets in LabelReportTest.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/GameRoot.h"
#include "localization/LocTALLYBIRD.h"
#include "localization/LocalizationGAMETITLE.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/display/KeyEvent.h"
#include "platform/display/Stage.h"
#include "platform/extensions/RatingExtension.h"
#include "platform/storage/Storage.h"
#include "platform/text/TextField.h"
#include "privacy/AdId.h"
#include "privacy/BootUp.h"
#include "privacy/ConsentSettings.h"
#include "privacy/PrivacyPolicy.h"
#include "tests/support/TestApp.h"
#include "tests/support/VisibleTexts.h"

using namespace platform;

namespace {

using testing_support::visibleFields;
using testing_support::withoutSpace;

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

    for (std::size_t i = 0; i < languages.size(); ++i) {
        const std::string language = languages[i]->iconLabel;
        SCOPED_TRACE(language);
        dictionary.changeLang(i);
        promotion.changeLang(i);
        for (const std::string& label : screens) {
            game->gotoAndStop(label);
            t.ticks(20);  // past the entrance effects
            checkTexts(label);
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
}

}  // namespace
