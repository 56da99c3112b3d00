/*
 * Builds popups from short scripts and drives their elements as a player would, by taps, keys,
 * drags and the wheel. The popup tests call popups() with a script first, then fetch the element
 * with el<T>() and reach its inner parts by a path below "eu.curPopUp". Input goes through the
 * fixture's app; results are read from the element, from its text fields, from script variables
 * through val(), or from the fixture's counter shows. run() changes attributes of an element that
 * is already open. The last test opens no popup and checks the art library and TbPicBase directly.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/text/TextField.h"
#include "privacy/elements/TbAge20Btn.h"
#include "privacy/elements/TbAge9Btn.h"
#include "privacy/elements/TbButton.h"
#include "privacy/elements/TbParentsTask.h"
#include "privacy/elements/TbPicBase.h"
#include "privacy/elements/TbPicture.h"
#include "privacy/elements/TbScroll.h"
#include "privacy/elements/TbText.h"
#include "privacy/elements/TbVector.h"
#include "tests/privacy/ConsentFixture.h"

using consent_tests::ConsentFixture;
using platform::TextField;
using namespace privacy;

using PopupElementsTest = ConsentFixture;

namespace {
std::string fieldText(testing_support::TestApp& app, const std::string& path) {
    auto* field = dynamic_cast<TextField*>(app.find(path));
    return field ? field->text() : "<none>";
}
}  // namespace

// userAge() is 0 while nothing is typed, so correctValue() is what tells a usable age from an
// empty or zero entry.
TEST_F(PopupElementsTest, DigitKeypadTakesTwoDigitsAndJudgesTheAge) {
    popups("p:{agebtns9_k:{}}");
    auto* keys = el<TbAge9Btn>("agebtns9_k");
    ASSERT_NE(keys, nullptr);
    const std::string mc = "eu.curPopUp.agebtns9_k.mc.";
    EXPECT_EQ(keys->userAge(), 0);
    EXPECT_EQ(fieldText(*app, mc + "b7.txt"), "7");
    EXPECT_EQ(fieldText(*app, mc + "bb.txt"), "\u2190");

    // The entry holds two digits: 1 and 2 make 12, and the 3 is ignored rather than pushing the 1
    // out.
    for (const char* key : {"b1", "b2", "b3"}) ASSERT_TRUE(app->tap(mc + key));
    EXPECT_EQ(keys->userAge(), 12);
    EXPECT_EQ(keys->correctValue(), 1);
    EXPECT_EQ(fieldText(*app, mc + "txt_age"), "12");
    // Backspace takes one digit, 12 to 1 and then to nothing. The third tap finds the entry empty
    // and must leave it so.
    ASSERT_TRUE(app->tap(mc + "bb"));
    EXPECT_EQ(keys->userAge(), 1);
    ASSERT_TRUE(app->tap(mc + "bb"));
    ASSERT_TRUE(app->tap(mc + "bb"));
    EXPECT_EQ(keys->userAge(), 0);
    EXPECT_EQ(keys->correctValue(), 0);

    // Two zeros fill the entry but make no age. Once both are taken back, the 9 has to bring the
    // normal colour back too.
    ASSERT_TRUE(app->tap(mc + "b0"));
    ASSERT_TRUE(app->tap(mc + "b0"));
    EXPECT_EQ(keys->correctValue(), 0);
    auto* entry = dynamic_cast<TextField*>(app->find(mc + "txt_age"));
    EXPECT_EQ(entry->textColor(), TbAge9Btn::WRONG_COLOR);
    ASSERT_TRUE(app->tap(mc + "bb"));
    EXPECT_EQ(entry->textColor(), TbAge9Btn::WRONG_COLOR);  // "0" is no age either
    ASSERT_TRUE(app->tap(mc + "bb"));
    ASSERT_TRUE(app->tap(mc + "b9"));
    EXPECT_EQ(entry->textColor(), TbAge9Btn::ENTRY_COLOR);
}

// Here a key stands for a whole age, counted down from 18: b1 is 18 and b12 is 7. A tap replaces
// the entry instead of adding a digit, and bb clears all of it, even the three characters of
// "18+".
TEST_F(PopupElementsTest, PerAgeKeypadReplacesTheEntryAndClearsIt) {
    popups("p:{agebtns20_k:{onPress:'int_age=agebtns20_k.userAge;'}}");
    auto* keys = el<TbAge20Btn>("agebtns20_k");
    ASSERT_NE(keys, nullptr);
    const std::string mc = "eu.curPopUp.agebtns20_k.mc.";
    EXPECT_EQ(fieldText(*app, mc + "b1.txt"), "18+");
    EXPECT_EQ(fieldText(*app, mc + "b12.txt"), "7");
    ASSERT_TRUE(app->tap(mc + "b12"));
    EXPECT_EQ(keys->userAge(), 7);
    ASSERT_TRUE(app->tap(mc + "b1"));
    EXPECT_EQ(keys->userAge(), 18);
    EXPECT_EQ(keys->correctValue(), 1);
    EXPECT_EQ(fieldText(*app, mc + "txt_age"), "18+");
    // The element's press text already sees the answer of the key.
    EXPECT_EQ(val("int_age"), "18");
    ASSERT_TRUE(app->tap(mc + "bb"));
    EXPECT_EQ(keys->userAge(), 0);
    EXPECT_EQ(fieldText(*app, mc + "txt_age"), "");
}

// The keyboard is a second set of keys: digits type, Backspace takes back; letters do nothing.
TEST_F(PopupElementsTest, KeypadsTakeTheKeyboardsDigitsAndBackspace) {
    using platform::Keyboard;
    // On the per-age keypad two typed digits join only if they make one of its ages: 1 and 5 give
    // 15, but 2 and 5 would give 25, so the 5 starts afresh. The key with code 103 counts as a 7
    // through its character, since its code is not that of '7'.
    struct Case {
        const char* script;
        const char* name;
        std::vector<std::pair<int, unsigned>> keys;  // key code, character
        int age;
        const char* shown;
    } cases[] = {
        {"p:{agebtns9_k:{}}", "agebtns9_k", {{'1', '1'}, {'2', '2'}, {'3', '3'}}, 12, "12"},
        {"p:{agebtns9_k:{}}",
         "agebtns9_k",
         {{'4', '4'}, {'2', '2'}, {Keyboard::BACKSPACE, 0}, {'A', 'a'}, {103, '7'}},
         47,
         "47"},
        {"p:{agebtns20_k:{}}", "agebtns20_k", {{'1', '1'}, {'5', '5'}}, 15, "15"},
        {"p:{agebtns20_k:{}}", "agebtns20_k", {{'1', '1'}, {'8', '8'}}, 18, "18+"},
        {"p:{agebtns20_k:{}}", "agebtns20_k", {{'2', '2'}, {'5', '5'}}, 5, "5"},
        {"p:{agebtns20_k:{}}", "agebtns20_k", {{'9', '9'}, {Keyboard::BACKSPACE, 0}}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " to " + c.shown);
        popups(c.script);
        // Both keypads are fetched as TbAge9Btn, so the per-age one has to remain usable under
        // that type.
        auto* keys = el<TbAge9Btn>(c.name);
        ASSERT_NE(keys, nullptr);
        for (auto [code, character] : c.keys) {
            app->backend().push({platform::Backend::Input::Kind::KeyDown, {}, code, character});
            // One tick after each key lets the app handle it before the next is pushed.
            app->ticks(1);
        }
        EXPECT_EQ(keys->userAge(), c.age);
        EXPECT_EQ(fieldText(*app, std::string("eu.curPopUp.") + c.name + ".mc.txt_age"), c.shown);
    }
}

TEST_F(PopupElementsTest, ScrollerStepsByButtonsAndDrags) {
    popups("p:{scroll_y:{}}");
    auto* scroll = el<TbScroll>("scroll_y");
    ASSERT_NE(scroll, nullptr);
    const int year = TbScroll::currentYear();
    const std::string mc = "eu.curPopUp.scroll_y.mc.";
    // Before any step the scroller rests on the divider between the last adult year and the first
    // minor one, and yearUser() already answers with the adult year.
    EXPECT_EQ(scroll->yearUser(), year - 18);
    EXPECT_EQ(fieldText(*app, mc + "txt"),
              std::to_string(year - 18) + "\n---\n" + std::to_string(year - 17) + "\n");

    // The first step only moves off the divider onto year - 18, so the year stays the same and
    // yearMoved() is what shows that the player has acted. From the second step on, the chosen
    // year is the middle row.
    ASSERT_TRUE(app->tap(mc + "btnUp"));
    EXPECT_EQ(scroll->yearUser(), year - 18);
    EXPECT_TRUE(scroll->yearMoved());
    ASSERT_TRUE(app->tap(mc + "btnUp"));
    EXPECT_EQ(scroll->yearUser(), year - 19);
    EXPECT_EQ(fieldText(*app, mc + "txt"), std::to_string(year - 20) + "\n" +
                                               std::to_string(year - 19) + "\n" +
                                               std::to_string(year - 18) + "\n");
    // 25 taps are more than the way from year - 19 to the current year, so the surplus ones test
    // the stop at the end. The row below the current year stays empty.
    for (int i = 0; i < 25; ++i) ASSERT_TRUE(app->tap(mc + "btnDown"));
    EXPECT_EQ(scroll->yearUser(), year);
    EXPECT_EQ(scroll->userAge(), 0);
    EXPECT_EQ(fieldText(*app, mc + "txt"),
              std::to_string(year - 1) + "\n" + std::to_string(year) + "\n\n");

    // Holding a button repeats its step; letting go stops it.
    platform::Point up = testing_support::TestApp::centreOf(*app->find(mc + "btnUp"));
    // The press itself takes the first step, before any tick, and the eight ticks that follow
    // bring exactly one more.
    app->pressAt(up);
    EXPECT_EQ(scroll->yearUser(), year - 1);
    app->ticks(8);
    EXPECT_EQ(scroll->yearUser(), year - 2);
    app->releaseAt(up);
    app->ticks(20);
    EXPECT_EQ(scroll->yearUser(), year - 2);

    // Dragging up steps to earlier years; a small displacement held long enough adds up.
    platform::Point middle = testing_support::TestApp::centreOf(*app->find(mc + "txt"));
    app->pressAt(middle);
    app->moveTo({middle.x, middle.y - 30});
    EXPECT_EQ(scroll->yearUser(), year - 3);
    // Fifteen pixels more do not step on the move itself; the next tick counts the displacement
    // and goes from year - 3 to year - 4.
    app->moveTo({middle.x, middle.y - 45});
    EXPECT_EQ(scroll->yearUser(), year - 3);
    app->ticks(1);
    EXPECT_EQ(scroll->yearUser(), year - 4);
    // Moving 75 pixels back in one go is a single step to a later year, not several.
    app->moveTo({middle.x, middle.y + 30});
    EXPECT_EQ(scroll->yearUser(), year - 3);
    app->releaseAt({middle.x, middle.y + 30});
    int stopped = scroll->yearUser();
    app->ticks(10);
    EXPECT_EQ(scroll->yearUser(), stopped);

    // The wheel: a notch away from the player is an earlier year, towards a later one.
    int before = scroll->yearUser();
    app->wheelAt(middle, 3);
    EXPECT_EQ(scroll->yearUser(), before - 1);
    // Each wheel event is one step whatever its size: -6 and -3 lead from before - 1 to before +
    // 1. At one step per 3 units it would be three.
    app->wheelAt(middle, -6);
    app->wheelAt(middle, -3);
    EXPECT_EQ(scroll->yearUser(), before + 1);

    // A new adult age puts the scroller back on the divider, now between year - 21 and year - 20,
    // and drops the year reached so far.
    run("scroll_y.ageAdult=21;");
    EXPECT_EQ(scroll->yearUser(), year - 21);
    EXPECT_EQ(fieldText(*app, mc + "txt"),
              std::to_string(year - 21) + "\n---\n" + std::to_string(year - 20) + "\n");
}

TEST_F(PopupElementsTest, ScrollerYearsComeFromTheApplicationsCalendar) {
    // Mid-2031 on the application's calendar, whatever the machine's clock says.
    app->backend().setCalendar(1939766400000.0);  // 2031-06-21 00:00 UTC
    popups("p:{scroll_y:{}}");
    auto* scroll = el<TbScroll>("scroll_y");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(TbScroll::currentYear(), 2031);
    // The calendar was set before the popup opened, so the first rows already follow it: 2031 - 18
    // = 2013 above the divider, 2014 below.
    EXPECT_EQ(scroll->yearUser(), 2013);
    EXPECT_EQ(fieldText(*app, "eu.curPopUp.scroll_y.mc.txt"), "2013\n---\n2014\n");
}

// The seed fixes the task and the order of its answers, so that a failure can be repeated.
TEST_F(PopupElementsTest, ParentsTaskRightAndWrongAnswers) {
    platform::Random::seed(7);
    popups("p:{prtask_t:{onPress:'int_state=prtask_t.state;'}}");
    auto* task = el<TbParentsTask>("prtask_t");
    ASSERT_NE(task, nullptr);
    const std::string mc = "eu.curPopUp.prtask_t.mc.";
    EXPECT_EQ(task->state(), -1);
    // Finds a key by its label, because the right answer can sit on any of the six. Result and
    // labels are read anew on each call, so the lambda still holds if the task changes after an
    // answer. An empty string means that no key fits.
    auto keyShowing = [&](bool right) -> std::string {
        for (int k = 0; k < 6; ++k) {
            std::string key = mc + "b" + std::to_string(k);
            if ((fieldText(*app, key + ".txt") == std::to_string(task->result())) == right)
                return key;
        }
        return "";
    };
    std::string task1 = fieldText(*app, mc + "txt_task");
    EXPECT_NE(task1.find(" x "), std::string::npos);
    ASSERT_FALSE(keyShowing(true).empty());

    ASSERT_TRUE(app->tap(keyShowing(false)));
    EXPECT_EQ(task->state(), 2);
    // The press script copies the state, so it has to run after the answer has been judged;
    // otherwise int_state would still be -1.
    EXPECT_EQ(val("int_state"), "2");
    EXPECT_TRUE(app->find(mc + "txt_wrong")->visible());
    ASSERT_TRUE(app->tap(keyShowing(true)));
    EXPECT_EQ(task->state(), 1);
    // A wrong answer given after an earlier wrong one and a right one reads 3, not 2 again.
    ASSERT_TRUE(app->tap(keyShowing(false)));
    EXPECT_EQ(task->state(), 3);

    // Changing the version of an open task lays it out anew: the question asks for X in a
    // subtraction and moves to 70 above the "X=?" line.
    run("prtask_t.version=2;");
    EXPECT_EQ(fieldText(*app, mc + "txt_X"), "X=?");
    EXPECT_GE(task->result(), 11);
    EXPECT_LE(task->result(), 60);
    EXPECT_NE(fieldText(*app, mc + "txt_task").find(" - X = "), std::string::npos);
    auto* x = app->find(mc + "txt_X");
    EXPECT_DOUBLE_EQ(app->find(mc + "txt_task")->y(), x->y() - 70);
    // The warning after a wrong answer sits between the "X=?" line and the answer keys,
    // touching neither.
    auto* wrong = app->find(mc + "txt_wrong");
    EXPECT_GE(wrong->y(), x->y() + x->height());
    for (int k = 0; k < 6; ++k) {
        auto* key = app->find(mc + "b" + std::to_string(k));
        // The key's bounds are taken in the coordinates of the warning's parent, so that both
        // heights are measured in the same space.
        EXPECT_LE(wrong->y() + wrong->height(), key->getBounds(wrong->parent()).y) << k;
    }
    // A version it does not know is ignored and the current one stays.
    run("prtask_t.version=5;");
    EXPECT_EQ(task->version(), 2);
}

TEST_F(PopupElementsTest, TextWithOneInlineLinkAndItsHiddenButton) {
    popups(
        "p:{txt_t:{width:'700' height:'80' textSize:'30' color:'0x6B4226' "
        "text:'Tap <a color=0xFF9715 underline=1 onPress=[goto=privacy;]>here</a> to read'}}");
    auto* text = el<TbText>("txt_t");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->tf().text(), "Tap here to read");
    // "here" is characters 4 to 7, and the end of a range is exclusive: 4 to 8 for the link, 9 to
    // 16 for "to read". The tag's colour and underline must not spill over into the rest.
    platform::TextFormat link = text->tf().getTextFormat(4, 8);
    EXPECT_EQ(link.color, 0xFF9715u);
    EXPECT_EQ(link.underline, true);
    platform::TextFormat rest = text->tf().getTextFormat(9, 16);
    EXPECT_EQ(rest.color, 0x6B4226u);
    EXPECT_EQ(rest.underline, false);
    EXPECT_EQ(rest.bold, true);
    ASSERT_NE(text->btn(), nullptr);
    // The hidden button has to cover the link's words, from the left edge of character 4 to the
    // left edge of character 8.
    auto here = text->tf().getCharBoundaries(4);
    EXPECT_DOUBLE_EQ(text->btn()->x(), here->x);
    EXPECT_NEAR(text->btn()->width(), text->tf().getCharBoundaries(8)->x - here->x, 0.5);
    EXPECT_EQ(shows, 0);
    ASSERT_TRUE(app->tap("eu.curPopUp.txt_t.btn"));
    EXPECT_EQ(shows, 1);
}

// A script may set the text before the box and the alignment that lay it out; the link still
// answers wherever its words end up, and only there.
TEST_F(PopupElementsTest, ALinkAnswersOnItsWordsWhateverIsSetAfterTheText) {
    popups(
        "p:{txt_w:{text:'No keys? Pick your <a color=0xFF9715 underline=1 "
        "onPress=[goto=privacy;]>birth year</a> instead', textSize:'26', color:'0x6B4226', "
        "align:'center', x:'-420', y:'108', width:'840', height:'40'}}");
    auto* text = el<TbText>("txt_w");
    ASSERT_NE(text, nullptr);
    const platform::TextField& tf = text->tf();
    // Unlike the format ranges above, last is inclusive: ten characters from 19 end at 28.
    const int first = 19, last = 28;  // "birth year"
    ASSERT_EQ(tf.text().substr(size_t(first), 10), "birth year");
    int presses = 0;
    for (int i : {first, first + 4, first + 7, last}) {
        auto box = tf.getCharBoundaries(i);
        ASSERT_TRUE(box);
        // Taps near the top, in the middle and near the bottom of a character show that the link
        // covers the height of its line. Each tap must open the page exactly once, so shows grows
        // in step with presses.
        for (double fy : {0.2, 0.5, 0.8}) {
            app->tapAt(tf.localToGlobal({box->x + box->width / 2, box->y + box->height * fy}));
            EXPECT_EQ(shows, ++presses) << "character " << i << " at " << fy;
        }
    }
    // The words around the link are no link.
    for (int i : {3, 12, last + 3}) {
        auto box = tf.getCharBoundaries(i);
        ASSERT_TRUE(box);
        app->tapAt(tf.localToGlobal({box->x + box->width / 2, box->y + box->height / 2}));
        EXPECT_EQ(shows, presses) << "character " << i;
    }
}

// A size written as 0 is a size: the element takes it. Only a new picture passes over zeros.
TEST_F(PopupElementsTest, SizesWrittenAsZeroApply) {
    struct Case {
        const char* script;
        const char* name;
        double width, height;  // negative: the picture's own size
    };
    // Attributes apply in the order written. A zero after defPic sets that side to 0 and leaves
    // the other at its own size; a zero before it is passed over when the picture arrives. Of two
    // widths the later wins, so '0' then '120' gives 120.
    const Case cases[] = {
        {"pic_x:{defPic:'BmpBgHoney' width:'0'}", "pic_x", 0, -1},
        {"pic_x:{defPic:'BmpBgHoney' height:'0'}", "pic_x", -1, 0},
        {"pic_x:{width:'0' height:'0' defPic:'BmpBgHoney'}", "pic_x", -1, -1},
        {"pic_x:{defPic:'BmpBgHoney' width:'0' width:'120'}", "pic_x", 120, -1},
        {"vec_x:{defPic:'VecBgBlue' width:'0'}", "vec_x", 0, -1},
        {"vec_x:{defPic:'VecBgBlue' height:'0'}", "vec_x", -1, 0},
        {"vec_x:{height:'0' defPic:'VecBgBlue'}", "vec_x", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        popups(std::string("p:{") + c.script + "}");
        double w, h, ownW, ownH;
        // A vec_ element is no TbPicture, so el gives null for it and the vector branch runs.
        if (auto* pic = el<TbPicture>(c.name)) {
            w = pic->pictureWidth();
            h = pic->pictureHeight();
            auto data = pic->bmp().bitmapData();
            ASSERT_TRUE(data);
            ownW = data->width();
            ownH = data->height();
        } else {
            auto* vec = el<TbVector>(c.name);
            ASSERT_TRUE(vec && vec->mc());
            w = vec->shapeWidth();
            h = vec->shapeHeight();
            ownW = vec->mc()->contentBounds().width;
            ownH = vec->mc()->contentBounds().height;
        }
        // Were the picture's own size 0, the zero cases would prove nothing.
        ASSERT_GT(ownW, 0);
        ASSERT_GT(ownH, 0);
        EXPECT_DOUBLE_EQ(w, c.width < 0 ? ownW : c.width);
        EXPECT_DOUBLE_EQ(h, c.height < 0 ? ownH : c.height);
    }
}

TEST_F(PopupElementsTest, PicturesVectorsAndButtons) {
    popups(
        "p:{pic_a:{width:'50' defPic:'BmpBgHoney'} pic_b:{color:'#FF9715'} "
        "pic_c:{color:'0xFF9715'} "
        "pic_d:{color:'16750357'} vec_a:{height:'100' defPic:'VecBgBlue'} "
        "vec_b:{defPic:'NoSuchShape'} "
        "btn_b:{}}");
    auto* a = el<TbPicture>("pic_a");
    // A width other than zero set before defPic survives the loading of the picture, unlike the
    // zeros in the test before.
    EXPECT_DOUBLE_EQ(a->pictureWidth(), 50);
    EXPECT_GT(a->pictureHeight(), 100);
    // The three spellings are one colour, as 16750357 is 0xFF9715 in decimal. Its green, 0x97 or
    // 151, gives the multiplier 0.59.
    const platform::ColorTransform& hash = el<TbPicture>("pic_b")->colorTransform();
    for (const char* other : {"pic_c", "pic_d"}) {
        const platform::ColorTransform& c = el<TbPicture>(other)->colorTransform();
        EXPECT_EQ(c.redMultiplier, hash.redMultiplier) << other;
        EXPECT_EQ(c.greenMultiplier, hash.greenMultiplier) << other;
        EXPECT_EQ(c.blueMultiplier, hash.blueMultiplier) << other;
    }
    EXPECT_DOUBLE_EQ(hash.greenMultiplier, 0.59);
    EXPECT_DOUBLE_EQ(el<TbVector>("vec_a")->shapeHeight(), 100);
    // An unknown shape name leaves the element in place without a shape, so code that uses mc()
    // has to allow for null.
    EXPECT_EQ(el<TbVector>("vec_b")->mc(), nullptr);

    auto* button = el<TbButton>("btn_b");
    EXPECT_EQ(button->txt().text(), "Accept");
    EXPECT_EQ(button->txt().textSize(), TbButton::DFL_SIZE);
    EXPECT_DOUBLE_EQ(button->txt().tf().width(), button->bg().pictureWidth() * 0.9);
    EXPECT_DOUBLE_EQ(button->txt().tf().height(), 46);
    // A margin of 0.05 on the left and a width of 0.9 leave 0.05 on the right, which centres the
    // field on the button.
    EXPECT_DOUBLE_EQ(button->txt().x(), button->bg().pictureWidth() * 0.05);
    run("btn_b.textSize=24;");
    // A new text size changes the field's height and then its place. With a background 100 high, y
    // would be 3 + (100 - 34 - 10) / 2 = 31.
    EXPECT_DOUBLE_EQ(button->txt().tf().height(), 34);
    EXPECT_DOUBLE_EQ(button->txt().y(), 3 + (button->bg().pictureHeight() - 34 - 10) / 2);
}

TEST_F(PopupElementsTest, ArtHasEveryPartTheElementsUse) {
    auto& library = app->app().service<platform::Library>();
    // Part names count from 0, so keys(10, true) runs from "b0.txt" to "b9.txt".
    auto keys = [](int count, bool withText) {
        std::vector<std::string> parts;
        for (int k = 0; k < count; ++k) {
            parts.push_back("b" + std::to_string(k) + (withText ? ".txt" : ""));
        }
        return parts;
    };
    std::vector<std::string> age9 = keys(10, true);
    age9.insert(age9.end(), {"bb.txt", "txt_age"});
    std::vector<std::string> task = keys(6, true);
    task.insert(task.end(), {"txt_task", "txt_X", "txt_wrong"});
    struct Case {
        const char* symbol;
        std::vector<std::string> parts;
    } cases[] = {
        {"McAge9", age9},        {"McAge20", {"b1.txt", "b18.txt", "bb.txt", "txt_age"}},
        {"McParentsTask", task}, {"McScroll", {"txt", "btnUp", "btnDown"}},
        {"McBgCover", {}},       {"BtnMainPrivacy", {}},
        {"BtnMainConsent", {}},  {"VecBgHoney", {}},
        {"VecBgBlue", {}},
    };
    for (const Case& c : cases) {
        // Comparing with an empty list, rather than testing for emptiness, prints the names of the
        // absent parts when the check fails.
        EXPECT_EQ(library.missing(c.symbol, c.parts), std::vector<std::string>{}) << c.symbol;
    }
    for (const char* picture :
         {"BmpBgDark", "BmpBgHoney", "BmpBtnHoney", "BmpFlagUp", "BmpFlagDown"}) {
        auto data = TbPicBase::INS().getPic(picture);
        ASSERT_NE(data, nullptr) << picture;
        // A second request must give the same bitmap data, which shows that pictures are shared
        // between the elements that use them.
        EXPECT_EQ(TbPicBase::INS().getPic(picture), data) << picture;
    }
    EXPECT_EQ(TbPicBase::INS().getPic("VecBgHoney"), nullptr);
    EXPECT_EQ(TbPicBase::INS().getVec("BmpBgHoney"), nullptr);
    // Shapes, unlike pictures, are made anew for each request, because a display object can hang
    // under only one parent. Two nulls would be equal, so this also proves that the shape exists.
    EXPECT_NE(TbPicBase::INS().getVec("VecBgHoney"), TbPicBase::INS().getVec("VecBgHoney"));
}
