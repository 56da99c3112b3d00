/*
 * Builds two scenes on the fixture's stage, one with the open language picker and one with four
 * cards of rating texts, and saves a picture of each. Both start with a gradient backdrop, add
 * their parts on top, check the text fields and save last. The picker is opened by moving the
 * pointer onto it, while the cards are laid out by hand and filled straight from dictionaries.
 * Text has to stay 5 units clear of its box in both directions.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "localization/McComboBox.h"
#include "platform/display/Stage.h"
#include "tests/localization/LocalizationFixture.h"
#include "tests/support/Screenshots.h"

using loc_testing::LocalizationFixture;

namespace {

// Renders the picker and the rating prompt's texts in the scripts that are hardest to shape,
// and checks that every glyph was found and every text fits its box. The pictures go where
// pictures are asked for (tools/make-screenshots.sh), otherwise to the temporary folder.
class LocalizationScreenshotTest : public LocalizationFixture {
  protected:
    std::string pictureFile(const std::string& name) {
        return testing_support::Screenshots::folder().value_or(_root) / name;
    }
    // Has to be called first in a test, since later children of the stage are drawn over earlier
    // ones.
    void backdrop(std::uint32_t colour) {
        auto bg = std::make_shared<platform::Sprite>();
        bg->graphics().beginVerticalGradient(colour, 0xFFF1D0);
        bg->graphics().drawRect(0, 0, 1280, 768);
        _app->stage().addChild(bg);
    }
    // A box 550 wide takes text up to 545. The checks do not stop the test, so one run names each
    // field that fails.
    static void expectShown(const platform::TextField& f) {
        EXPECT_EQ(f.unknownGlyphCount(), 0) << f.text();
        EXPECT_LE(f.textWidth() + 5, f.boxWidth()) << f.text();
        EXPECT_LE(f.textHeight() + 5, f.boxHeight()) << f.text();
    }
};

TEST_F(LocalizationScreenshotTest, PickerOpenWithAllLanguages) {
    backdrop(0xBFE6F5);
    LocalizationGAMETITLE game(_app->app());
    std::shared_ptr<McComboBox> picker = game.mcComboBox();
    ASSERT_NE(picker, nullptr);
    picker->setName("picker");
    picker->setScale(2);
    picker->setPosition(490, 690);
    _app->stage().addChild(picker);
    // Moves the pointer over the picker, which opens its list; the assertion below makes sure it
    // is fully opaque before the texts are checked.
    _app->moveTo({560, 720});
    _app->ticks(2);
    ASSERT_DOUBLE_EQ(picker->popup().alpha(), 1);
    for (const platform::SpritePtr& button : picker->buttons())
        expectShown(*dynamic_cast<platform::TextField*>(button->getChildByName("txt")));
    expectShown(*picker->field());
    EXPECT_TRUE(_app->savePng(pictureFile("localization-picker.png")));
}

TEST_F(LocalizationScreenshotTest, RatingPromptTextsInArabicHindiThaiAndJapanese) {
    backdrop(0xD7EFC4);
    struct Panel {
        std::size_t language;
        double x, y;
    };
    // The first number is an index into the dictionary's languages, so a new order there changes
    // which scripts are drawn. The cards are 610 x 354 and stand 20 apart: 20 + 610 + 20 = 650
    // across and 20 + 354 + 20 = 394 down.
    const std::vector<Panel> panels = {{18, 20, 20}, {25, 650, 20}, {20, 20, 394}, {13, 650, 394}};
    // Keeps the dictionaries alive until the fields are checked and the picture is saved.
    std::vector<std::unique_ptr<LocalizationGAMETITLE>> dictionaries;
    std::vector<std::shared_ptr<platform::TextField>> fields;
    for (const Panel& p : panels) {
        // One dictionary per card, so four languages can be on the stage at the same time.
        auto dic = std::make_unique<LocalizationGAMETITLE>(_app->app());
        dic->changeLang(p.language);
        auto card = std::make_shared<platform::Sprite>();
        card->graphics().beginFill(0xFFF8E7);
        card->graphics().lineStyle(4, 0xC98B4B);
        card->graphics().drawRoundRect(0, 0, 610, 354, 28);
        card->setPosition(p.x, p.y);
        _app->stage().addChild(card);

        auto place = [&](std::string_view key, double x, double y, double w, double h, double size,
                         int lines, std::string_view toCase) {
            auto f = field(w, h, size, y);
            f->setX(x);
            card->addChild(f);
            dic->lcTxt(*f, key, lines, toCase);
            fields.push_back(f);
        };
        place(LocalizationGAMETITLE::IDS_TR_RATE_US, 30, 18, 550, 64, 40, 1,
              Localization::CASE_UP_FIRST);
        place(LocalizationGAMETITLE::IDS_TR_RATE_AND_COMMENT, 30, 90, 550, 120, 28, 3,
              Localization::CASE_UP_FIRST);
        const std::vector<std::string_view> buttons = {
            LocalizationGAMETITLE::IDS_TR_RATE_NOW, LocalizationGAMETITLE::IDS_TR_NOT_NOW,
            LocalizationGAMETITLE::IDS_TR_DO_NOT_ASK_AGAIN};
        for (std::size_t b = 0; b < buttons.size(); ++b) {
            auto pill = std::make_shared<platform::Sprite>();
            pill->graphics().beginFill(b == 0 ? 0x7CC576 : 0xF6C77B);
            pill->graphics().drawRoundRect(0, 0, 180, 80, 22);
            // Puts the buttons at 18, 212 and 406, with gaps of 14; the last ends at 586 on a card
            // 610 wide.
            pill->setPosition(18 + double(b) * 194, 240);
            card->addChild(pill);
            // Leaves 8 units free at the sides of the button and 4 above and below.
            auto f = field(164, 72, 24, 4);
            f->setX(8);
            platform::TextFormat centred;
            centred.align = platform::TextFormat::Align::Center;
            f->setDefaultTextFormat(centred);
            pill->addChild(f);
            dic->lcTxt(*f, buttons[b], 2, Localization::CASE_UP_FIRST);
            fields.push_back(f);
        }
        dictionaries.push_back(std::move(dic));
    }
    for (const auto& f : fields) expectShown(*f);
    EXPECT_TRUE(_app->savePng(pictureFile("localization-rating-texts.png")));
}

}  // namespace
