/*
 * Drives the language picker on a headless stage by moving the pointer, tapping and letting ticks
 * pass. showPicker places the game's picker at (200, 700), and pointing at (260, 716) lies over it
 * and opens the popup, which is also when the language names are fitted. From there the tests
 * follow the layout of the buttons, the fade, the choice of a language and the lifetimes of picker
 * and dictionary. SmallDictionary stands in where the number of languages, the columns or the
 * flags have to differ from the game's.
 */
#include <string>
#include <vector>

#include "localization/LanguageTable.h"
#include "localization/McComboBox.h"
#include "platform/display/Stage.h"
#include "tests/localization/LocalizationFixture.h"

using loc_testing::LocalizationFixture;

namespace {

class McComboBoxTest : public LocalizationFixture {
  protected:
    // The game's picker on the stage, its popup opening upwards from (200, 700).
    McComboBox& showPicker(LocalizationGAMETITLE& game) {
        std::shared_ptr<McComboBox> picker = game.mcComboBox();
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_NE(picker, nullptr);
        // The tap paths such as picker.popup.btn14 start from this name.
        picker->setName("picker");
        picker->setPosition(200, 700);
        _app->stage().addChild(picker);
        // The display list keeps the picker alive after the local pointer ends, so the reference
        // holds while the picker stays on the stage.
        return *picker;
    }
};

// A dictionary of its own languages and layout, to see the picker's rules on their own.
class SmallDictionary : public Localization {
  public:
    SmallDictionary(platform::Application& app, int columns, std::string_view alignment)
        : Localization(app, columns, alignment) {}
    // Borrows the promotion resources for content. The icon label is passed separately from the
    // suffix, so a test can ask for a flag that does not exist.
    void add(const std::string& suffix, const std::string& iconLabel, const std::string& code) {
        addLanguage(DictionaryResources::get("LocTALLYBIRD_" + suffix), iconLabel, code,
                    "name of " + code);
    }
};

TEST_F(McComboBoxTest, ButtonsOfAllLanguagesInTwoLeftAlignedColumnsGrowingUpwards) {
    LocalizationGAMETITLE game(_app->app());
    McComboBox& picker = showPicker(game);
    _app->moveTo({260, 716});
    ASSERT_EQ(picker.buttons().size(), LanguageTable::ROWS.size());
    for (std::size_t n = 0; n < picker.buttons().size(); ++n) {
        SCOPED_TRACE(n);
        const platform::Sprite& button = *picker.buttons()[n];
        const LanguageTable::Row& row = LanguageTable::ROWS[n];
        // Buttons fill rows from left to right, and rows are stacked upwards. Button 5 is in
        // column 5 % 2 = 1 and row 5 / 2 = 2, which gives x = 75 and y = -26 - 46 = -72; the row
        // must be divided as an integer before it becomes a double.
        EXPECT_DOUBLE_EQ(button.x(), double(n % 2) * 75);
        EXPECT_DOUBLE_EQ(button.y(), -26 - double(n / 2) * 23);
        auto* flag = dynamic_cast<platform::Sprite*>(button.getChildByName("flag"));
        ASSERT_NE(flag, nullptr);
        EXPECT_EQ(flag->currentLabel(), row.iconLabel);
        auto* txt = dynamic_cast<platform::TextField*>(button.getChildByName("txt"));
        ASSERT_NE(txt, nullptr);
        EXPECT_EQ(txt->text(), row.longName);
        EXPECT_EQ(txt->unknownGlyphCount(), 0);
        // A fitted name leaves at least 5 units of its box free.
        EXPECT_LE(txt->textWidth() + 5, txt->boxWidth());
    }
    // Later buttons lie beneath the earlier ones.
    EXPECT_LT(picker.popup().getChildIndex(picker.buttons()[5].get()),
              picker.popup().getChildIndex(picker.buttons()[4].get()));
    EXPECT_FALSE(platform::Log::contains("flag picture is missing"));
}

// The names, in their own scripts, are fitted when the popup first opens, in the tick that
// shows it: a picker on the display but closed has loaded no font of another script.
TEST_F(McComboBoxTest, TheNamesAreFittedWhenThePopupFirstOpens) {
    LocalizationGAMETITLE game(_app->app());
    McComboBox& picker = showPicker(game);
    auto name = [&](std::size_t n) -> platform::TextField& {
        return dynamic_cast<platform::TextField&>(*picker.buttons()[n]->getChildByName("txt"));
    };
    const auto& rows = LanguageTable::ROWS;
    // One tick for each name and 30 more, so even fitting that was spread over the ticks at one
    // name a time would have shown by now.
    _app->ticks(int(rows.size()) + 30);
    for (std::size_t n = 0; n < rows.size(); ++n)
        EXPECT_NE(name(n).text(), rows[n].longName) << "fitted while closed: " << n;
    _app->moveTo({260, 716});
    ASSERT_TRUE(picker.popup().visible());
    for (std::size_t n = 0; n < rows.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(name(n).text(), rows[n].longName);
        EXPECT_EQ(name(n).unknownGlyphCount(), 0);
        EXPECT_LE(name(n).textWidth() + 5, name(n).boxWidth());
    }
}

TEST_F(McComboBoxTest, APickerGoneBeforeItsNamesAreFittedLeavesNothingToRun) {
    std::weak_ptr<McComboBox> picker;
    {
        LocalizationGAMETITLE game(_app->app());
        picker = game.mcComboBox();
    }
    // Nothing but the dictionary and the local pointer may hold the picker. The ticks that follow
    // would run a callback it had left behind.
    EXPECT_TRUE(picker.expired());
    _app->ticks(3);
}

TEST_F(McComboBoxTest, CentredColumnsAndAMissingFlag) {
    SmallDictionary dic(_app->app(), 3, Localization::MENU_ALIGNMENT_CENTER);
    dic.add("DE", "de", "DE");
    // The picker is asked for again after more languages are added, so this null result must not
    // be remembered.
    EXPECT_EQ(dic.mcComboBox(), nullptr) << "one language offers no choice";
    dic.add("FR", "fr", "FR");
    dic.add("IT", "xx", "IT");
    dic.add("PL", "pl", "PL");
    std::shared_ptr<McComboBox> picker = dic.mcComboBox();
    ASSERT_NE(picker, nullptr);
    const auto& buttons = picker->buttons();
    // Three columns 75 apart, starting at -37.5 instead of 0 because of the centring. The fourth
    // button wraps to the first column of the next row, at -26 - 23 = -49.
    const std::vector<std::pair<double, double>> expected = {
        {-37.5, -26}, {37.5, -26}, {112.5, -26}, {-37.5, -49}};
    for (std::size_t n = 0; n < buttons.size(); ++n) {
        EXPECT_DOUBLE_EQ(buttons[n]->x(), expected[n].first) << n;
        EXPECT_DOUBLE_EQ(buttons[n]->y(), expected[n].second) << n;
    }
    auto* flag = dynamic_cast<platform::Sprite*>(buttons[2]->getChildByName("flag"));
    // An unknown label falls back to the gg picture, and the log names the label that was asked
    // for.
    EXPECT_EQ(flag->currentLabel(), "gg");
    EXPECT_TRUE(platform::Log::contains("[Localization v1.73] flag picture is missing: xx"));
}

TEST_F(McComboBoxTest, PopupFadesInWhilePointedAtAndOutAfterwards) {
    LocalizationGAMETITLE game(_app->app());
    McComboBox& picker = showPicker(game);
    EXPECT_FALSE(picker.popup().visible());
    EXPECT_EQ(picker.art().currentFrame(), 1);

    _app->moveTo({260, 716});
    EXPECT_TRUE(picker.popupWanted());
    EXPECT_TRUE(picker.popup().visible());
    // The move itself already shows the first step of the fade. Each step is 0.5, so one more tick
    // reaches 1, and further ticks must not go beyond it.
    EXPECT_DOUBLE_EQ(picker.popup().alpha(), 0.5);
    EXPECT_EQ(picker.art().currentFrame(), 2);
    _app->ticks();
    EXPECT_DOUBLE_EQ(picker.popup().alpha(), 1);
    _app->ticks(3);
    EXPECT_DOUBLE_EQ(picker.popup().alpha(), 1);

    // Into the popup: still over the picker.
    _app->moveTo({230, 700 - 26 - 5 * 23 + 10});
    // y is 700 - 26 - 115 + 10 = 569, which is 10 below the origin of the buttons in row 5,
    // counted from 0.
    EXPECT_TRUE(picker.popupWanted());

    _app->moveTo({900, 100});
    EXPECT_FALSE(picker.popupWanted());
    EXPECT_DOUBLE_EQ(picker.popup().alpha(), 0.5);
    // Fading out runs through the same steps; the popup is hidden and the art returns to frame 1
    // only when alpha reaches 0.
    EXPECT_TRUE(picker.popup().visible());
    _app->ticks();
    EXPECT_DOUBLE_EQ(picker.popup().alpha(), 0);
    EXPECT_FALSE(picker.popup().visible());
    EXPECT_EQ(picker.art().currentFrame(), 1);
}

TEST_F(McComboBoxTest, TappingAButtonAppliesItsLanguageAndClosesThePopup) {
    newRun("en");
    LocalizationGAMETITLE game(_app->app());
    McComboBox& picker = showPicker(game);
    auto title = field(300, 60, 20, 100);
    _app->stage().addChild(title);
    // Ties the field to the key, so that a change of language rewrites it without another call.
    game.lcTxt(*title, LocalizationGAMETITLE::IDS_TR_PLAY);

    _app->moveTo({260, 716});
    _app->ticks(2);
    ASSERT_TRUE(_app->tap("picker.popup.btn14"));  // Polish
    EXPECT_EQ(game.langNow()->iconLabel, "pl");
    EXPECT_EQ(storedChoice(), "PL");
    EXPECT_EQ(title->text(), fileText("LocalizationGAMETITLE_PL", "IDS_TR_PLAY"));
    // A tap closes the popup at once, without the fade that follows when the pointer leaves.
    EXPECT_FALSE(picker.popup().visible());
    EXPECT_DOUBLE_EQ(picker.popup().alpha(), 0);
    EXPECT_FALSE(picker.popupWanted());

    // The closed picker shows the chosen language.
    EXPECT_EQ(picker.flag()->currentLabel(), "pl");
    EXPECT_EQ(picker.field()->text(), "JĘZYK POLSK");
    EXPECT_LE(picker.field()->textWidth() + 5, picker.field()->boxWidth());
}

TEST_F(McComboBoxTest, ButtonShowsItsSecondPoseWhilePointedAt) {
    LocalizationGAMETITLE game(_app->app());
    McComboBox& picker = showPicker(game);
    _app->moveTo({260, 716});
    _app->ticks();
    platform::Sprite& button = *picker.buttons()[0];
    const platform::Point centre = testing_support::TestApp::centreOf(button);
    _app->moveTo(centre);
    EXPECT_EQ(button.currentFrame(), 2);
    // Rows are 23 apart, so this moves the pointer one row up in the same column, off button 0 but
    // still inside the popup.
    _app->moveTo({centre.x, centre.y - 23});
    EXPECT_EQ(button.currentFrame(), 1);
}

TEST_F(McComboBoxTest, PuttingThePickerOnTheDisplayFitsTheDirectFieldsAgain) {
    LocalizationGAMETITLE game(_app->app());
    auto f = field(300, 60, 20);
    game.writeInArea(*f, "Horse Stable");
    platform::TextFormat big;
    big.size = 50;
    // Overrides the size by hand. Adding the picker to the stage fits the field again and brings
    // back its design size of 20.
    f->setTextFormat(big);
    showPicker(game);
    EXPECT_EQ(sizeOf(*f), 20);
}

TEST_F(McComboBoxTest, APickerOutlivingItsDictionaryAppliesNothing) {
    auto game = std::make_unique<LocalizationGAMETITLE>(_app->app());
    showPicker(*game);
    // Only the dictionary goes; the stage still holds the picker, so the tap below finds its
    // button. The store keeps the EN written when the dictionary was built.
    game.reset();
    _app->moveTo({260, 716});
    _app->ticks(2);
    ASSERT_TRUE(_app->tap("picker.popup.btn3"));
    EXPECT_EQ(storedChoice(), "EN");
}

}  // namespace
